/*
 * Edits the custom filter: a square grid of integer coefficients with a scale and an offset.
 * EditCustomFilter loads the current filter with SetFilter and runs the dialog; on OK, done checks
 * every field through ReadSettings before the dialog may close, and the caller copies Result into
 * the globals. The file row lists the .vxf files in DataFolder: choosing one loads it, and the
 * button saves under a typed name and adds that name to the sorted list. Any user edit clears the
 * file selection unless CanChange is false: the scale and offset fields do so directly, and grid
 * cells through an EN_CHANGE message that the cell editor sends to the grid and the event manager
 * passes to GridMessage.
 */
#include "dialogs/VXCustomFilter.h"

#include "controls/Accessibility.h"
#include "dialogs/DialogButtons.h"
#include "document/VXVariables.h"
#include "framework/DialogFrames.h"
#include "framework/EventManager.h"
#include "framework/FormManager.h"
#include "framework/ResourceManager.h"
#include "framework/TextNumbers.h"
#include "framework/Utils.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A cell's line of the grid is 50 pixels and a grid line wide, 17 and a line high.
constexpr int CellW = 51, CellH = 18;

// Enter and Escape answer the dialog (OK, Cancel) wherever the focus is.
bool IsDialogKey(const QEvent *Event)
{
    // Only key presses count; releases and other events pass on.
    if (Event->type() != QEvent::KeyPress) return false;
    const int Key = static_cast<const QKeyEvent *>(Event)->key();
    return Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Escape;
}

// The cell editor writes every change through to its cell at once, so the
// grid always holds what is shown, and tells the grid about it the way an edit
// control tells its parent: with a change notification. It takes only what a
// whole number is made of.
class TCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *Parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *Editor = new QLineEdit(Parent);
        Editor->setFrame(false);
        // Allows an optional sign and digits, including an empty or sign-only text, which
        // ReadCoefficient later refuses.
        static const QRegularExpression Coefficient(QStringLiteral("[+-]?[0-9]*"));
        Editor->setValidator(new QRegularExpressionValidator(Coefficient, Editor));
        // commitData is a signal of a non-const object, and createEditor is const.
        auto *Self = const_cast<TCellDelegate *>(this);
        // The delegate is created with the grid as its parent, so the notification goes to the
        // grid.
        QObject *Grid = parent();
        // textEdited fires for typing only, not for setText, so values put in by code raise no
        // change message.
        QObject::connect(Editor, &QLineEdit::textEdited, Self, [Self, Editor, Grid] {
            emit Self->commitData(Editor);
            TCommandMessage Msg(EN_CHANGE);
            QCoreApplication::sendEvent(Grid, &Msg);
        });
        return Editor;
    }

protected:
    // The item views' editor handling would end the cell edit with these keys
    // and keep them from the dialog.
    bool eventFilter(QObject *Object, QEvent *Event) override
    {
        // Sending the key to the window lets QDialog press OK or reject; returning true keeps the
        // delegate from also closing the editor with it.
        if (auto *Editor = qobject_cast<QWidget *>(Object); Editor && IsDialogKey(Event)) {
            QCoreApplication::sendEvent(Editor->window(), Event);
            return true;
        }
        return QStyledItemDelegate::eventFilter(Object, Event);
    }
};

// The current cell always shows its editor, as long as the grid is enabled.
class TFilterGrid : public QTableWidget
{
public:
    explicit TFilterGrid(QWidget *Parent) : QTableWidget(Parent)
    {
        setItemDelegate(new TCellDelegate(this));
        horizontalHeader()->hide();
        verticalHeader()->hide();
        // A minimum of 1 lets the sections take exactly CellW and CellH.
        horizontalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setMinimumSectionSize(1);
        horizontalHeader()->setDefaultSectionSize(CellW);
        verticalHeader()->setDefaultSectionSize(CellH);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::AllEditTriggers);
        setTabKeyNavigation(true);
    }
    void ShowEditor()
    {
        const QModelIndex I = currentIndex();
        // Skips when an editor is already open or the grid is not visible.
        if (I.isValid() && state() != EditingState && isVisible()) edit(I);
    }

