/*
 * Pairs a spin button with a line edit that owns it. Typed or pasted text is cleaned and
 * converted, saturating at the 32-bit limits, into the button's position, which is clamped to Min
 * .. Max while the text stays as typed. The text is rewritten from the position on focus loss, on
 * release of the spin button and whenever Min, Max or Value is set. Every paste path (the keyboard
 * shortcut, the context menu and the middle button) goes through PasteText.
 */
#include "controls/UpDownEdit.h"

#include "framework/Utils.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <climits>

// ---- TUpDown ------------------------------------------------------------

TUpDown::TUpDown(QWidget *Parent) : TCustomControl(Parent)
{
    // The button never takes the focus, so a click leaves the caret in the edit.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    FRepeat.setInterval(400);
    // After the first 400 ms delay the interval drops to 80 ms, and each timeout steps once more.
    connect(&FRepeat, &QTimer::timeout, this, [this] {
        FRepeat.setInterval(80);
        Click();
    });
}

void TUpDown::SetMin(int Value)
{
    FMin = Value;
    // Changing the range reclamps the current position.
    SetPosition(FPosition);
}

void TUpDown::SetMax(int Value)
{
    FMax = Value;
    SetPosition(FPosition);
}

void TUpDown::SetPosition(int Value)
{
    // Taking the min and max first accepts a reversed range (Min > Max), which std::clamp would
    // otherwise reject.
    FPosition = std::clamp(Value, std::min(FMin, FMax), std::max(FMin, FMax));
}

void TUpDown::Click()
{
    // The sum is done in long long so it cannot overflow int. Position 9 with range 0 .. 10 and
    // increment 5 gives 14, which is clamped to 10. OnChanging is emitted even when the clamp
    // leaves the position unchanged.
    const long long Next = static_cast<long long>(FPosition) + FPressed * FIncrement;
    SetPosition(static_cast<int>(std::clamp<long long>(Next, INT_MIN, INT_MAX)));
    emit OnChanging(this);
}

void TUpDown::Paint()
{
    TCanvas &C = *Canvas();
    // With an odd height the lower half is one pixel taller: at H = 21 the halves span 0 .. 10 and
    // 10 .. 21.
    const int W = width(), H = height(), Half = H / 2;
    for (int Part = 0; Part < 2; ++Part) {
        const TRect R{0, Part ? Half : 0, W, Part ? H : Half};
        const bool Down = FPressed == (Part ? -1 : 1);
        C.Brush = TBrush();
        C.Brush.Color = clBtnFace;
        C.FillRect(R);
        C.Pen = TPen();
        C.Pen.Color = Down ? clBtnShadow : clBtnHighlight;
        C.MoveTo(R.Left, R.Bottom - 1);
        C.LineTo(R.Left, R.Top);
        C.LineTo(R.Right - 1, R.Top);
        C.Pen.Color = Down ? clBtnHighlight : clBtnShadow;
        C.LineTo(R.Right - 1, R.Bottom - 1);
        C.LineTo(R.Left - 1, R.Bottom - 1);
        // A small triangle, pointing up in the upper half and down in the lower.
        const int cx = W / 2, cy = (R.Top + R.Bottom) / 2;
        C.Brush.Color = isEnabled() ? clBtnText : clGrayText;
        C.Pen.Color = C.Brush.Color;
        if (Part == 0)
            C.Polygon({{cx - 3, cy + 1}, {cx + 3, cy + 1}, {cx, cy - 2}});
        else
            C.Polygon({{cx - 3, cy - 1}, {cx + 3, cy - 1}, {cx, cy + 2}});
    }
}

void TUpDown::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() == Qt::LeftButton) {
        // A press above the middle row steps up and one below it steps down.
        FPressed = Event->position().y() < height() / 2 ? 1 : -1;
        Click();
        // The interval is reset because the previous hold may have left it at 80 ms.
        FRepeat.setInterval(400);
        FRepeat.start();
        update();
    }
    TCustomControl::mousePressEvent(Event);
}

void TUpDown::mouseReleaseEvent(QMouseEvent *Event)
{
    // Any button release stops the repeat and clears the pressed half.
    FRepeat.stop();
    FPressed = 0;
    update();
    TCustomControl::mouseReleaseEvent(Event);
}

// ---- TUpDownEdit --------------------------------------------------------

namespace {

// Width in pixels of the spin button inside the edit's right edge.
constexpr int SpinWidth = 16;

// The integer of a cleaned text; beyond the 32-bit range it saturates, so
// the range clamp that follows gives Min or Max.
int ToIntSaturated(const QString &Clean)
{
    bool Ok = false;
    const long long V = Clean.toLongLong(&Ok);
    // For example, "99999999999" fits a long long and is clamped to INT_MAX.
    if (Ok) return static_cast<int>(std::clamp<long long>(V, INT_MIN, INT_MAX));
    // When toLongLong fails, for instance on a number too long for a long long, the leading sign
    // chooses the limit.
    return Clean.startsWith(u'-') ? INT_MIN : INT_MAX;
}

} // namespace

TUpDownEdit::TUpDownEdit(QWidget *Parent) : QLineEdit(Parent), FUpDown(new TUpDown(this))
{
    FUpDown->SetMin(0);
    FUpDown->SetMax(10);
    FUpDown->SetPosition(0);
    // Clicks move only the position; the text catches up here, when the button is released.
    connect(FUpDown, &TUpDown::OnMouseUp, this, [this] {
        ShowPosition();
        if (isVisible()) setFocus();
    });
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, &TUpDownEdit::TextChanged);
    // Setting the text goes through TextChanged, so the position starts at 0 and OnChange fires
    // once.
    setText(QStringLiteral("0"));
    Layout();
}

