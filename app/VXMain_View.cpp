// The status bar, the application-wide hook that keeps it current and scrolls
// with the mouse wheel, and the View and Extras commands.
#include "app/VXMain.h"

#include "controls/StatusBar.h"
#include "dialogs/VXSettings.h"
#include "document/VXAutosave.h"
#include "document/VXClasses.h"
#include "document/VXVariables.h"
#include "framework/ResourceManager.h"
#include "framework/TextNumbers.h"
#include "framework/Utils.h"
#include "raster/VXGraphics.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

void TMainForm::ConnectViewCommands()
{
    Connect(GridAction1, &TMainForm::GridAction1Execute);
    Connect(ZoomInAction1, &TMainForm::ZoomInAction1Execute);
    Connect(ZoomOutAction1, &TMainForm::ZoomOutAction1Execute);
    Connect(FitAction1, &TMainForm::FitAction1Execute);
    Connect(ActualPixelsAction1, &TMainForm::ActualPixelsAction1Execute);
    Connect(SettingsAction1, &TMainForm::SettingsAction1Execute);
    connect(StatusBar1, &TStatusBar::OnDrawPanel, this, &TMainForm::StatusBar1DrawPanel);
    connect(StatusBar1, &TStatusBar::OnPanelText, this,
            [this](int Panel, QString &Text) { Text = StatusPanelText(Panel); });
}

// ---- Status bar ----

namespace {

// A status panel's text in the current language, its numbers filled in.
QString StatusText(int ResID, const char *Default, std::initializer_list<int> Numbers)
{
    QStringList Args;
    for (int N : Numbers)
        Args << QString::number(N);
    return FormatText(GetResStringDef(ResID, QString::fromLatin1(Default)), Args);
}

// The colour as "#RRGGBB", as desktop programs write it; a 32-bit picture's
// pixel names its alpha too.
QString ColorText(const TBitmap &Bmp, int Col, int Row)
{
    const TColor C = GetPixelColor(Bmp, Col, Row);
    const QString Hex = QStringLiteral("#%1%2%3")
                            .arg(GetRValue(C), 2, 16, QChar(u'0'))
                            .arg(GetGValue(C), 2, 16, QChar(u'0'))
                            .arg(GetBValue(C), 2, 16, QChar(u'0'))
                            .toUpper();
    if (Bmp.PixelFormat() != pf32bit)
        return FormatText(GetResStringDef(txStatusColor, QStringLiteral("Col: %s")), {Hex});
    const int Alpha = Bmp.ScanLine(Row)[Col * 4 + 3];
    return FormatText(GetResStringDef(txStatusColorAlpha, QStringLiteral("Col: %s, Alpha: %d")),
                      {Hex, QString::number(Alpha)});
}

} // namespace

QString TMainForm::StatusPanelText(int Panel) const
{
    if (CurrentImage == nullptr) return QString();
    TBitmap &Org = *CurrentImage->OrgBmp;
    if (Panel == 0)
        return StatusText(txStatusSizeBpp, "%dx%d - %dBpp",
                          {Org.Width(), Org.Height(), GetBitsPerPixel(Org)});
    if (Panel == 4) return StatusText(txStatusZoom, "Zoom: %d:1", {PixelBox->PixelSize()});
    if (Panel == 5) {
        const int Index = FDocuments.IndexOf(CurrentImage);
        if (Index < 0 || FDocuments.PageCount(Index) < 2) return QString();
        return StatusText(txStatusPage, "Seite %d von %d",
                          {FDocuments.CurrentPage(Index) + 1, FDocuments.PageCount(Index)}) +
               QStringLiteral(" (") + QString::number(Org.Width()) + QStringLiteral(" × ") +
               QString::number(Org.Height()) + u')';
    }
    if (Panel < 1 || Panel > 3) return QString();

    // The pixel under the cursor, and whether the cursor is over the visible
    // part of the image view.
    const QPoint Global = QCursor::pos();
    const QPoint InBox = PixelBox->mapFromGlobal(Global);
    int Col = -1, Row = -1;
    PixelBox->MouseToPixel(InBox.x(), InBox.y(), Col, Row);
    auto InImage = [this](int X, int Y) {
        return X >= 0 && X < PixelBox->PixelWidth() && Y >= 0 && Y < PixelBox->PixelHeight();
    };
    if (Panel == 3) {
        if (!StatusMouseDown) return QString();
        const QPoint Down = PixelBox->mapFromGlobal(StatusDownPoint);
        int Col0 = -1, Row0 = -1;
        PixelBox->MouseToPixel(Down.x(), Down.y(), Col0, Row0);
        if (!InImage(Col0, Row0) || !InImage(Col, Row)) return QString();
        return StatusText(txStatusArea, "Size: %d, %d",
                          {std::abs(Col - Col0) + 1, std::abs(Row - Row0) + 1});
    }
    const bool Visible =
        ScrollBox->viewport()->rect().contains(ScrollBox->viewport()->mapFromGlobal(Global));
    if (!Visible || !InImage(Col, Row)) return QString();
    if (Panel == 2) return StatusText(txStatusPixel, "Pix: %d, %d", {Col, Row});
    return ColorText(*CurrentImage->OutBmp, Col, Row);
}

