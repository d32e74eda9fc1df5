// The main window's creation and shut-down, the two routines every command
// uses (SyncImageData, UpdateControls), the document tabs, lock, exit and
// clipboard changes.
#include "app/VXMain.h"
#include "app/VXSelection.h"

#include "controls/PaintTable.h"
#include "controls/SelCtrls.h"
#include "controls/StatusBar.h"
#include "controls/XTabCtrl.h"
#include "controls/XTrackBar.h"
#include "document/VXAutosave.h"
#include "document/VXClasses.h"
#include "document/VXUtils.h"
#include "document/VXVariables.h"
#include "framework/DialogFrames.h"
#include "framework/FormManager.h"
#include "framework/ResourceManager.h"
#include "framework/TextNumbers.h"
#include "raster/VXCustomFilter.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Builds in a fixed order: actions, menus and tool bar, then the client column of tab strip,
// separator, work row and status bar, then each Connect... routine once the controls exist.
// FormCreate comes last because it opens files and SyncImageData reads those controls.
TMainForm::TMainForm(QWidget *Parent) : QMainWindow(Parent)
{
    setObjectName("MainForm");
    setWindowTitle(ProgramTitle);
    setWindowIcon(QIcon(":/icons/vexlo.svg"));
    setMinimumSize(800, 600);
    resize(969, 720);

    BuildActions();
    BuildMenus();
    BuildToolBar();

    auto *Client = new QWidget(this);
    Client->setObjectName("ClientArea");
    auto *Column = new QVBoxLayout(Client);
    Column->setContentsMargins(0, 0, 0, 0);
    Column->setSpacing(0);
    XTabCtrl1 = new TXTabCtrl(Client);
    XTabCtrl1->setObjectName("XTabCtrl1");
    XTabCtrl1->SetTabsPos(tpTop);
    XTabCtrl1->setFixedHeight(25);
    XTabCtrl1->setContextMenuPolicy(Qt::CustomContextMenu);
    Column->addWidget(XTabCtrl1);
    auto *Separator = new QWidget(Client);
    Separator->setObjectName("SeparatorPanel");
    Separator->setFixedHeight(3);
    Column->addWidget(Separator);
    auto *Row = new QWidget(Client);
    Row->setObjectName("WorkPanel");
    auto *RowLayout = new QHBoxLayout(Row);
    RowLayout->setContentsMargins(0, 0, 0, 0);
    RowLayout->setSpacing(0);
    BuildToolsPanel(Row);
    RowLayout->addWidget(ToolsPanel);
    BuildCentre(Row);
    // Stretch 1 gives the work row all the height the strip, separator and status bar leave.
    Column->addWidget(Row, 1);
    StatusBar1 = new TStatusBar(Client);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->SetPanelWidths({100, 100, 100, 100, 100, 50});
    Column->addWidget(StatusBar1);
    setCentralWidget(Client);

    ConnectMainCommands();
    ConnectViewCommands();
    ConnectUndoCommands();
    ConnectTools();
    ConnectColorPanel();
    ConnectFileCommands();
    ConnectEditCommands();
    ConnectPictureCommands();
    ConnectEffectCommands();
    ConnectPrintCommands();
    ConnectHelpCommands();
    ConnectIconCommands();
    ConnectPaletteCommands();
    BuildFormManager();
    FormCreate();
}

TMainForm::~TMainForm()
{
    // Runs while the controls still exist, so the filter settings are saved and the documents
    // freed before QWidget deletes the children.
    FormDestroy();
    // The controls outlive this part of the window (QWidget deletes them
    // later): none of them may reach a handler of it while they go.
    for (QObject *Child : findChildren<QObject *>())
        QObject::disconnect(Child, nullptr, this, nullptr);
}

QAction *TMainForm::Action(const QString &Name) const
{
    const auto It = FActions.find(Name);
    // An unknown name gives null and adds no entry.
    return It == FActions.end() ? nullptr : It->second;
}