void TUpDownEdit::Layout()
{
    // The text stops short of the spin button.
    setTextMargins(0, 0, SpinWidth + 2, 0);
    // The 18-pixel text margin leaves a 2-pixel gap before the button.
    FUpDown->setGeometry(width() - SpinWidth, 0, SpinWidth, height());
}

void TUpDownEdit::resizeEvent(QResizeEvent *Event)
{
    QLineEdit::resizeEvent(Event);
    Layout();
}

void TUpDownEdit::ShowPosition()
{
    setText(QString::number(Value()));
}

void TUpDownEdit::SetMin(int Value)
{
    // An unchanged limit returns early, so the text is not rewritten. Otherwise the new text
    // passes through TextChanged again and emits OnChange.
    if (Value == Min()) return;
    FUpDown->SetMin(Value);
    setText(QString::number(FUpDown->Position()));
}

void TUpDownEdit::SetMax(int Value)
{
    if (Value == Max()) return;
    FUpDown->SetMax(Value);
    setText(QString::number(FUpDown->Position()));
}

int TUpDownEdit::Value() const
{
    return std::clamp(FUpDown->Position(), std::min(Min(), Max()), std::max(Min(), Max()));
}

void TUpDownEdit::SetValue(int Value)
{
    // The comparison uses the unclamped Value, so any out-of-range value still rewrites the text
    // with the clamped position.
    if (Value == FUpDown->Position()) return;
    FUpDown->SetPosition(Value);
    setText(QString::number(FUpDown->Position()));
}

void TUpDownEdit::SetReadOnly(bool Value)
{
    setReadOnly(Value);
    // The spin button is enabled only while the edit is both enabled and writable. changeEvent
    // keeps the same rule when the enabled state changes.
    FUpDown->setEnabled(!Value && isEnabled());
}

void TUpDownEdit::changeEvent(QEvent *Event)
{
    if (Event->type() == QEvent::EnabledChange) FUpDown->setEnabled(isEnabled() && !isReadOnly());
    QLineEdit::changeEvent(Event);
}

void TUpDownEdit::TextChanged(const QString &Text)
{
    // The visible text stays as typed; the value follows it within the range.
    FUpDown->SetPosition(ToIntSaturated(CleanIntStr(Text)));
    emit OnChange(this);
}

void TUpDownEdit::PasteText(const QString &Text)
{
    if (isReadOnly()) return;
    // insert replaces the current selection, like a normal paste.
    insert(CleanIntStr(RemoveChar(Text, QChar(13), true)));
}

void TUpDownEdit::keyPressEvent(QKeyEvent *Event)
{
    if (Event->matches(QKeySequence::Paste)) {
        PasteText(QApplication::clipboard()->text());
        return;
    }
    // The arrow keys are swallowed and do not step the value.
    if (Event->key() == Qt::Key_Up || Event->key() == Qt::Key_Down) return;
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        // Not taken by the edit; the dialog may still use it.
        Event->ignore();
        return;
    }
    const QString T = Event->text();
    // Ctrl and Alt combinations pass through, which keeps shortcuts such as copy and select-all.
    // Control characters other than carriage return also pass, backspace among them.
    if (!T.isEmpty() && !(Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar Ch = T[0];
        const bool Allowed = (Ch >= u'0' && Ch <= u'9') || Ch == u'+' || Ch == u'-' ||
                             (Ch.unicode() < 32 && Ch.unicode() != 13);
        if (!Allowed) return;
    }
    QLineEdit::keyPressEvent(Event);
}

void TUpDownEdit::focusOutEvent(QFocusEvent *Event)
{
    // With range 0 .. 10, typed "25" has already set the position to 10, so the text becomes "10".
    ShowPosition();
    QLineEdit::focusOutEvent(Event);
}

void TUpDownEdit::contextMenuEvent(QContextMenuEvent *Event)
{
    QMenu *Menu = createStandardContextMenu();
    // The menu's paste goes through the same filter as the keyboard's.
    for (QAction *A : Menu->actions()) {
        if (A->objectName() == QLatin1String("edit-paste")) {
            // This drops every connection from the action to this edit, so the built-in paste no
            // longer runs.
            disconnect(A, nullptr, this, nullptr);
            connect(A, &QAction::triggered, this,
                    [this] { PasteText(QApplication::clipboard()->text()); });
        }
    }
    // The non-blocking popup deletes itself when closed.
    Menu->setAttribute(Qt::WA_DeleteOnClose);
    Menu->popup(Event->globalPos());
}

void TUpDownEdit::mousePressEvent(QMouseEvent *Event)
{
    // The middle-button press is dropped; the paste happens on release.
    if (Event->button() == Qt::MiddleButton) return;
    QLineEdit::mousePressEvent(Event);
}

void TUpDownEdit::mouseReleaseEvent(QMouseEvent *Event)
{
    // The selection paste of the middle button is filtered like any paste.
    if (Event->button() == Qt::MiddleButton) {
        const QClipboard *C = QApplication::clipboard();
        // Only platforms with a selection clipboard paste on the middle button.
        if (C->supportsSelection()) PasteText(C->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(Event);
}