void TMainForm::FitStatusPanels()
{
    // The widest text each panel can show: the largest picture, the largest
    // coordinates and zoom, a colour with every digit.
    const QString Widest[5] = {
        StatusText(txStatusSizeBpp, "%dx%d - %dBpp", {256, 256, 32}),
        FormatText(GetResStringDef(txStatusColorAlpha, QStringLiteral("Col: %s, Alpha: %d")),
                   {QStringLiteral("#FFFFFF"), QStringLiteral("255")}),
        StatusText(txStatusPixel, "Pix: %d, %d", {255, 255}),
        StatusText(txStatusArea, "Size: %d, %d", {256, 256}),
        StatusText(txStatusZoom, "Zoom: %d:1", {50})};
    const QFontMetrics Metrics(StatusBar1->font());
    std::vector<int> Widths = {100, 100, 100, 100, 100, 50};
    for (int i = 0; i < 5; ++i)
        Widths[size_t(i)] = std::max(100, Metrics.horizontalAdvance(Widest[i]) + 12);
    StatusBar1->SetPanelWidths(Widths);
}

void TMainForm::StatusBar1DrawPanel(TStatusBar *StatusBar, int Panel, TRect Rect)
{
    TCanvas &C = *StatusBar->Canvas();
    C.Brush.Color = clBtnFace;
    C.FillRect(Rect);
    if (CurrentImage == nullptr) return;
    if (Panel == 5) {
        // A document of several pages names the page before the file.
        QString Page = StatusPanelText(5);
        if (!Page.isEmpty() && !CurrentImage->Filename.isEmpty()) Page += QStringLiteral(" · ");
        const int PageWidth = Page.isEmpty() ? 0 : C.TextWidth(Page);
        const QString Name =
            Page + ShortenPath(C, CurrentImage->Filename, Rect.Right - Rect.Left - 18 - PageWidth);
        C.TextRect(Rect, Rect.Left + 2,
                   Rect.Top + (Rect.Bottom - Rect.Top - C.TextHeight(Name)) / 2, Name);
        return;
    }
    const QString Text = StatusPanelText(Panel);
    if (!Text.isEmpty()) DrawCenteredText(C, Rect, Text);
}

// ---- The message hook ----

bool TMainForm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == ToolsPanel && Event->type() == QEvent::Resize) ToolsPanelResize();
    return ApplicationEvents1Message(Watched, Event);
}

bool TMainForm::ApplicationEvents1Message(QObject *Receiver, QEvent *Event)
{
    if (PanEvent(Receiver, Event)) return true;
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto *Mouse = static_cast<QMouseEvent *>(Event);
        if (Receiver != PixelBox || Mouse->button() != Qt::LeftButton) break;
        StatusMouseDown = Event->type() == QEvent::MouseButtonPress;
        if (StatusMouseDown) StatusDownPoint = Mouse->globalPosition().toPoint();
        StatusBar1->update();
        break;
    }
    case QEvent::MouseMove:
        // Only the colour, point and selection panels follow the mouse.
        StatusBar1->UpdatePanels(1, 3);
        break;
    case QEvent::Wheel: {
        // Only over this window and its panels, and never while a dialog is up.
        // Qt hands an unaccepted wheel event on to each parent in turn, and
        // only the first delivery, to the widget under the mouse, is
        // spontaneous: one notch scrolls once, wherever the mouse is.
        auto *Widget = qobject_cast<QWidget *>(Receiver);
        if (Widget == nullptr || Widget->window() != this || QApplication::activeModalWidget())
            break;
        if (!Event->spontaneous()) {
            // Still keep the scroll area from scrolling on its own.
            return Widget == ScrollBox || ScrollBox->isAncestorOf(Widget);
        }
        if (ZoomEvent(Receiver, Event)) return true;
        ScrollByWheel(static_cast<QWheelEvent *>(Event)->angleDelta().y());
        // Inside the image view the scroll area would scroll a second time.
        return Widget == ScrollBox || ScrollBox->isAncestorOf(Widget);
    }
    case QEvent::NativeGesture:
        return ZoomEvent(Receiver, Event);
    default:
        break;
    }
    return false;
}

// Touchpads and fine wheels send small deltas; each counts by its size, so
// eight steps of 15 scroll as far as one notch of 120.
void TMainForm::ScrollByWheel(int Delta)
{
    if (Delta == 0 || !BackPanel->isVisible()) return;
    QScrollBar *Bar = ScrollBox->verticalScrollBar();
    Bar->setValue(Bar->value() - Delta);
}

// ---- View commands ----

// GridAction1 is a check action: its mark has already changed.
void TMainForm::GridAction1Execute()
{
    PixelBox->SetPixelGrid(GridAction1->isChecked());
    UpdateControls();
}

void TMainForm::ZoomInAction1Execute()
{
    if (PixelBox->PixelSize() >= 50) return;
    PixelBox->SetPixelSize(PixelBox->PixelSize() + 1);
    UpdateControls();
}

void TMainForm::ZoomOutAction1Execute()
{
    if (PixelBox->PixelSize() <= 1) return;
    PixelBox->SetPixelSize(PixelBox->PixelSize() - 1);
    UpdateControls();
}

void TMainForm::SettingsAction1Execute()
{
    auto Form = std::make_unique<TSettingsForm>(this);
    if (Form->exec() == QDialog::Accepted && FAutosave) FAutosave->SetInterval(AutosaveSeconds);
}