protected:
    void currentChanged(const QModelIndex &Current, const QModelIndex &Previous) override
    {
        QTableWidget::currentChanged(Current, Previous);
        // Only while the focus is in the grid or its editor, so a cell made current by code, as
        // ComboBox1Change does, opens no editor while the user works elsewhere.
        if (hasFocus() || (focusWidget() && isAncestorOf(focusWidget()))) ShowEditor();
    }
    void focusInEvent(QFocusEvent *Event) override
    {
        QTableWidget::focusInEvent(Event);
        ShowEditor();
    }
};

bool HasDigit(const QString &Text)
{
    // Any ASCII digit anywhere in the text; digits of other scripts do not count.
    return std::any_of(Text.begin(), Text.end(), [](QChar C) { return C >= u'0' && C <= u'9'; });
}

// The cell's digits with a leading sign; false without digits or beyond Integer.
bool ReadCoefficient(const QString &Text, int &Value)
{
    // Without this test, "", "+" or "-" would reach the conversion.
    if (!HasDigit(Text)) return false;
    bool Ok = false;
    const long long V = CleanIntStr(Text).toLongLong(&Ok);
    // Read as 64 bits first, so "3000000000" is refused as beyond int instead of wrapping; Value
    // stays untouched on every failure.
    if (!Ok || V < INT_MIN || V > INT_MAX) return false;
    Value = static_cast<int>(V);
    return true;
}

// "." or "," as the decimal separator, or a whole number.
bool ReadNumber(const QString &Text, long double &Value)
{
    if (!HasDigit(Text)) return false;
    try {
        // Either separator is accepted, so "0,5" and "0.5" give the same value; a text it cannot
        // convert throws EConvertError.
        Value = StrToFloatAny(Text, {u'.', u','});
    } catch (const EConvertError &) {
        return false;
    }
    // Infinity or NaN is refused, though Value has already been written.
    return std::isfinite(Value);
}

QString NumberText(long double Value)
{
    // Always "." as separator, so the text shown reads back through ReadNumber.
    return FloatToStrSep(Value, u'.');
}

int IndexOfName(const QComboBox *Box, const QString &Name)
{
    // Exact, case-sensitive match; -1 when absent, which setCurrentIndex shows as no selection.
    for (int i = 0; i < Box->count(); ++i)
        if (Box->itemText(i) == Name) return i;
    return -1;
}

// The list stays sorted as a user reads it: case ignored, then exact.
bool NameLess(const QString &A, const QString &B)
{
    const int C = QString::compare(A, B, Qt::CaseInsensitive);
    // "apple" comes before "Banana" by the case-blind test; "ABC" and "abc" tie there, and the
    // exact compare puts "ABC" first.
    return C != 0 ? C < 0 : A < B;
}

} // namespace