void TMainForm::Connect(QAction *A, void (TMainForm::*Handler)())
{
    // IsConnected reads this dynamic property; without it, Enable keeps the action disabled
    // whatever its condition.
    A->setProperty("Connected", true);
    connect(A, &QAction::triggered, this, [this, Handler] { (this->*Handler)(); });
}

bool TMainForm::IsConnected(const QAction *A) const
{
    return A->property("Connected").toBool();
}

void TMainForm::Enable(QAction *A, bool Condition)
{
    // For example, Enable(SaveAction1, true) leaves Save disabled until ConnectFileCommands has
    // connected it.
    A->setEnabled(Condition && IsConnected(A));
}

void TMainForm::ConnectMainCommands()
{
    Connect(LockAction1, &TMainForm::LockAction1Execute);
    Connect(ExitAction1, &TMainForm::ExitAction1Execute);
    ConnectTabCommands();

    connect(XTabCtrl1, &TXTabCtrl::OnChangingTab, this,
            [this](TObject *, int NewIndex, bool &CanChange) {
                // The strip passes CanChange by reference; the handler sets it before the strip
                // goes on.
                XTabCtrl1ChangingTab(NewIndex, CanChange);
            });
    connect(XTabCtrl1, &TXTabCtrl::OnChangeTab, this, &TMainForm::XTabCtrl1ChangeTab);
    connect(XTabCtrl1, &TXTabCtrl::OnMouseDown, this,
            [this](TObject *, TMouseButton B, TShiftState, int X, int Y) {
                XTabCtrl1MouseDown(B, X, Y);
            });
    connect(XTabCtrl1, &TXTabCtrl::OnMouseMove, this,
            [this](TObject *, TShiftState, int X, int Y) { XTabCtrl1MouseMove(X, Y); });
    connect(XTabCtrl1, &TXTabCtrl::OnMouseUp, this,
            [this](TObject *, TMouseButton, TShiftState, int X, int Y) { XTabCtrl1MouseUp(X, Y); });
    connect(XTabCtrl1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &P) { PopupMenu2->popup(XTabCtrl1->mapToGlobal(P)); });
    // Whether the clipboard holds an image decides whether Paste and New from clipboard are
    // enabled.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TMainForm::ClipboardChanged);
}

void TMainForm::FormCreate()
{
    // The data folder holds the recent files and the filter files; it is made
    // here so that the first save at exit has a place to go.
    if (DataFolder.isEmpty()) DataFolder = DefaultDataFolder();
    // The warning is shown from the event loop, once construction has returned, rather than in the
    // middle of it.
    if (const QString Failure = CreateDataFolder(); !Failure.isEmpty())
        QTimer::singleShot(0, this, [this, Failure] {
            QMessageBox::warning(this, QApplication::applicationDisplayName(),
                                 GetResStringDef(txDataFolderFailed,
                                                 "Einstellungen und zuletzt geöffnete Dateien "
                                                 "können nicht gespeichert werden.") +
                                     "\n\n" + Failure);
        });
    LoadCustomFilterSettings();
    // Every event of the application passes through this window's eventFilter until FormDestroy
    // removes it.
    qApp->installEventFilter(this); // the message hook
    InstallDialogFrames();
    // A file that fails adds its error here instead of showing a box at once.
    std::vector<EImageFileError> Failures;
    for (const QString &FileName : CommandLineFiles)
        OpenImageFile(FileName, &Failures);
    // Said once the window is up, so the message has a window to belong to.
    if (!Failures.empty())
        QTimer::singleShot(0, this, [this, Failures] {
            for (const EImageFileError &E : Failures)
                ShowFileError(this, E, false);
        });
    // With no file opened, SyncImageData returns at once and UpdateControls hides the back panel.
    SyncImageData(false);
    UpdateControls();
    UpdateToolStyles();
}

void TMainForm::FormShow()
{
    ToolsPanelResize();
}

