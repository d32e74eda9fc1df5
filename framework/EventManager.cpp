/*
 * Gives command messages one registered event type and reports each event of the hooked control to
 * OnMessage without consuming it.
 */
#include "framework/EventManager.h"

QEvent::Type TCommandMessage::MessageType()
{
    // Registered once, on the first call.
    static const auto Type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return Type;
}

TEventManager::TEventManager(QObject *AHandle) : FHandle(AHandle)
{
    if (FHandle) FHandle->installEventFilter(this);
}

TEventManager::~TEventManager()
{
    if (FHandle) FHandle->removeEventFilter(this);
}

bool TEventManager::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FHandle && OnMessage) OnMessage(Watched, Event);
    // The control always gets its message as before.
    return false;
}