TFilterForm::TFilterForm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName("FilterForm");
    setWindowTitle("Custom Filter");
    auto *Layout = new QVBoxLayout(this);
    KeepFixedSize(this);

    auto *GroupBox1 = new QGroupBox("Einstellungen", this);
    GroupBox1->setObjectName("GroupBox1");
    auto *Settings = new QGridLayout(GroupBox1);
    auto *Label1 = new QLabel("Matrix:", GroupBox1);
    Label1->setObjectName("Label1");
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->addItems({"3x3", "5x5"});
    Label2 = new QLabel("Scale:", GroupBox1);
    Label2->setObjectName("Label2");
    Edit1 = new QLineEdit("1", GroupBox1);
    Edit1->setObjectName("Edit1");
    Label3 = new QLabel("Offset:", GroupBox1);
    Label3->setObjectName("Label3");
    Edit2 = new QLineEdit("0", GroupBox1);
    Edit2->setObjectName("Edit2");
    Label1->setBuddy(ComboBox1);
    Label2->setBuddy(Edit1);
    Label3->setBuddy(Edit2);
    int Col = 0;
    // Labels in even columns and fields in odd ones, so the three pairs fill columns 0 ... 5 and
    // only the field columns stretch.
    for (auto [Label, Field] :
         {std::pair<QLabel *, QWidget *>{Label1, ComboBox1}, {Label2, Edit1}, {Label3, Edit2}}) {
        Field->setMinimumWidth(70);
        Settings->addWidget(Label, 0, Col++);
        Settings->addWidget(Field, 0, Col++);
        Settings->setColumnStretch(Col - 1, 1);
    }
    Layout->addWidget(GroupBox1);

    auto *GroupBox2 = new QGroupBox("Koeffizienten", this);
    GroupBox2->setObjectName("GroupBox2");
    auto *Coeffs = new QVBoxLayout(GroupBox2);
    StringGrid1 = new TFilterGrid(GroupBox2);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setAccessibleName("Coefficients");
    // Room for the larger matrix, so switching sizes does not move the dialog.
    GroupBox2->setMinimumSize(258 + 24, 93 + 36);
    Coeffs->addWidget(StringGrid1, 0, Qt::AlignCenter);
    Layout->addWidget(GroupBox2, 1);

    auto *GroupBox3 = new QGroupBox("Datei", this);
    GroupBox3->setObjectName("GroupBox3");
    auto *FileRow = new QHBoxLayout(GroupBox3);
    ComboBox2 = new QComboBox(GroupBox3);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->setAccessibleName("Filter files");
    InstallControlsAccessibility(); // it keeps that name when a file is chosen
    SpeedButton1 = new QToolButton(GroupBox3);
    SpeedButton1->setObjectName("SpeedButton1");
    const QString SaveText = GetResStringDef(30405, "Filter speichern");
    SpeedButton1->setToolTip(SaveText);
    SpeedButton1->setAccessibleName(SaveText);
    if (QFile::exists(":/icons/save.svg"))
        SpeedButton1->setIcon(QIcon(":/icons/save.svg"));
    else
        SpeedButton1->setText("...");
    FileRow->addWidget(ComboBox2, 1);
    FileRow->addWidget(SpeedButton1);
    Layout->addWidget(GroupBox3);

    Layout->addWidget(MakeOkCancelButtons(this, Button1, Button2, "&Cancel"));

    // activated fires only for the user's choice, not for setCurrentIndex, so SetFilter calls
    // ComboBox1Change itself.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    // textChanged also fires for setText, which is why Edit1Change tests CanChange; both fields
    // share that handler.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit1Change(); });

    FormManager1 = new TFormManager(this);
    FormManager1->SetData(
        {FormLine("FilterForm", txCustomFilterTitle), FormLine("GroupBox1", txCustomFilterSettings),
         FormLine("Label1", txCustomFilterMatrix), "ComboBox1\t0\tSimpleUser",
         FormLine("Label2", txCustomFilterScale), "Edit1\t0\tSimpleUser",
         FormLine("Label3", txCustomFilterOffset), "Edit2\t0\tSimpleUser",
         FormLine("GroupBox2", txCustomFilterCoefficients), "StringGrid1\t0\tSimpleUser",
         FormLine("GroupBox3", txCustomFilterFile), "ComboBox2\t0\tSimpleUser",
         "SpeedButton1\t0\tSimpleUser", "Button1\t1001\tSimpleUser", "Button2\t1002\tSimpleUser"});
    FormManager1->Loaded();

    // FormCreate
    CanChange = true;
    // The event manager hooks the grid and hands its messages, among them the cell editor's
    // EN_CHANGE, to GridMessage.
    EventManager = std::make_unique<TEventManager>(StringGrid1);
    EventManager->OnMessage = [this](QObject *Sender, QEvent *Msg) { GridMessage(Sender, Msg); };
}

TFilterForm::~TFilterForm()
{
    // Unhooks the grid before it goes.
    EventManager.reset();
}

