// Building the main window: actions, menus, tool bar, the tools and colour
// panels, the grid view and the status bar, each control under its name, and
// the form manager's control table.
#include "app/VXMain.h"
#include "app/VXSelection.h"

#include "controls/BCWField.h"
#include "controls/PaintTable.h"
#include "controls/RGBField.h"
#include "controls/SelCtrls.h"
#include "controls/StatusBar.h"
#include "controls/XTabCtrl.h"
#include "controls/XTrackBar.h"
#include "framework/FormManager.h"
#include "framework/TextNumbers.h"
#include "raster/VXEffects.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives a null icon for an empty name, which is how actions and buttons without a picture are
// made; any other name is looked up as the resource ":/icons/<Name>.svg".
QIcon IconOf(const QString &Name)
{
    return Name.isEmpty() ? QIcon() : QIcon(QStringLiteral(":/icons/%1.svg").arg(Name));
}

// A flat button of the tools or colour panel.
QToolButton *MakeSpeedButton(QWidget *Parent, const QString &Name, const QString &Icon, int X,
                             int Y, int W, int H, int IconSize)
{
    // Placed by absolute geometry, not by a layout, so the panel's pixel coordinates below decide
    // where each button sits. NoFocus keeps a click from taking the keyboard focus away from
    // whatever had it.
    auto *Button = new QToolButton(Parent);
    Button->setObjectName(Name);
    Button->setAutoRaise(true);
    Button->setIcon(IconOf(Icon));
    Button->setIconSize(QSize(IconSize, IconSize));
    Button->setGeometry(X, Y, W, H);
    Button->setFocusPolicy(Qt::NoFocus);
    return Button;
}

// Builds a style picker as a grid of Cols by Rows cells, each ColWidth by RowHeight pixels, with
// its first cell (column 0, row 0) selected.
TSelStyle *MakeStyle(QWidget *Parent, const QString &Name, int Cols, int Rows, int ColWidth,
                     int RowHeight, TStyle Style)
{
    auto *Picker = new TSelStyle(Parent);
    Picker->setObjectName(Name);
    Picker->SetStyle(Style);
    Picker->SetColCount(Cols);
    Picker->SetRowCount(Rows);
    Picker->SetColWidth(ColWidth);
    Picker->SetRowHeight(RowHeight);
    Picker->SetCol(0);
    Picker->SetRow(0);
    return Picker;
}

// Shape picks a horizontal line, a vertical line or a box; every line here is drawn sunken.
QFrame *MakeLine(QWidget *Parent, const QString &Name, QFrame::Shape Shape)
{
    auto *Line = new QFrame(Parent);
    Line->setObjectName(Name);
    Line->setFrameShape(Shape);
    Line->setFrameShadow(QFrame::Sunken);
    return Line;
}

// One icon per tool, indexed like the tool buttons: entry i goes to button "ToolSB<i+1>", which
// has id i in the tool group, so this order is the tool order.
const char *const ToolIcons[12] = {"tool_select",  "tool_picker",  "tool_pencil", "tool_brush",
                                   "tool_line",    "tool_curve",   "tool_rect",   "tool_roundrect",
                                   "tool_ellipse", "tool_polygon", "tool_fill",   "tool_text"};
// Accessible names and tool tips of the tools, until the language gives texts.

} // namespace

// Every action is recorded in FActions under its object name; a second action with the same name
// would replace the first in that map. The text number is kept as the "ResID" property, which
// BuildFormManager reads back for the control table.
QAction *TMainForm::MakeAction(const QString &Name, int ResID, const QString &Caption,
                               const QString &Icon, const QKeySequence &Shortcut)
{
    auto *A = new QAction(IconOf(Icon), Caption, this);
    A->setObjectName(Name);
    A->setProperty("ResID", ResID);
    if (!Shortcut.isEmpty()) A->setShortcut(Shortcut);
    A->setEnabled(false); // until a handler is connected and UpdateControls allows it
    FActions[Name] = A;
    return A;
}

