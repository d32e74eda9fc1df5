/*
 * Tracks which keys and mouse buttons are down, by virtual-key code, from the events the
 * application receives. One event filter is created on first use and parented to the application
 * object. It records key presses, shortcut overrides and releases, takes the modifier bits from
 * every key and mouse event, copies the held buttons on each mouse event, and clears everything
 * when the application is deactivated. GetAsyncKeyState installs the filter on demand and, in a
 * GUI application, ORs in Qt's live modifier and button queries.
 */
#include "platform/KeyState.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include <bitset>

namespace {

class TKeyStateFilter : public QObject
{
public:
    std::bitset<256> Down;

    // Only observes: the event is always handed on through the base class, so the filter never
    // swallows input.
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        switch (Event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride: // the press that a shortcut may consume
        case QEvent::KeyRelease: {
            auto *Key = static_cast<QKeyEvent *>(Event);
            const bool Press = Event->type() != QEvent::KeyRelease;
            // Keys without a virtual-key code give 0 and are not recorded below.
            const int VKey = VirtualKeyFromQtKey(Key->key(), Key->modifiers() & Qt::KeypadModifier);
            // For a modifier key, the press or release below sets its own bit; taking the event's
            // flags as well would let them overwrite that change.
            if (!IsModifierKey(VKey)) TakeModifiers(Key->modifiers());
            // An auto-repeated release is followed by a press at once: the key stays down.
            if (VKey > 0 && !(Key->isAutoRepeat() && !Press)) Down[VKey] = Press;
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            auto *Mouse = static_cast<QMouseEvent *>(Event);
            TakeModifiers(Mouse->modifiers());
            const Qt::MouseButtons B = Mouse->buttons();
            // buttons() is the state after the event, so a release event already clears the button
            // it releases.
            Down[VK_LBUTTON] = B.testFlag(Qt::LeftButton);
            Down[VK_RBUTTON] = B.testFlag(Qt::RightButton);
            Down[VK_MBUTTON] = B.testFlag(Qt::MiddleButton);
            Down[VK_XBUTTON1] = B.testFlag(Qt::BackButton);
            Down[VK_XBUTTON2] = B.testFlag(Qt::ForwardButton);
            break;
        }
        case QEvent::ApplicationDeactivate:
            // Releases made while another application is active are not delivered here, so keys
            // held at that moment would otherwise stay down.
            Down.reset();
            break;
        default:
            break;
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    static bool IsModifierKey(int VKey)
    {
        return VKey == VK_SHIFT || VKey == VK_CONTROL || VKey == VK_MENU;
    }
    void TakeModifiers(Qt::KeyboardModifiers M)
    {
        Down[VK_SHIFT] = M.testFlag(Qt::ShiftModifier);
        Down[VK_CONTROL] = M.testFlag(Qt::ControlModifier);
        Down[VK_MENU] = M.testFlag(Qt::AltModifier);
    }
};

// Guarded pointer: it becomes null when the application object deletes the filter it owns, so
// InstallKeyState installs a fresh one for a later application.
QPointer<TKeyStateFilter> Filter;

} // namespace

int VirtualKeyFromQtKey(int QtKey, bool Keypad)
{
    if (QtKey >= Qt::Key_A && QtKey <= Qt::Key_Z)
        return QtKey; // the same codes as the virtual keys
    // Keypad digits are offsets from VK_NUMPAD0: Key_7 with Keypad gives 0x60 + 7 = 0x67, and
    // without it gives 0x37, the code of '7'.
    if (QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9)
        return Keypad ? VK_NUMPAD0 + (QtKey - Qt::Key_0) : QtKey;
    // F1 to F24 run contiguously in both code sets: Key_F5 gives 0x70 + 4 = 0x74.
    if (QtKey >= Qt::Key_F1 && QtKey <= Qt::Key_F24) return VK_F1 + (QtKey - Qt::Key_F1);
    // Keypad operators get numpad codes; outside the keypad they reach the switch below, which has
    // no case for them, and give 0.
    if (Keypad) {
        switch (QtKey) {
        case Qt::Key_Asterisk:
            return VK_MULTIPLY;
        case Qt::Key_Plus:
            return VK_ADD;
        case Qt::Key_Minus:
            return VK_SUBTRACT;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return VK_DECIMAL;
        case Qt::Key_Slash:
            return VK_DIVIDE;
        default:
            break;
        }
    }
    // Left and right variants share one code: AltGr gives VK_MENU and Meta gives VK_LWIN. Unlisted
    // keys give 0.
    switch (QtKey) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Clear:
        return VK_CLEAR;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return VK_MENU;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Print:
        return VK_SNAPSHOT;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Help:
        return VK_HELP;
    case Qt::Key_Meta:
        return VK_LWIN;
    case Qt::Key_Menu:
        return VK_APPS;
    case Qt::Key_NumLock:
        return VK_NUMLOCK;
    case Qt::Key_ScrollLock:
        return VK_SCROLL;
    default:
        return 0;
    }
}

void InstallKeyState()
{
    // Does nothing until an application object exists, and does nothing again while the filter
    // lives.
    if (Filter || !QCoreApplication::instance()) return;
    Filter = new TKeyStateFilter;
    Filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(Filter);
}

int16_t GetAsyncKeyState(int VKey)
{
    InstallKeyState();
    // Codes outside 1 to 255 are never reported as down and would fall outside the bitset.
    if (VKey <= 0 || VKey > 255) return 0;
    // Filter is null without an application object, and every key then reads as up.
    bool Down = Filter && Filter->Down[VKey];
    // The live queries need a QGuiApplication; a core application relies on the tracked bits
    // alone. The results are ORed in, so a modifier or button held before any event reached the
    // filter still reads as down.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const Qt::KeyboardModifiers M = QGuiApplication::queryKeyboardModifiers();
        const Qt::MouseButtons B = QGuiApplication::mouseButtons();
        switch (VKey) {
        case VK_SHIFT:
            Down = Down || M.testFlag(Qt::ShiftModifier);
            break;
        case VK_CONTROL:
            Down = Down || M.testFlag(Qt::ControlModifier);
            break;
        case VK_MENU:
            Down = Down || M.testFlag(Qt::AltModifier);
            break;
        case VK_LBUTTON:
            Down = Down || B.testFlag(Qt::LeftButton);
            break;
        case VK_RBUTTON:
            Down = Down || B.testFlag(Qt::RightButton);
            break;
        case VK_MBUTTON:
            Down = Down || B.testFlag(Qt::MiddleButton);
            break;
        default:
            break;
        }
    }
    // Only bit 15 is ever set; the low bit is never reported.
    return Down ? static_cast<int16_t>(0x8000) : 0;
}

void ResetKeyState()
{
    // Before the filter is installed there is nothing to clear.
    if (Filter) Filter->Down.reset();
}