QString TFilterForm::CellText(int Col, int Row) const
{
    // A cell never set has no item and reads as empty.
    const QTableWidgetItem *Item = StringGrid1->item(Row, Col);
    return Item ? Item->text() : QString();
}

void TFilterForm::SetCellText(int Col, int Row, const QString &Text)
{
    // item takes the row first; the dialog's helpers take the column first.
    if (QTableWidgetItem *Item = StringGrid1->item(Row, Col))
        Item->setText(Text);
    else
        StringGrid1->setItem(Row, Col, new QTableWidgetItem(Text));
}

void TFilterForm::SetFilter(const TFilter &Filter, long double Scale, long double Offset)
{
    // The filter is indexed column first: Filter[C][R].
    const int Cols = int(Filter.size());
    const bool Known = Cols == 3 || Cols == 5;
    // A filter of any other width falls back to 3 x 3.
    ComboBox1->setCurrentIndex(Known && Cols == 5 ? 1 : 0);
    // Makes the grid N x N before cells are written; the first call builds it from nothing.
    ComboBox1Change();
    const int N = FGridSize;
    for (int C = 0; C < N; ++C)
        for (int R = 0; R < N; ++R) {
            // A stored matrix may be ragged; what it lacks shows as 0.
            int V = 0;
            if (Known && size_t(R) < Filter[size_t(C)].size()) V = Filter[size_t(C)][size_t(R)];
            SetCellText(C, R, QString::number(V));
        }
    Edit1->setText(NumberText(Scale));
    Edit2->setText(NumberText(Offset));
}

bool TFilterForm::ReadSettings(TFilterSettings &Settings, QString &Error) const
{
    TFilterSettings S;
    const int N = FGridSize;
    S.Filter.assign(size_t(N), std::vector<int>(size_t(N), 0));
    // Rows are outer, so the cell reported is the first bad one in the top row that has one; the
    // message counts from 1, so Filter[1][2] is named column 2, row 3.
    for (int R = 0; R < N; ++R)
        for (int C = 0; C < N; ++C)
            if (!ReadCoefficient(CellText(C, R), S.Filter[size_t(C)][size_t(R)])) {
                Error =
                    FormatText(GetResStringDef(30400, "Der Koeffizient in Spalte %d, Zeile %d "
                                                      "ist keine ganze Zahl: \"%s\"."),
                               {QString::number(C + 1), QString::number(R + 1), CellText(C, R)});
                return false;
            }
    // Scale and offset are checked in that order with the same reader.
    const struct
    {
        QLineEdit *Edit;
        long double *Value;
    } Fields[] = {{Edit1, &S.Scale}, {Edit2, &S.Offset}};
    for (const auto &F : Fields)
        if (!ReadNumber(F.Edit->text(), *F.Value)) {
            // The field as its label names it.
            QString Field = (F.Edit == Edit1 ? Label2 : Label3)->text();
            // "&Scale:" becomes "Scale" for the message: the accelerator sign and the trailing
            // colon go.
            Field.remove(u'&');
            if (Field.endsWith(u':')) Field.chop(1);
            Error = FormatText(GetResStringDef(30401, "%s ist keine Zahl: \"%s\"."),
                               {Field, F.Edit->text()});
            return false;
        }
    // Settings changes only once every value has been read.
    Settings = std::move(S);
    return true;
}

void TFilterForm::ShowError(const QString &Text)
{
    QMessageBox Box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), Text,
                    QMessageBox::Ok, this);
    Box.exec();
}

