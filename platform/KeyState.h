// The asynchronous key state: which keys and mouse buttons are held down at
// the moment of the call, by Windows virtual-key code. Keys are tracked by an
// application event filter from the key and mouse events the program receives;
// modifier keys and mouse buttons also come from Qt's real-time queries.
// Every input event's own modifier flags correct the modifier keys, and the
// tracked keys are forgotten when the application loses the focus, since key
// releases then go elsewhere.
#pragma once

#include <cstdint>

// Virtual-key codes. Letters and digits are their upper-case ASCII codes ('A', '7').
enum : int
{
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_CANCEL = 0x03,
    VK_MBUTTON = 0x04,
    VK_XBUTTON1 = 0x05,
    VK_XBUTTON2 = 0x06,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_CLEAR = 0x0C,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_PRINT = 0x2A,
    VK_SNAPSHOT = 0x2C,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_HELP = 0x2F,
    VK_LWIN = 0x5B,
    VK_RWIN = 0x5C,
    VK_APPS = 0x5D,
    VK_NUMPAD0 = 0x60, // … VK_NUMPAD9 = 0x69
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SEPARATOR = 0x6C,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_F1 = 0x70, // … VK_F24 = 0x87
    VK_F2,
    VK_F3,
    VK_F4,
    VK_F5,
    VK_F6,
    VK_F7,
    VK_F8,
    VK_F9,
    VK_F10,
    VK_F11,
    VK_F12,
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
};

// The virtual-key code of a Qt key (Qt::Key), 0 for keys without one. Keypad
// digits and operators give the VK_NUMPAD codes when Keypad is set.
int VirtualKeyFromQtKey(int QtKey, bool Keypad = false);

// Installs the tracking filter on the application object; later calls do
// nothing. Needs the application object; the queries below call it themselves.
void InstallKeyState();
// Bit 15 (0x8000) set while VKey is held down, as the Windows call reports it.
int16_t GetAsyncKeyState(int VKey);
// Forgets every tracked key and button (after a modal loop, in tests).
void ResetKeyState();
