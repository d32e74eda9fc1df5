// The document tabs as desktop programs have them: the window title and each
// tab name the document and mark unsaved changes with "*", each tab has a
// close button (File › Close, with its question), and Ctrl+Tab,
// Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp go from tab to tab.
#include "app/VXMain.h"

#include "controls/XTabCtrl.h"
#include "controls/XTabUtls.h"

#include <QAction>
#include <QGuiApplication>
#include <QTimer>

namespace {

// The room of the close button at a tab's right end, in pixels.
constexpr int CloseRoom = 14;

} // namespace

void TMainForm::ConnectTabCommands()
{
    XTabCtrl1->SetOwnerDraw(true);
    connect(XTabCtrl1, &TXTabCtrl::OnMeasureTab, this,
            [](TObject *, int, int &Width) { Width += CloseRoom; });
    connect(XTabCtrl1, &TXTabCtrl::OnDrawTab, this,
            [this](TObject *, TRect Rect, int Index) { XTabCtrl1DrawTab(Rect, Index); });

    const auto Switch = [this](const char *Name, int Step, const QList<QKeySequence> &Keys) {
        auto *A = new QAction(this);
        A->setObjectName(Name);
        A->setShortcuts(Keys);
        addAction(A);
        connect(A, &QAction::triggered, this, [this, Step] { SwitchTab(Step); });
    };
    Switch("NextTabAction1", 1,
           {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)});
    Switch("PreviousTabAction1", -1,
           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
            QKeySequence(Qt::CTRL | Qt::Key_PageUp)});
}

// The next or previous tab, round from the last to the first.
void TMainForm::SwitchTab(int Step)
{
    const int Count = XTabCtrl1->Tabs().Count();
    if (Count < 2 || XTabCtrl1->TabIndex() < 0 || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    XTabCtrl1->SetTabIndex((XTabCtrl1->TabIndex() + Step + Count) % Count);
}

void TMainForm::ShowDocumentTitles()
{
    bool Changed = false;
    XTabCtrl1->BeginUpdate();
    for (int i = 0; i < FDocuments.Count() && i < XTabCtrl1->Tabs().Count(); ++i) {
        const QString Text = FDocuments.Name(i) + (FDocuments.IsChanged(i) ? "*" : "");
        if (XTabCtrl1->Tabs().Strings(i) == Text) continue;
        XTabCtrl1->Tabs().SetString(i, Text);
        Changed = true;
    }
    XTabCtrl1->EndUpdate(Changed);
    const int Index = XTabCtrl1->TabIndex();
    // The desktop ends every window's title with the program's name (Qt's
    // display name, the same text): given here, it is not added twice.
    setWindowTitle(Index >= 0 && Index < XTabCtrl1->Tabs().Count()
                       ? XTabCtrl1->Tabs().Strings(Index) + QStringLiteral(" — ") + ProgramTitle
                       : ProgramTitle);
}

void TMainForm::XTabCtrl1DrawTab(TRect Rect, int Index)
{
    TCanvas &C = *XTabCtrl1->Canvas();
    DrawTabText(C, {Rect.Left, Rect.Top, Rect.Right - CloseRoom, Rect.Bottom},
                XTabCtrl1->Tabs().Strings(Index));
    // A small cross, centred in the close button's room.
    const int X = Rect.Right - CloseRoom / 2, Y = (Rect.Top + Rect.Bottom) / 2;
    C.Pen = TPen();
    C.Pen.Color = clBtnText;
    C.MoveTo(X - 3, Y - 3);
    C.LineTo(X + 4, Y + 4);
    C.MoveTo(X + 3, Y - 3);
    C.LineTo(X - 4, Y + 4);
}

// A press on a tab's close button closes it as File › Close does. The press
// has selected the tab already; the close runs once the mouse event is over,
// since it may ask whether to save.
bool TMainForm::TabCloseButtonDown(int X, int Y)
{
    const int Tab = XTabCtrl1->MouseToTab({X, Y});
    // The selected tab stands out by two pixels on each side.
    if (Tab < 0 || X < XTabCtrl1->TabRect(Tab).right() - CloseRoom - 8) return false;
    QTimer::singleShot(0, this, [this, Tab] {
        if (XTabCtrl1->TabIndex() == Tab) CloseAction1Execute();
    });
    return true;
}
