// The plain notification of the framework's managers: who sent it.
#pragma once

#include <functional>

class QObject;

using TNotifyEvent = std::function<void(QObject *Sender)>;