void TMainForm::showEvent(QShowEvent *Event)
{
    QMainWindow::showEvent(Event);
    FormShow();
    // Once the window has its size, the pictures opened before it get theirs.
    if (!FFitPending.empty()) QTimer::singleShot(0, this, [this] { FitPending(); });
}

void TMainForm::closeEvent(QCloseEvent *Event)
{
    // FormCloseQuery returns false when the user cancels; the event is then ignored and the copies
    // stay.
    if (FormCloseQuery()) {
        // Every document is saved or given up: no copy is needed any more.
        if (FAutosave) FAutosave->RemoveAll();
        Event->accept();
    } else
        Event->ignore();
}

void TMainForm::FormDestroy()
{
    // A second call does nothing.
    if (FDestroyed) return;
    FDestroyed = true;
    qApp->removeEventFilter(this);
    SaveCustomFilterSettings();
    // Cleared before the list frees the documents, so nothing read through it reaches a freed one.
    CurrentImage = nullptr;
    FAutosave.reset(); // copies of unsaved documents stay for the next start
    // Blocked so that clearing the tabs does not run the tab handlers, which would sync a
    // document.
    const QSignalBlocker Quiet(XTabCtrl1);
    XTabCtrl1->Tabs().Clear();
    FDocuments.Clear();
}

// ---- The state of the controls and the current document ----

void TMainForm::SyncImageData(bool Store)
{
    TImageData *D = CurrentImage;
    // With no document (none open, or between ChangingTab and ChangeTab), both directions do
    // nothing.
    if (D == nullptr) return;
    // Store copies the controls into D and returns; otherwise the rest copies D into the controls.
    if (Store) {
        D->SetForeColor(ForeColorTable->Color());
        D->SetForeGradientColor(ForeColorPanel->Color());
        D->SetBackColor(BackColorTable->Color());
        D->SetBackGradientColor(BackColorPanel->Color());
        D->Grid = PixelBox->PixelGrid();
        D->Size = PixelBox->PixelSize();
        D->PositionHorz = ScrollBox->horizontalScrollBar()->value();
        D->PositionVert = ScrollBox->verticalScrollBar()->value();
        D->SetAlpha(AlphaTrack->Position());
        D->SetSmooth(SmoothSpeed->isChecked());
        D->Lock = LockAction1->isChecked();
        // A picker's selected cell as one number, row by row: with 4 columns, row 1 column 2 gives
        // 4*1+2 = 6. SetIndex below turns 6 back into column 6%4 = 2, row 6/4 = 1.
        auto Index = [](const TSelStyle *P) { return P->ColCount() * P->Row() + P->Col(); };
        D->SetSelectionMode(Index(SelectionModeStyle));
        D->SetPenWidth(Index(PenWidthStyle));
        D->SetBrushMode(Index(BrushModeStyle));
        D->SetBrushPen(Index(BrushPenStyle));
        D->SetPolygon(Index(PolygonStyle));
        D->SetGradient(Index(GradientStyle));
        D->Selection = PixelBox->Selection();
        return;
    }
    ForeColorTable->SetColor(D->ForeColor());
    ForeColorPanel->SetColor(D->ForeGradientColor());
    BackColorTable->SetColor(D->BackColor());
    BackColorPanel->SetColor(D->BackGradientColor());
    // A 24-bit picture has no transparency to paint: the swatches show and
    // paint their colours again.
    if (D->OrgBmp->PixelFormat() != pf32bit) {
        ClearTransparentColor(ForeColorTable);
        ClearTransparentColor(BackColorTable);
    }
    PixelBox->SetPixelCount({D->OrgBmp->Width(), D->OrgBmp->Height()});
    GridAction1->setChecked(D->Grid);
    PixelBox->SetPixelGrid(D->Grid);
    PixelBox->SetPixelSize(D->Size);
    // The view must know the grid view's new size before the stored position
    // can be reached.
    ScrollBox->horizontalScrollBar()->setValue(0);
    ScrollBox->verticalScrollBar()->setValue(0);
    PixelBox->move(0, 0);
    // A scroll bar clamps setValue to its range. Forcing the layout and delivering the pending
    // layout requests brings the ranges to the new pixel size; otherwise a stored position beyond
    // the old range would be cut short.
    if (QLayout *L = ScrollBox->layout()) L->activate();
    ScrollBox->widget()->adjustSize();
    QApplication::sendPostedEvents(ScrollBox, QEvent::LayoutRequest);
    ScrollBox->horizontalScrollBar()->setValue(D->PositionHorz);
    ScrollBox->verticalScrollBar()->setValue(D->PositionVert);
    // One screen pixel per image pixel.
    PreviewTable->resize(D->OrgBmp->Width(), D->OrgBmp->Height());
    AlphaTrack->SetPosition(D->Alpha());
    SmoothSpeed->setChecked(D->Smooth());
    LockAction1->setChecked(D->Lock);
    // A locked document takes no drawing.
    PixelBox->setEnabled(!D->Lock);
    SelectTool(D->Tool());
    auto SetIndex = [](TSelStyle *P, int Index) {
        P->SetCol(Index % P->ColCount());
        P->SetRow(Index / P->ColCount());
    };
    SetIndex(SelectionModeStyle, D->SelectionMode());
    SetIndex(PenWidthStyle, D->PenWidth());
    SetIndex(BrushModeStyle, D->BrushMode());
    SetIndex(BrushPenStyle, D->BrushPen());
    SetIndex(PolygonStyle, D->Polygon());
    SetIndex(GradientStyle, D->Gradient());
    PixelBox->SetSelection(D->Selection);
    FSelection->FollowView();
    ShowPalette();
}

