// The custom filter dialog: a 3 x 3 or 5 x 5 matrix of coefficients with a
// scale and an offset, saved to and loaded from named filter files in the data
// folder. EditCustomFilter runs it for the current filter.
#pragma once

#include "raster/VXCustomFilter.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TEventManager;
class TFormManager;

class TFilterForm : public QDialog
{
    Q_OBJECT
public:
    explicit TFilterForm(QWidget *Parent = nullptr);
    ~TFilterForm() override;

    // Shows a filter: its size (3 or 5 columns, anything else as a 3 x 3 of
    // zeros), its coefficients, scale and offset.
    void SetFilter(const TFilter &Filter, long double Scale, long double Offset);
    // What the dialog shows, or false with Error naming the cell (column and
    // row, counted from 1) or the field that holds no number.
    bool ReadSettings(TFilterSettings &Settings, QString &Error) const;
    // The values taken over by OK.
    const TFilterSettings &Result() const { return FResult; }

    // A filter file shown in the dialog; a file that cannot be read is
    // reported and leaves the dialog as it was. False then.
    bool LoadFilterFile(const QString &FileName);
    // Writes what the dialog shows, after the overwrite question for an
    // existing file; false when nothing was saved (answered No, a value that
    // is no number, a failing write; the last two are reported).
    bool SaveFilterFile(const QString &FileName);

    void ComboBox1Change();
    void ComboBox2Change();
    void SpeedButton1Click();
    void Edit1Change();
    void GridMessage(QObject *Sender, QEvent *Msg);

    // Edits clear the file list's selection; not while a file is loaded or saved.
    bool CanChange = true;
    std::unique_ptr<TEventManager> EventManager;

    QComboBox *ComboBox1 = nullptr; // matrix size
    QLabel *Label2 = nullptr;       // "Scale:"
    QLabel *Label3 = nullptr;       // "Offset:"
    QLineEdit *Edit1 = nullptr;     // scale
    QLineEdit *Edit2 = nullptr;     // offset
    QTableWidget *StringGrid1 = nullptr;
    QComboBox *ComboBox2 = nullptr; // filter files
    QToolButton *SpeedButton1 = nullptr;
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    TFormManager *FormManager1 = nullptr;

    void done(int Result) override;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void FormShow();
    void FormClose();
    QString CellText(int Col, int Row) const;
    void SetCellText(int Col, int Row, const QString &Text);
    void ShowError(const QString &Text);

    TFilterSettings FResult;
    int FGridSize = 0; // the size the grid holds: 0 (none yet), 3 or 5
    bool FShown = false;
};

// Runs the dialog on the current filter; true when the user confirmed and the
// matrix, scale and offset were taken over into CustomFilter,
// CustomFilterScale and CustomFilterOffset.
bool EditCustomFilter(QWidget *Owner);
