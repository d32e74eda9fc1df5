// The text dialog: edits the text tool's text and font, with the text shown
// centred in that font.
#pragma once

#include "platform/Canvas.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QFrame;
class QPushButton;
class TFormManager;
class TPaintTable;

class TTextForm : public QDialog
{
    Q_OBJECT
public:
    explicit TTextForm(QWidget *Parent = nullptr);

    // The answer: the text of Edit1 and the font of PaintTable1.
    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QFrame *Panel1 = nullptr;
    TPaintTable *PaintTable1 = nullptr;
    QPushButton *Button3 = nullptr; // font
    QPushButton *Button4 = nullptr; // font colour
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    TFormManager *FormManager1 = nullptr;

    void Button3Click();
    void Button4Click();
    void Edit1Change();
    void PaintTable1Paint();
};

// Runs the text dialog with a copy of Font and Text. On OK, Font and Text
// take the dialog's font and text and the result is true; otherwise both
// stay as they were.
bool EditText(QWidget *Owner, TFont &Font, QString &Text);

// The font of a font dialog's answer in the canvas's terms (character height
// in pixels); Color is kept, since the font dialog has none.
TFont FontFromQFont(const QFont &Font, TColor Color);