// Presses the tool's button and sets the grid view up for it.
void TMainForm::SelectTool(int Tool)
{
    // Changing the tool drops a Set hotspot that is waiting for its cell.
    HotspotArmed = false;
    // A tool outside 0..11 presses no button but still ends selecting; only tool 0 can select.
    if (Tool >= 0 && Tool < 12) ToolSB[Tool]->setChecked(true);
    PixelBox->SetCanSelect(Tool == 0);
    PixelBox->setCursor(Tool == 0 ? Qt::ArrowCursor : Qt::CrossCursor);
    UpdateToolStyles();
}

void TMainForm::UpdateControls()
{
    UpdateCommands();
    // The preview sits centred in its panel, off to the top-left when larger.
    PreviewTable->move((PreviewPanel->width() - PreviewTable->width()) / 2,
                       (PreviewPanel->height() - PreviewTable->height()) / 2);
    ForeColorTable->update();
    BackColorTable->update();
    PixelBox->update();
    PreviewTable->update();
    StatusBar1->update();
    SyncPages();
    PagePictureChanged();
}

void TMainForm::UpdateCommands()
{
    ShowDocumentTitles();
    // The strip's index is negative when there is no tab.
    const bool Open = XTabCtrl1->TabIndex() >= 0;
    const bool Editable = Open && !LockAction1->isChecked();
    const QMimeData *Clip = QGuiApplication::clipboard()->mimeData();
    const bool ClipImage = Clip != nullptr && Clip->hasImage();
    // Needs the selection tool (only tool 0 sets CanSelect) on an editable document; Selected also
    // needs a selection floating in the current document.
    const bool Select = Editable && PixelBox->CanSelect();
    const bool Selected = Select && FSelection->Floats(CurrentImage);
    const int UndoCount = CurrentImage ? int(CurrentImage->UndoList.size()) : 0;
    const int UndoItem = CurrentImage ? CurrentImage->UndoItem : 0;

    BackPanel->setVisible(Open);
    Enable(NewAction1, true);
    Enable(OpenAction1, true);
    Enable(NewFromClipboardAction1, ClipImage);
    // Only when the current tab's document has changed.
    Enable(SaveAction1, Open && FDocuments.IsChanged(XTabCtrl1->TabIndex()));
    for (QAction *A :
         {SaveAsAction1, CloseAction1, CloseAllAction1, LockAction1, PrintAction1, GridAction1})
        Enable(A, Open);
    Enable(SaveAllAction1, Open && FDocuments.ChangedCount() > 0);
    // With 3 undo entries, Undo is offered from UndoItem 1 up, and Redo at 0 or 1 but not at 2,
    // the last.
    Enable(UndoAction1, Open && UndoItem > 0);
    Enable(RedoAction1, Open && UndoItem < UndoCount - 1);
    for (QAction *A : {CutAction1, CopyAction1, DeleteAction1, CropAction1, CopyToAction1})
        Enable(A, Selected);
    Enable(PasteAction1, Select && ClipImage);
    Enable(SelectAllAction1, Select);
    Enable(PasteFromAction1, Select);
    // The cell size stays within 1..50: zooming in stops at 50, zooming out and actual pixels at
    // 1.
    Enable(ZoomInAction1, Open && PixelBox->PixelSize() < 50);
    Enable(ZoomOutAction1, Open && PixelBox->PixelSize() > 1);
    Enable(FitAction1, Open);
    Enable(ActualPixelsAction1, Open && PixelBox->PixelSize() > 1);
    for (QAction *A : {RotateLeftAction1, RotateRightAction1, RotateFreeAction1, MirrorVertAction1,
                       MirrorHorzAction1, MoveLeftAction1, MoveRightAction1, MoveTopAction1,
                       MoveBottomAction1, ChangeColorsAction1, ChangeSizeAction1})
        Enable(A, Editable);
    for (QAction *A : EffectActions())
        Enable(A, Editable);
    Enable(IconSizesAction1, Editable);
    // A hotspot belongs to icon and cursor pages.
    Enable(SetHotspotAction1, Editable && CurrentImage != nullptr && CurrentImage->IsIconPage);
    for (QAction *A : {IconPreviewAction1, ExportIconThemeAction1, PaletteFromImageAction1})
        Enable(A, Open);
    for (QAction *A : {ExitAction1, SettingsAction1, ContentAction1, KeysAction1, InfoAction1,
                       LoadPaletteAction1, SavePaletteAction1, DefaultPaletteAction1})
        Enable(A, true);
}

