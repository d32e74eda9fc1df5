// A numeric edit box with a spin button inside its right edge, limited to a
// range: it takes digits and signs only and corrects its text to the range
// when it loses the focus.
#pragma once

#include "controls/CustomControl.h"

#include <QLineEdit>
#include <QTimer>

// The spin button: an up and a down half that move Position by Increment
// within Min ... Max, repeating while held.
class TUpDown : public TCustomControl
{
    Q_OBJECT
public:
    explicit TUpDown(QWidget *Parent = nullptr);

    int Min() const { return FMin; }
    void SetMin(int Value);
    int Max() const { return FMax; }
    void SetMax(int Value);
    int Position() const { return FPosition; }
    // Clamped to the range.
    void SetPosition(int Value);
    int Increment() const { return FIncrement; }
    void SetIncrement(int Value) { FIncrement = Value; }

signals:
    // After an arrow moved the position.
    void OnChanging(TObject *Sender);

protected:
    void Paint() override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    void Click();
    int FMin = 0;
    int FMax = 10;
    int FPosition = 0;
    int FIncrement = 1;
    int FPressed = 0; // +1 up half, -1 down half, 0 none
    QTimer FRepeat;
};

class TUpDownEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TUpDownEdit(QWidget *Parent = nullptr);

    int Min() const { return FUpDown->Min(); }
    void SetMin(int Value);
    int Max() const { return FUpDown->Max(); }
    void SetMax(int Value);
    // The spin button's position within Min ... Max.
    int Value() const;
    void SetValue(int Value);
    int Step() const { return FUpDown->Increment(); }
    void SetStep(int Value) { FUpDown->SetIncrement(Value); }
    void SetReadOnly(bool Value);

    TUpDown *UpDown() const { return FUpDown; }
    // Pastes Text as the clipboard paste does: carriage returns removed,
    // cleaned to an integer text, replacing the selection.
    void PasteText(const QString &Text);

signals:
    // After every change of the text.
    void OnChange(TObject *Sender);

protected:
    void keyPressEvent(QKeyEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    void TextChanged(const QString &Text);
    void ShowPosition();
    void Layout();

    TUpDown *FUpDown;
};
