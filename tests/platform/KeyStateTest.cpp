/*
 * Checks the program's key state as seen through GetAsyncKeyState against the Qt events fed to a
 * shown window. Qt key codes are first translated to virtual-key codes. Presses and releases then
 * mark keys down and up, and mouse buttons carry their modifiers. An auto-repeat release leaves
 * its key down, and application deactivation forgets held keys. The fixture calls InstallKeyState
 * and ResetKeyState before each test and resets again after it, so no held key leaks from one test
 * into the next.
 */
#include "platform/KeyState.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

bool Down(int VKey)
{
    // Only the high bit, 0x8000, counts as "down"; any other bits in the result are ignored.
    return (GetAsyncKeyState(VKey) & 0x8000) != 0;
}

class KeyStateTest : public ::testing::Test
{
protected:
    QWindow Window;
    // The window must be exposed before the test sends it events; the assertion ends the test if
    // it never is.
    void SetUp() override
    {
        InstallKeyState();
        ResetKeyState();
        Window.resize(50, 50);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }
    // Resetting after the test too keeps a key left held by a failing check from showing as down
    // in a later test.
    void TearDown() override { ResetKeyState(); }
};

// A plain test without the fixture, so no window is needed. The keypad flag changes the answer:
// Key_7 on the keypad is VK_NUMPAD0 + 7, and Key_Plus is VK_ADD there but 0 elsewhere. 0 means no
// virtual key, also for unknown and negative codes.
TEST(KeyStateMapTest, QtKeysMapToVirtualKeys)
{
    struct Case
    {
        int QtKey;
        bool Keypad;
        int VKey;
    };
    const Case Cases[] = {
        {Qt::Key_A, false, 'A'},
        {Qt::Key_Z, false, 'Z'},
        {Qt::Key_0, false, '0'},
        {Qt::Key_9, false, '9'},
        {Qt::Key_7, true, VK_NUMPAD0 + 7},
        {Qt::Key_Plus, true, VK_ADD},
        {Qt::Key_Plus, false, 0},
        {Qt::Key_F1, false, VK_F1},
        {Qt::Key_F2, false, VK_F2},
        {Qt::Key_F12, false, VK_F12},
        {Qt::Key_F24, false, 0x87},
        {Qt::Key_Shift, false, VK_SHIFT},
        {Qt::Key_Control, false, VK_CONTROL},
        {Qt::Key_Alt, false, VK_MENU},
        {Qt::Key_Escape, false, VK_ESCAPE},
        {Qt::Key_Delete, false, VK_DELETE},
        {Qt::Key_Left, false, VK_LEFT},
        {Qt::Key_Down, false, VK_DOWN},
        {Qt::Key_Enter, true, VK_RETURN},
        {Qt::Key_unknown, false, 0},
        {-5, false, 0},
    };
    for (const Case &C : Cases)
        EXPECT_EQ(VirtualKeyFromQtKey(C.QtKey, C.Keypad), C.VKey) << std::hex << C.QtKey;
}

TEST_F(KeyStateTest, KeysAreDownBetweenPressAndRelease)
{
    // The casts to int give every pair the same type, which the braced list needs to deduce its
    // element type.
    for (auto [QtKey, VKey] : {std::pair{Qt::Key_Control, int(VK_CONTROL)},
                               {Qt::Key_Shift, VK_SHIFT},
                               {Qt::Key_F2, VK_F2},
                               {Qt::Key_A, int('A')},
                               {Qt::Key_Escape, VK_ESCAPE}}) {
        EXPECT_FALSE(Down(VKey)) << VKey;
        QTest::keyPress(&Window, QtKey);
        EXPECT_TRUE(Down(VKey)) << VKey;
        QTest::keyRelease(&Window, QtKey);
        EXPECT_FALSE(Down(VKey)) << VKey;
    }
}

TEST_F(KeyStateTest, AutoRepeatKeepsAKeyDown)
{
    QTest::keyPress(&Window, Qt::Key_B);
    // The last argument marks this release as auto-repeat, which must leave B down; only the
    // ordinary release below clears it.
    QKeyEvent Release(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier, QString("b"), true);
    QCoreApplication::sendEvent(&Window, &Release);
    EXPECT_TRUE(Down('B'));
    QTest::keyRelease(&Window, Qt::Key_B);
    EXPECT_FALSE(Down('B'));
}

TEST_F(KeyStateTest, MouseButtonsAndTheirModifiers)
{
    // No Control key press is sent: the modifier carried by the mouse event alone makes VK_CONTROL
    // down, and the release with NoModifier clears it again.
    QTest::mousePress(&Window, Qt::LeftButton, Qt::ControlModifier, QPoint(10, 10));
    EXPECT_TRUE(Down(VK_LBUTTON));
    EXPECT_TRUE(Down(VK_CONTROL));
    EXPECT_FALSE(Down(VK_RBUTTON));
    EXPECT_FALSE(Down(VK_SHIFT));
    QTest::mouseRelease(&Window, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_FALSE(Down(VK_LBUTTON));
    EXPECT_FALSE(Down(VK_CONTROL));
}

TEST_F(KeyStateTest, LosingTheFocusForgetsHeldKeys)
{
    QTest::keyPress(&Window, Qt::Key_Left);
    ASSERT_TRUE(Down(VK_LEFT));
    // Deactivation goes to the application object, not to the window.
    QEvent Deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &Deactivate);
    EXPECT_FALSE(Down(VK_LEFT));
}

TEST_F(KeyStateTest, CodesOutsideTheTableAreNeverDown)
{
    // Negative codes, 0, and codes of 256 or more all give 0.
    for (int VKey : {-1, 0, 256, 100000})
        EXPECT_EQ(GetAsyncKeyState(VKey), 0);
}

} // namespace