// ---- Tabs ----

void TMainForm::ShowTabs(int Selected)
{
    // The tabs are about to change, so a stroke in progress is ended first.
    EndStroke();
    {
        // Blocked so that Assign and SetTabIndex do not run XTabCtrl1ChangingTab and
        // XTabCtrl1ChangeTab; callers set CurrentImage themselves.
        const QSignalBlocker Quiet(XTabCtrl1);
        XTabCtrl1->BeginUpdate();
        XTabCtrl1->Tabs().Assign(FDocuments.Names());
        XTabCtrl1->SetTabIndex(Selected);
        XTabCtrl1->EndUpdate(false);
    }
    XTabCtrl1->update();
}

TImageData *TMainForm::AddDocument(const QString &Caption, std::unique_ptr<TImageData> Data)
{
    std::vector<std::unique_ptr<TImageData>> Pages;
    Pages.push_back(std::move(Data));
    return AddDocument(Caption, std::move(Pages));
}

TImageData *TMainForm::AddDocument(const QString &Caption,
                                   std::vector<std::unique_ptr<TImageData>> Pages)
{
    // Stores the controls into the document that was current until now, before CurrentImage moves;
    // the returned pointer stays owned by the list.
    SyncImageData(true);
    const int Index = FDocuments.Add(Caption, std::move(Pages));
    CurrentImage = &FDocuments.At(Index);
    ShowTabs(Index);
    SyncImageData(false);
    UpdateControls();
    return CurrentImage;
}

void TMainForm::EndStroke()
{
    // StrokeImage rather than CurrentImage, since the stroke's document may no longer be the
    // current one.
    TImageData *D = StrokeImage;
    // A shape still being dragged out is dropped; what a pencil or a brush
    // committed stays. A floating selection's edit belongs to its document.
    if (D != nullptr && D->EditLive() && !FSelection->Floats(D)) D->CancelEdit();
    // A null StrokeImage and a StrokeTool of -1 mean that no stroke is in progress.
    StrokeImage = nullptr;
    StrokeTool = -1;
}