void TFilterForm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Only the first show fills the file list and its selection; later shows keep what the user
    // did.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TFilterForm::FormShow()
{
    QStringList Names;
    // Names of the .vxf files in DataFolder, sorted with NameLess so SpeedButton1Click can insert
    // new names in order.
    ListFiles(DataFolder, ".vxf", Names);
    std::sort(Names.begin(), Names.end(), NameLess);
    ComboBox2->clear();
    ComboBox2->addItems(Names);
    // The name stored by an earlier version may carry a folder and the extension.
    QString Name = FormManager1->ReadOption("Filtername", "");
    // lastIndexOf gives -1 without a separator, so max(-1, -1) + 1 is 0 and the whole name stays;
    // "dir/Sharpen.vxf" becomes "Sharpen" after the next line.
    Name = Name.mid(std::max(Name.lastIndexOf('/'), Name.lastIndexOf('\\')) + 1);
    if (Name.endsWith(".vxf", Qt::CaseInsensitive)) Name.chop(4);
    // A name not in the list gives -1: nothing selected.
    ComboBox2->setCurrentIndex(IndexOfName(ComboBox2, Name));
    // Focus makes the grid open the editor on its current cell through focusInEvent.
    StringGrid1->setFocus();
}

void TFilterForm::done(int Result)
{
    if (Result == QDialog::Accepted) {
        // Every value is checked before any is taken over.
        QString Error;
        // On failure the error is shown, the dialog stays open and FResult keeps its old value.
        if (!ReadSettings(FResult, Error)) {
            ShowError(Error);
            return;
        }
        FormClose();
    }
    // Cancel closes without reading or storing anything.
    QDialog::done(Result);
}

void TFilterForm::FormClose()
{
    // The stored name is the list's text, empty when an edit has cleared the selection.
    FormManager1->WriteOption("Filtername", ComboBox2->currentText());
}

void TFilterForm::ComboBox1Change()
{
    // Index 1 is "5x5"; any other index gives 3 x 3.
    const int N = ComboBox1->currentIndex() == 1 ? 5 : 3;
    if (N != FGridSize) {
        QStringList Old;
        // The old cells row by row, so cell (C, R) sits at R * FGridSize + C.
        for (int R = 0; R < FGridSize; ++R)
            for (int C = 0; C < FGridSize; ++C)
                Old << CellText(C, R);
        StringGrid1->setColumnCount(N);
        StringGrid1->setRowCount(N);
        for (int R = 0; R < N; ++R)
            for (int C = 0; C < N; ++C)
                SetCellText(C, R, FGridSize == 0 ? QString() : QStringLiteral("0"));
        // The nine values of the smaller matrix sit at the larger one's centre.
        const int Shift = N == 5 ? 1 : -1;
        // Growing moves old (0, 0) to (1, 1); shrinking with Shift -1 keeps the inner 3 x 3, old
        // (1, 1) landing at (0, 0), and the bounds test drops the outer ring.
        if (FGridSize != 0)
            for (int R = 0; R < FGridSize; ++R)
                for (int C = 0; C < FGridSize; ++C) {
                    const int NC = C + Shift, NR = R + Shift;
                    if (NC >= 0 && NC < N && NR >= 0 && NR < N)
                        SetCellText(NC, NR, Old[R * FGridSize + C]);
                }
        // The cell sizes plus 3: 3 * 51 + 3 = 156 and 3 * 18 + 3 = 57; for 5, 255 + 3 = 258 and 90
        // + 3 = 93.
        StringGrid1->setFixedSize(N == 5 ? QSize(258, 93) : QSize(156, 57));
        FGridSize = N;
    }
    // On every call, even without a size change, the current cell goes back to the top left.
    StringGrid1->setCurrentCell(0, 0);
    // A new matrix size no longer matches a chosen file.
    if (CanChange) ComboBox2->setCurrentIndex(-1);
}

void TFilterForm::ComboBox2Change()
{
    const QString Name = ComboBox2->currentText();
    // Names that would leave the data folder are ignored, and so is a chosen file that no longer
    // exists.
    if (!IsValidFilterName(Name)) return;
    const QString FileName = FilterFileName(DataFolder, Name);
    if (QFileInfo::exists(FileName)) LoadFilterFile(FileName);
}

