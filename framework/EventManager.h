// Lets a window see the messages of one of its controls before the control
// handles them: the hook is installed on the control and removed again when the
// manager is freed (or the control goes first).
//
// Besides Qt's own events the hook carries command messages: a control that
// wants its owner to hear about an inner child (a grid about its cell editor)
// sends itself a TCommandMessage with the child's notification code.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <functional>

// Notification code of an edit control whose text changed.
constexpr int EN_CHANGE = 0x0300;

class TCommandMessage : public QEvent
{
public:
    explicit TCommandMessage(int ANotifyCode) : QEvent(MessageType()), NotifyCode(ANotifyCode) {}
    static QEvent::Type MessageType();
    int NotifyCode;
};

// Sender is the hooked control; the message then goes on to the control.
using TMessageEvent = std::function<void(QObject *Sender, QEvent *Msg)>;

class TEventManager : public QObject
{
public:
    explicit TEventManager(QObject *AHandle);
    ~TEventManager() override;
    TEventManager(const TEventManager &) = delete;
    TEventManager &operator=(const TEventManager &) = delete;

    QObject *Handle() const { return FHandle; }
    TMessageEvent OnMessage;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QPointer<QObject> FHandle;
};
