// The hook on a control: its handler sees the control's messages first, the
// control still gets them, and freeing the manager (or losing the control
// first) unhooks cleanly.
#include "framework/EventManager.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Counts the command messages that reach it.
class TTarget : public QObject
{
public:
    int Received = 0;
    bool event(QEvent *E) override
    {
        if (E->type() == TCommandMessage::MessageType()) ++Received;
        return QObject::event(E);
    }
};

} // namespace

TEST(EventManagerTest, SeesMessagesFirstAndUnhooks)
{
    TTarget Target;
    std::vector<int> Seen;
    auto Manager = std::make_unique<TEventManager>(&Target);
    Manager->OnMessage = [&](QObject *Sender, QEvent *Msg) {
        EXPECT_EQ(Sender, &Target);
        EXPECT_EQ(Target.Received, int(Seen.size())); // before the control
        if (Msg->type() == TCommandMessage::MessageType())
            Seen.push_back(static_cast<TCommandMessage *>(Msg)->NotifyCode);
    };
    TCommandMessage Change(EN_CHANGE);
    QCoreApplication::sendEvent(&Target, &Change);
    EXPECT_EQ(Seen, std::vector<int>{768});
    EXPECT_EQ(Target.Received, 1);

    Manager.reset();
    QCoreApplication::sendEvent(&Target, &Change);
    EXPECT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Target.Received, 2);

    // The control going first leaves the manager harmless.
    auto Short = std::make_unique<TTarget>();
    TEventManager Late(Short.get());
    Short.reset();
    EXPECT_EQ(Late.Handle(), nullptr);
}