void TMainForm::XTabCtrl1ChangingTab(int, bool &CanChange)
{
    EndStroke();
    // The outgoing document keeps its state. CurrentImage stays null until XTabCtrl1ChangeTab sets
    // the new one, so nothing in between writes into the wrong document. The change is always
    // allowed.
    SyncImageData(true);
    CurrentImage = nullptr;
    CanChange = true;
}

void TMainForm::XTabCtrl1ChangeTab()
{
    const int Index = XTabCtrl1->TabIndex();
    // If Find gives null, SyncImageData does nothing.
    CurrentImage = FDocuments.Find(Index);
    SyncImageData(false);
    UpdateControls();
}

void TMainForm::XTabCtrl1MouseDown(TMouseButton Button, int X, int Y)
{
    // Only a left press outside a close button can start a drag.
    TabDragging = Button == mbLeft && !TabCloseButtonDown(X, Y);
    TabDragArmed = false;
    TabDragActive = false;
    if (TabDragging) TabDragIndex = XTabCtrl1->MouseToTab({X, Y});
}

void TMainForm::XTabCtrl1MouseMove(int X, int Y)
{
    // Once the drag is active, moves change nothing; the release decides.
    if (!TabDragging || TabDragActive) return;
    const int Tab = XTabCtrl1->MouseToTab({X, Y});
    // Arms once the pointer is over a tab other than the pressed one. For example, armed at (120,
    // 5), the drag starts at (127, 8), since 7 + 3 = 10.
    if (!TabDragArmed && Tab >= 0 && TabDragIndex >= 0 && Tab != TabDragIndex) {
        TabDragArmed = true;
        TabDragStart = QPoint(X, Y);
    }
    // Like a drag that is not immediate: it begins 10 pixels further on.
    if (TabDragArmed && (QPoint(X, Y) - TabDragStart).manhattanLength() >= 10) {
        TabDragActive = true;
        XTabCtrl1->setCursor(Qt::DragMoveCursor);
    }
}

void TMainForm::XTabCtrl1MouseUp(int X, int Y)
{
    // Captured before the flags are reset.
    const bool Drop = TabDragActive;
    TabDragging = false;
    TabDragArmed = false;
    TabDragActive = false;
    XTabCtrl1->unsetCursor();
    // Drops only after an active drag; a plain click ends here.
    if (Drop) XTabCtrl1DragDrop(X, Y);
}

void TMainForm::XTabCtrl1DragDrop(int X, int Y)
{
    const int Target = XTabCtrl1->MouseToTab({X, Y});
    // Source is the selected tab and Target the tab under the release; if either is negative,
    // nothing changes.
    const int Source = XTabCtrl1->TabIndex();
    if (Target < 0 || Source < 0) return;
    // Stored first so the moved document keeps its state; after Move it sits at Target and is
    // selected there.
    SyncImageData(true);
    FDocuments.Move(Source, Target);
    ShowTabs(Target);
    CurrentImage = FDocuments.Find(Target);
    SyncImageData(false);
    UpdateControls();
}

// ---- Lock, exit, clipboard ----

// The action toggles its check mark before it runs the handler.
void TMainForm::LockAction1Execute()
{
    // Read before DropSelection and set again after it, so the state the click chose is the one
    // kept and given to PixelBox.
    const bool Locked = LockAction1->isChecked();
    // A floating selection is committed first, so a locked document holds none.
    DropSelection(true);
    LockAction1->setChecked(Locked);
    PixelBox->setEnabled(!Locked);
    UpdateControls();
}

void TMainForm::ExitAction1Execute()
{
    // Goes through closeEvent, which asks about the changed documents.
    close();
}

void TMainForm::ClipboardChanged()
{
    // Refreshes the enabled states that depend on the clipboard.
    UpdateControls();
}