void TMainForm::BuildActions()
{
    // The German captions are defaults; each text number lets the language replace them.
    NewAction1 = MakeAction("NewAction1", txNew, "Neu", "new", QKeySequence::New);
    NewFromClipboardAction1 =
        MakeAction("NewFromClipboardAction1", txNewFromClipboard, "Neu aus Zwischenablage");
    OpenAction1 = MakeAction("OpenAction1", txOpen, "Öffnen...", "open", QKeySequence::Open);
    SaveAction1 = MakeAction("SaveAction1", txSave, "Speichern", "save", QKeySequence::Save);
    SaveAsAction1 = MakeAction("SaveAsAction1", txSaveAs, "Speichern unter...", QString(),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    SaveAllAction1 = MakeAction("SaveAllAction1", txSaveAll, "Alles speichern", "saveall");
    CloseAction1 = MakeAction("CloseAction1", txClose, "Schließen", QString(),
                              QKeySequence(Qt::CTRL | Qt::Key_W));
    CloseAllAction1 = MakeAction("CloseAllAction1", txCloseAll, "Alle schließen");
    LockAction1 = MakeAction("LockAction1", txLock, "Sperren");
    LockAction1->setCheckable(true);
    PrintAction1 = MakeAction("PrintAction1", txPrint, "Drucken", "print", QKeySequence::Print);
    ExitAction1 =
        MakeAction("ExitAction1", txExit, "Beenden", QString(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    UndoAction1 = MakeAction("UndoAction1", txUndo, "Rückgängig", "undo", QKeySequence::Undo);
    RedoAction1 = MakeAction("RedoAction1", txRedo, "Wiederholen", "redo");
    // Redo answers to two key combinations, Ctrl+Y and Ctrl+Shift+Z.
    RedoAction1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    CutAction1 = MakeAction("CutAction1", txCut, "Ausschneiden", "cut", QKeySequence::Cut);
    CopyAction1 = MakeAction("CopyAction1", txCopy, "Kopieren", "copy", QKeySequence::Copy);
    PasteAction1 = MakeAction("PasteAction1", txPaste, "Einfügen", "paste", QKeySequence::Paste);
    DeleteAction1 = MakeAction("DeleteAction1", txDelete, "Löschen", "delete",
                               QKeySequence(Qt::CTRL | Qt::Key_Delete));
    SelectAllAction1 = MakeAction("SelectAllAction1", txSelectAll, "Alles markieren", QString(),
                                  QKeySequence::SelectAll);
    CropAction1 = MakeAction("CropAction1", txCrop, "Zuschneiden");
    CopyToAction1 = MakeAction("CopyToAction1", txCopyTo, "Kopieren nach...");
    PasteFromAction1 = MakeAction("PasteFromAction1", txPasteFrom, "Einfügen aus...");

    GridAction1 =
        MakeAction("GridAction1", txGrid, "Gitter", "grid", QKeySequence(Qt::CTRL | Qt::Key_G));
    GridAction1->setCheckable(true);
    ZoomInAction1 = MakeAction("ZoomInAction1", txZoomIn, "Vergrößen", "zoomin");
    // Zoom in has two shortcuts, Ctrl+Plus and Ctrl+Equal, so either key reaches it.
    ZoomInAction1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ZoomOutAction1 = MakeAction("ZoomOutAction1", txZoomOut, "Verkleinern", "zoomout",
                                QKeySequence(Qt::CTRL | Qt::Key_Minus));
    FitAction1 = MakeAction("FitAction1", txFitView, "Einpassen", QString(),
                            QKeySequence(Qt::CTRL | Qt::Key_0));
    ActualPixelsAction1 = MakeAction("ActualPixelsAction1", txActualPixels, "Originalgröße",
                                     QString(), QKeySequence(Qt::CTRL | Qt::Key_1));

    RotateLeftAction1 = MakeAction("RotateLeftAction1", txRotateLeft, "Links drehen", "rotateleft");
    RotateRightAction1 =
        MakeAction("RotateRightAction1", txRotateRight, "Rechts drehen", "rotateright");
    RotateFreeAction1 = MakeAction("RotateFreeAction1", txRotateFree, "Drehen");
    MirrorVertAction1 =
        MakeAction("MirrorVertAction1", txMirrorVert, "Vert. spiegeln", "mirrorvert");
    MirrorHorzAction1 =
        MakeAction("MirrorHorzAction1", txMirrorHorz, "Horz. spiegeln", "mirrorhorz");
    MoveLeftAction1 =
        MakeAction("MoveLeftAction1", txMoveLeft, "Nach links verschieben", "moveleft");
    MoveRightAction1 =
        MakeAction("MoveRightAction1", txMoveRight, "Nach rechts verschieben", "moveright");
    MoveTopAction1 = MakeAction("MoveTopAction1", txMoveTop, "Nach oben verschieben", "moveup");
    MoveBottomAction1 =
        MakeAction("MoveBottomAction1", txMoveBottom, "Nach unten verschieben", "movedown");
    ChangeColorsAction1 = MakeAction("ChangeColorsAction1", txChangeColors, "Farben ändern");
    ChangeSizeAction1 = MakeAction("ChangeSizeAction1", txChangeSize, "Größe ändern");

    // One action per effect, in the order of Effects(); ConnectEffectCommands pairs
    // FilterActions[i] with Effects()[i], so this loop and that list must keep the same order and
    // length.
    for (const TEffectDef &E : Effects())
        FilterActions.push_back(MakeAction(E.Action, E.ResID, QString::fromUtf8(E.Caption)));
    CustomFilterAction1 = MakeAction("CustomFilterAction1", txCustomFilter, "Custom...");

    SettingsAction1 = MakeAction("SettingsAction1", txSettings, "Einstellungen...");
    ContentAction1 =
        MakeAction("ContentAction1", txContent, "Inhalt", QString(), QKeySequence::HelpContents);
    KeysAction1 = MakeAction("KeysAction1", txKeyboardShortcuts, "Tastenkürzel");
    InfoAction1 = MakeAction("InfoAction1", txInfo, "Info...");
}

std::vector<QAction *> TMainForm::EffectActions() const
{
    // The effect actions followed by the custom filter, which is always last; BuildMenus relies on
    // that to put its separator just before it.
    std::vector<QAction *> List = FilterActions;
    List.push_back(CustomFilterAction1);
    return List;
}

void TMainForm::BuildMenus()
{
    // Each menu gets an object name; the names listed in BuildFormManager's menu table must match
    // these.
    auto Menu = [this](const QString &Name, const QString &Title) {
        QMenu *M = menuBar()->addMenu(Title);
        M->setObjectName(Name);
        return M;
    };
    File1 = Menu("File1", "&Datei");
    File1->addActions({NewAction1, NewFromClipboardAction1});
    File1->addSeparator();
    File1->addAction(OpenAction1);
    File1->addSeparator();
    File1->addActions({SaveAction1, SaveAsAction1, SaveAllAction1});
    File1->addSeparator();
    File1->addActions({CloseAction1, CloseAllAction1});
    File1->addSeparator();
    File1->addAction(LockAction1);
    File1->addSeparator();
    File1->addAction(PrintAction1);
    File1->addSeparator();
    File1->addAction(ExitAction1);

    Edit1 = Menu("Edit1", "&Bearbeiten");
    Edit1->addActions({UndoAction1, RedoAction1});
    Edit1->addSeparator();
    Edit1->addActions({CutAction1, CopyAction1, PasteAction1, DeleteAction1});
    Edit1->addSeparator();
    Edit1->addActions({SelectAllAction1, CropAction1});
    Edit1->addSeparator();
    Edit1->addActions({CopyToAction1, PasteFromAction1});

    View1 = Menu("View1", "&Ansicht");
    View1->addActions(
        {GridAction1, ZoomInAction1, ZoomOutAction1, FitAction1, ActualPixelsAction1});

    Picture1 = Menu("Picture1", "B&ild");
    Picture1->addActions({RotateLeftAction1, RotateRightAction1, RotateFreeAction1});
    Picture1->addSeparator();
    Picture1->addActions({MirrorVertAction1, MirrorHorzAction1});
    Picture1->addSeparator();
    Picture1->addActions({MoveLeftAction1, MoveRightAction1, MoveTopAction1, MoveBottomAction1});
    Picture1->addSeparator();
    Picture1->addActions({ChangeColorsAction1, ChangeSizeAction1});

    // The separator goes in only when the loop reaches the custom filter, which ends the list, so
    // it parts the built-in effects from it.
    Effects1 = Menu("Effects1", "E&ffekte");
    for (QAction *A : EffectActions()) {
        if (A == CustomFilterAction1) Effects1->addSeparator();
        Effects1->addAction(A);
    }

    Extras1 = Menu("Extras1", "&Extras");
    Extras1->addAction(SettingsAction1);
    Extras1->addSeparator();
    // Settings and the palette menu share the Extras menu, parted by the separator above.
    BuildPaletteMenu();

    Help1 = Menu("Help1", "&Hilfe");
    Help1->addActions({ContentAction1, KeysAction1, InfoAction1});

    // A second popup that reuses the close and lock actions, so their enabled and checked states
    // follow the same actions as in the File menu.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    PopupMenu2->addActions({CloseAction1, CloseAllAction1});
    PopupMenu2->addSeparator();
    PopupMenu2->addAction(LockAction1);
}

void TMainForm::BuildToolBar()
{
    // Fixed in place, and with no context menu, so the tool bar can't be hidden, moved or floated.
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);

    // Starts empty; the file commands fill it with the recent files each time it is about to show.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");

    // Each added action's button gets at least 32 by 30 pixels, the same size as the tool buttons.
    auto Add = [this](QAction *A) {
        ToolBar1->addAction(A);
        if (QWidget *W = ToolBar1->widgetForAction(A)) W->setMinimumSize(32, 30);
    };
    Add(NewAction1);
    OpenTB = new QToolButton(ToolBar1);
    OpenTB->setObjectName("OpenTB");
    // MenuButtonPopup splits the button: its main part runs OpenAction1, its arrow opens the
    // recent-files menu.
    OpenTB->setDefaultAction(OpenAction1);
    OpenTB->setMenu(PopupMenu1);
    OpenTB->setPopupMode(QToolButton::MenuButtonPopup);
    OpenTB->setIconSize(QSize(24, 24));
    OpenTB->setAutoRaise(true);
    OpenTB->setMinimumSize(44, 30);
    ToolBar1->addWidget(OpenTB);
    for (QAction *A : {SaveAction1, SaveAllAction1, PrintAction1})
        Add(A);
    ToolBar1->addSeparator();
    for (QAction *A : {CutAction1, CopyAction1, PasteAction1, DeleteAction1})
        Add(A);
    ToolBar1->addSeparator();
    for (QAction *A : {UndoAction1, RedoAction1})
        Add(A);
    ToolBar1->addSeparator();
    Add(GridAction1);
    ToolBar1->addSeparator();
    for (QAction *A : {ZoomInAction1, ZoomOutAction1})
        Add(A);
    ToolBar1->addSeparator();
    for (QAction *A : {RotateLeftAction1, RotateRightAction1, MirrorVertAction1, MirrorHorzAction1})
        Add(A);
    ToolBar1->addSeparator();
    for (QAction *A : {MoveLeftAction1, MoveRightAction1, MoveTopAction1, MoveBottomAction1})
        Add(A);
}

void TMainForm::BuildToolsPanel(QWidget *Parent)
{
    // The width is the colour panel's left edge plus its width, 67 + 206 = 273; the minimum
    // height, 449, is where the 1-pixel preview strip at y 448 ends.
    ToolsPanel = new QWidget(Parent);
    ToolsPanel->setObjectName("ToolsPanel");
    ToolsPanel->setFixedWidth(273);
    ToolsPanel->setMinimumHeight(449);
    ToolsPanel->installEventFilter(this); // resizes reach ToolsPanelResize

    // Twelve tools in two columns of six, one exclusive group.
    ToolGroup = new QButtonGroup(this);
    ToolGroup->setExclusive(true);
    for (int i = 0; i < 12; ++i) {
        // Two columns of 32 by 30 pixels: column i % 2, row i / 2. For example tool 5 lands at x 2
        // + 32 = 34, y 2 + 2 * 30 = 62, and the last row (tools 10 and 11) ends at y 152 + 30 =
        // 182, just above the style panel at 186.
        QToolButton *B =
            MakeSpeedButton(ToolsPanel, QStringLiteral("ToolSB%1").arg(i + 1), ToolIcons[i],
                            2 + (i % 2) * 32, 2 + (i / 2) * 30, 32, 30, 24);
        B->setCheckable(true);
        ToolGroup->addButton(B, i);
        ToolSB[i] = B;
    }
    // The first tool (icon "tool_select") starts out chosen.
    ToolSB[0]->setChecked(true);

    ToolStylesPanel = new QWidget(ToolsPanel);
    ToolStylesPanel->setObjectName("ToolStylesPanel");
    // Fills the 67-pixel strip left of the colour panel, from the tool grid down to y 448.
    ToolStylesPanel->setGeometry(0, 186, 67, 262);
    SelectionModeStyle = MakeStyle(ToolStylesPanel, "SelectionModeStyle", 2, 1, 28, 28, stCustom);
    PenWidthStyle = MakeStyle(ToolStylesPanel, "PenWidthStyle", 1, 5, 56, 14, stPenWidth);
    BrushPenStyle = MakeStyle(ToolStylesPanel, "BrushPenStyle", 1, 3, 56, 28, stCustom);
    BrushModeStyle = MakeStyle(ToolStylesPanel, "BrushModeStyle", 2, 2, 28, 28, stCustom);
    PolygonStyle = MakeStyle(ToolStylesPanel, "PolygonStyle", 2, 2, 28, 28, stCustom);
    // All five pickers share one spot at (5, 3), so they overlap; only one of them should be
    // visible at a time.
    for (TSelStyle *P :
         {SelectionModeStyle, PenWidthStyle, BrushPenStyle, BrushModeStyle, PolygonStyle})
        P->move(5, 3);
    StyleSeparator1 = MakeLine(ToolStylesPanel, "StyleSeparator1", QFrame::HLine);
    StyleSeparator2 = MakeLine(ToolStylesPanel, "StyleSeparator2", QFrame::HLine);
    // Both separators start with the same geometry at the panel's top edge.
    StyleSeparator1->setGeometry(5, 0, 57, 2);
    StyleSeparator2->setGeometry(5, 0, 57, 2);
    // Before the first document only the selection tool's picker shows.
    for (QWidget *W :
         std::initializer_list<QWidget *>{PenWidthStyle, BrushPenStyle, BrushModeStyle,
                                          PolygonStyle, StyleSeparator1, StyleSeparator2})
        W->hide();

    BuildColorPanel(ToolsPanel);

    // A 1-pixel-high framed strip across the panel's full width at its bottom edge, holding the
    // preview panel and its 16 by 16 table.
    PreviewBackPanel = new QFrame(ToolsPanel);
    PreviewBackPanel->setObjectName("PreviewBackPanel");
    static_cast<QFrame *>(PreviewBackPanel)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PreviewBackPanel->setGeometry(0, 448, 273, 1);
    PreviewPanel = new QWidget(PreviewBackPanel);
    PreviewPanel->setObjectName("PreviewPanel");
    PreviewTable = new TPaintTable(PreviewPanel);
    PreviewTable->setObjectName("PreviewTable");
    PreviewTable->resize(16, 16);
}

void TMainForm::BuildColorPanel(QWidget *Parent)
{
    ColorPanel = new QWidget(Parent);
    ColorPanel->setObjectName("ColorPanel");
    // Sits right of the style panel (x 67) and spans the tools panel's full 449-pixel height.
    ColorPanel->setGeometry(67, 0, 206, 449);
    QFrame *Divider = MakeLine(ColorPanel, "ColorPanelLine", QFrame::VLine);
    Divider->setGeometry(0, 0, 2, 449);

    // Two boxes along the top: one around the swatches and their two buttons (x 8 to 106), one
    // around the alpha bar, transparency checkerboard and smooth button (x 104 to 201).
    QFrame *Bevel1 = MakeLine(ColorPanel, "Bevel1", QFrame::Box);
    Bevel1->setGeometry(8, 0, 98, 26);
    QFrame *Bevel2 = MakeLine(ColorPanel, "Bevel2", QFrame::Box);
    Bevel2->setGeometry(104, 0, 97, 26);

    // A swatch sits in a one-pixel-framed panel whose colour is the gradient colour.
    auto Swatch = [this](const QString &PanelName, const QString &TableName, int X, TColor Color,
                         const QString &Accessible, TPaintTable *&Table) {
        // The outer panel is 20 by 20 at (X, 3); its paint handler draws a 1-pixel frame in the
        // button-shadow colour and fills the rest with its own colour. The inner 16 by 16 table at
        // (2, 2) leaves a 1-pixel ring of that fill showing between frame and table.
        auto *Panel = new TPaintTable(ColorPanel);
        Panel->setObjectName(PanelName);
        Panel->setGeometry(X, 3, 20, 20);
        Panel->SetColor(Color);
        connect(Panel, &TPaintTable::OnPaint, Panel, [Panel] {
            TCanvas &C = *Panel->Canvas();
            C.Brush.Color = clBtnShadow;
            C.FrameRect(TRect{0, 0, 20, 20});
            C.Brush.Color = Panel->Color();
            C.FillRect(TRect{1, 1, 19, 19});
        });
        // Handed back through the reference parameter, so the caller gets both the panel and its
        // inner table from one call.
        Table = new TPaintTable(Panel);
        Table->setObjectName(TableName);
        Table->setGeometry(2, 2, 16, 16);
        Table->SetColor(Color);
        Table->setAccessibleName(Accessible);
        return Panel;
    };
    // Fore at x 11 and back at x 33, each 20 pixels wide, leaving a 2-pixel gap between them.
    ForeColorPanel =
        Swatch("ForeColorPanel", "ForeColorTable", 11, clBlack, "Vordergrundfarbe", ForeColorTable);
    BackColorPanel =
        Swatch("BackColorPanel", "BackColorTable", 33, clWhite, "Hintergrundfarbe", BackColorTable);
    // Both inner tables share one paint handler.
    connect(ForeColorTable, &TPaintTable::OnPaint, this, &TMainForm::ColorTablePaint);
    connect(BackColorTable, &TPaintTable::OnPaint, this, &TMainForm::ColorTablePaint);

    DefaultColorsSpeed =
        MakeSpeedButton(ColorPanel, "DefaultColorsSpeed", "defaultcolors", 56, 3, 22, 20, 16);
    SwapColorsSpeed =
        MakeSpeedButton(ColorPanel, "SwapColorsSpeed", "swapcolors", 80, 3, 22, 20, 16);

    // Runs from 0 to 255 in steps of 5 and starts at its maximum.
    AlphaTrack = new TXTrackBar(ColorPanel);
    AlphaTrack->setObjectName("AlphaTrack");
    AlphaTrack->setGeometry(112, 5, 38, 16);
    AlphaTrack->SetMin(0);
    AlphaTrack->SetMax(255);
    AlphaTrack->SetStep(5);
    AlphaTrack->SetPosition(255);

    // The transparent colour, a checkerboard: left for fore, right for back.
    TransparentTable = new TPaintTable(ColorPanel);
    TransparentTable->setObjectName("TransparentTable");
    TransparentTable->setGeometry(152, 5, 16, 16);

    // A toggle button, unlike the two colour buttons beside it.
    SmoothSpeed = MakeSpeedButton(ColorPanel, "SmoothSpeed", "smooth", 175, 3, 22, 20, 16);
    SmoothSpeed->setCheckable(true);
    BuildColorFields();
}

// The palette, the two colour strips and the gradient picker under the swatches.
void TMainForm::BuildColorFields()
{
    // A 16 by 16 palette of 12-pixel cells, 192 pixels square, from y 30 down to 222, above the
    // RGB strip at 230.
    ColorField = new TSelColor(ColorPanel);
    ColorField->setObjectName("ColorField");
    ColorField->SetColCount(16);
    ColorField->SetRowCount(16);
    ColorField->SetColWidth(12);
    ColorField->SetRowHeight(12);
    ColorField->move(8, 30);

    // Both strips are 193 pixels wide at x 8, ending at the colour panel's inner right edge (201),
    // and start with blue.
    RGBField = new TRGBField(ColorPanel);
    RGBField->setObjectName("RGBField");
    RGBField->SetRGBOrientation(ftHORZ);
    RGBField->setGeometry(8, 230, 193, 25);
    RGBField->SetRGBColor(clBlue);

    BCWField = new TBCWField(ColorPanel);
    BCWField->setObjectName("BCWField");
    BCWField->SetBCWOrientation(ftHORZ);
    BCWField->setGeometry(8, 260, 193, 25);
    BCWField->SetRGBColor(clBlue);
    BCWField->SetBCWColor(clBlue);

    GradientPanel = new QFrame(ColorPanel);
    GradientPanel->setObjectName("GradientPanel");
    static_cast<QFrame *>(GradientPanel)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // From y 292 down to 445, inside the colour panel's 449 pixels.
    GradientPanel->setGeometry(8, 292, 193, 153);
    // Three by three cells of 62 by 49 pixels, 186 by 147 in all, which at offset 3 fits in the
    // 193 by 153 frame.
    GradientStyle = MakeStyle(GradientPanel, "GradientStyle", 3, 3, 62, 49, stCustom);
    GradientStyle->move(3, 3);
}

void TMainForm::BuildCentre(QWidget *Parent)
{
    auto *Rest = new QWidget(Parent);
    Rest->setObjectName("ClientPanel");
    auto *RestLayout = new QVBoxLayout(Rest);
    RestLayout->setContentsMargins(0, 0, 0, 0);
    BackPanel = new QWidget(Rest);
    BackPanel->setObjectName("BackPanel");
    RestLayout->addWidget(BackPanel);
    auto *BackLayout = new QVBoxLayout(BackPanel);
    BackLayout->setContentsMargins(0, 0, 0, 0);
    ScrollBox = new QScrollArea(BackPanel);
    ScrollBox->setObjectName("ScrollBox");
    // The dark role colours the area around a picture smaller than the view.
    ScrollBox->setBackgroundRole(QPalette::Dark); // the application workspace colour
    ScrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Not resizable: the pixel box keeps its own size, and the scroll bars appear once it is
    // bigger than the view.
    ScrollBox->setWidgetResizable(false);
    BackLayout->addWidget(ScrollBox);
    // Made without a parent; setWidget below makes the scroll area its parent and owner. The
    // selection keeps a reference to this box, so the box has to outlive it.
    PixelBox = new TPixelBox;
    FSelection = std::make_unique<TSelection>(*PixelBox);
    PixelBox->setObjectName("PixelBox");
    ScrollBox->setWidget(PixelBox);
    // Hidden at start.
    BackPanel->hide();
    // Presumes Parent already has a horizontal box layout; the stretch of 1 gives this area all
    // the width the tools panel leaves.
    static_cast<QHBoxLayout *>(Parent->layout())->addWidget(Rest, 1);
}

void TMainForm::BuildFormManager()
{
    // Must run after every control is built: the table lists the widgets found under the form at
    // this moment.
    FormManager1 = new TFormManager(this);
    QStringList Lines;
    // Menus, actions and the controls with text numbers; every entry is open
    // to the simplest user.
    const std::pair<const char *, int> Menus[] = {
        {"File1", txFileMenu},       {"Edit1", txEditMenu},       {"View1", txViewMenu},
        {"Picture1", txPictureMenu}, {"Effects1", txEffectsMenu}, {"Extras1", txExtrasMenu},
        {"Help1", txHelpMenu},       {"Palette1", txPaletteMenu}};
    // Each line is "name, tab, text number, tab, user level".
    for (const auto &[Name, ResID] : Menus)
        Lines << QStringLiteral("%1\t%2\tSimpleUser").arg(QLatin1String(Name)).arg(ResID);
    for (const auto &[Name, A] : FActions)
        Lines << QStringLiteral("%1\t%2\tSimpleUser").arg(Name).arg(A->property("ResID").toInt());
    // findChildren searches the whole tree. Widgets without a name and Qt's own internal "qt_"
    // widgets are left out, as is any widget named like an action, which keeps the action's line;
    // the others get text number 0.
    for (QWidget *W : findChildren<QWidget *>())
        if (!W->objectName().isEmpty() && !W->objectName().startsWith("qt_") &&
            FActions.find(W->objectName()) == FActions.end())
            Lines << QStringLiteral("%1\t0\tSimpleUser").arg(W->objectName());
    FormManager1->SetData(Lines);
    // The command rules of UpdateControls decide what is enabled; the user
    // level may only take more away.
    FormManager1->OnLevelChange = [](QObject *, QWidget *Control, bool Enabled) {
        // Only ever disables; enabling is left to UpdateControls.
        if (!Enabled) Control->setEnabled(false);
    };
    // A user change reruns the command rules, so controls a former level disabled are enabled
    // again where the rules allow.
    FormManager1->OnUserChange = [this](QObject *) { UpdateControls(); };
    FormManager1->OnLanguageChange = [this](QObject *) { ApplyOwnTexts(); };
    FormManager1->Loaded();
    // The language's own texts are applied once here as well, after the manager has loaded its
    // data.
    ApplyOwnTexts();
}