bool TFilterForm::LoadFilterFile(const QString &FileName)
{
    TFilterSettings S;
    try {
        // The reader's errors arrive as std::exception; the dialog changes only after a successful
        // read.
        S = ReadFilterFile(FileName);
    } catch (const std::exception &E) {
        ShowError(GetResStringDef(30404, "Der Filter konnte nicht geladen werden.") + "\n" +
                  QString::fromStdString(E.what()));
        return false;
    }
    // SetFilter's setText calls and its ComboBox1Change would otherwise clear the selection the
    // user just picked.
    CanChange = false;
    SetFilter(S.Filter, S.Scale, S.Offset);
    CanChange = true;
    return true;
}

bool TFilterForm::SaveFilterFile(const QString &FileName)
{
    TFilterSettings S;
    QString Error;
    // Values are checked before the overwrite question, so a bad value is reported without asking;
    // only IDYES overwrites.
    if (!ReadSettings(S, Error)) {
        ShowError(Error);
        return false;
    }
    if (QFileInfo::exists(FileName) &&
        QuestionBox(GetResStringDef(20602, "Datei existiert bereits. Überschreiben?")) != IDYES)
        return false;
    CanChange = false;
    bool Saved = true;
    try {
        WriteFilterFile(FileName, S);
    } catch (const std::exception &E) {
        Saved = false;
        ShowError(GetResStringDef(30403, "Der Filter konnte nicht gespeichert werden.") + "\n" +
                  QString::fromStdString(E.what()));
    }
    CanChange = true;
    return Saved;
}

void TFilterForm::SpeedButton1Click()
{
    bool Ok = false;
    const QString Name = QInputDialog::getText(this, GetResStringDef(1054, "Eingabe"),
                                               GetResStringDef(20603, "Dateiname:"),
                                               QLineEdit::Normal, ComboBox2->currentText(), &Ok);
    // Cancel or a blank name does nothing.
    if (!Ok || Name.trimmed().isEmpty()) return;
    // The name becomes a file name in the data folder and must stay there.
    if (!IsValidFilterName(Name)) {
        ShowError(FormatText(
            GetResStringDef(30402, "\"%s\" kann keine Filterdatei benennen: Der Name darf weder "
                                   "\"/\" noch \"\\\" enthalten und nicht \"..\" sein."),
            {Name}));
        return;
    }
    if (!SaveFilterFile(FilterFileName(DataFolder, Name))) return;
    // A new name goes in before the first entry that does not sort before it: with "Blur" and
    // "Sharpen" listed, "edge" goes in at 1.
    int Index = IndexOfName(ComboBox2, Name);
    if (Index < 0) {
        Index = 0;
        while (Index < ComboBox2->count() && NameLess(ComboBox2->itemText(Index), Name))
            ++Index;
        ComboBox2->insertItem(Index, Name);
    }
    // Selecting by code fires no activated, so the file just written is not loaded again.
    ComboBox2->setCurrentIndex(Index);
}

void TFilterForm::Edit1Change()
{
    // Shared by scale and offset: their text no longer matches a chosen file.
    if (CanChange) ComboBox2->setCurrentIndex(-1);
}

void TFilterForm::GridMessage(QObject *, QEvent *Msg)
{
    // EN_CHANGE comes from the cell editor through the event manager; other messages to the grid
    // are ignored.
    if (CanChange && Msg->type() == TCommandMessage::MessageType() &&
        static_cast<TCommandMessage *>(Msg)->NotifyCode == EN_CHANGE)
        ComboBox2->setCurrentIndex(-1);
}

bool EditCustomFilter(QWidget *Owner)
{
    // The unique_ptr deletes the dialog on return even though it has an owner; Result is read
    // before that.
    auto Form = std::make_unique<TFilterForm>(Owner);
    Form->SetFilter(CustomFilter, CustomFilterScale, CustomFilterOffset);
    // The globals change only on OK, and then all three together.
    if (Form->exec() != QDialog::Accepted) return false;
    const TFilterSettings &S = Form->Result();
    CustomFilter = S.Filter;
    CustomFilterScale = S.Scale;
    CustomFilterOffset = S.Offset;
    return true;
}
