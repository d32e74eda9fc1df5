// The main window. Its code is split by menu; a command's handler lives in
// its menu's file:
//
//   VXMain.cpp          creation and shut-down, SyncImageData, UpdateControls,
//                       document tabs (switching, reordering; the tabs show
//                       the names of the document list), lock, exit,
//                       clipboard changes
//   VXMain_Tabs.cpp     window title and tab names with the unsaved mark,
//                       the tabs' close buttons, keys from tab to tab
//   VXMain_Keys.cpp     the editor's single keys: tools, colours, pen width,
//                       opacity, arrows, Escape
//   VXMain_Form.cpp     building the form: actions, menus, tool bar, panels,
//                       every control at its place, the form manager's table
//   VXMain_View.cpp     status bar, message hook (status bar, mouse wheel),
//                       grid, zoom, settings
//   VXMain_Undo.cpp     undo and redo, EditImage (a command's edit of the
//                       whole image through the document's edit transaction)
//   VXMain_Tools.cpp    tool buttons, style pickers and their pictures, the
//                       grid view's pixel events handed to the current tool,
//                       what the tools ask of the window (TToolHost)
//   VXMain_Colors.cpp   colour panel: swatches, palette, strips, opacity,
//                       preview painting
//   VXMain_File.cpp     new, open, save, close, recent files, dropped files,
//                       close query
//   VXMain_Edit.cpp     the selection tool's events handed to TSelection,
//                       clipboard and region commands, DropSelection
//   VXMain_Picture.cpp  turns, mirrors, shifts, free rotation, size, colours
//   VXMain_Effects.cpp  effects and the custom filter
//   VXMain_Print.cpp    printing
//   VXMain_Help.cpp     help contents and the about box
//   VXMain_Icons.cpp    icon documents: the page strip, icon sizes, hotspot,
//                       icon preview, icon theme export
//   VXMain_Recover.cpp  autosave: the recovery question at start, when the
//                       copies are written, their removal at a clean close
//   VXMain_Texts.cpp    tool tips and accessible names of the controls
//                       without a caption, by text name (TextNumbers.h)
//
// Beside them, not part of the window:
//   VXTools.cpp         the drawing tools, one small class each: press (which
//                       begins the stroke's edit), move, release (which
//                       commits it), which option pickers it shows
//   VXSelection.cpp     the selection tool's states: rubber band, lift,
//                       paste, composition, drop, delete
//
// The open documents belong to the document list (document/VXDocuments.h);
// every change of the image runs through the document's edit transaction
// (BeginEdit, CommitEdit, CancelEdit), for menu commands through EditImage.
// The controls' events are Qt signals connected with the window as context.
// Public are only what other parts use (the document hooks, opening files,
// actions by name, controls by object name through Part); handlers,
// controls and state are private.
//
// Each file connects its own commands in its Connect... routine, which the
// form calls once after building. An action stays disabled until a handler
// is connected to it (Connect), so no command is offered that does nothing.
#pragma once

#include "app/VXTools.h"
#include "controls/CustomControl.h"
#include "controls/PixelBox.h"
#include "document/VXDocuments.h"
#include "platform/Bitmap.h"
#include "platform/ImageError.h"
#include "platform/Types.h"
#include "printing/ImagePage.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QButtonGroup;
class QEvent;
class QFrame;
class QMenu;
class QScrollArea;
class QToolBar;
class QToolButton;
class QWidget;
class TAboutDialog;
class TAutosave;
class TBCWField;
class TFormManager;
class TIconPageStrip;
class TIconPreview;
class THelpForm;
class TImageData;
class TPaintTable;
class TPreviewDialog;
class TRGBField;
class TSelColor;
class TSelection;
class TSelStyle;
class TStatusBar;
struct TEffectDef;
class TXTabCtrl;
class TXTrackBar;

class TMainForm : public QMainWindow, private TToolHost
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget *Parent = nullptr);
    ~TMainForm() override;

    // ---- The documents and their edits ----
    TImageData *CurrentImage = nullptr; // document of the selected tab, owned by the list
    // Stores the controls' editor state into the current document (true) or
    // shows the document in them (false).
    void SyncImageData(bool Store);
    void UpdateControls();
    // Appends Data to the open documents under Caption and makes it the
    // current document; returns it.
    TImageData *AddDocument(const QString &Caption, std::unique_ptr<TImageData> Data);
    // The same for a document of several pages; the first is current.
    TImageData *AddDocument(const QString &Caption, std::vector<std::unique_ptr<TImageData>> Pages);
    // The open documents in tab order.
    const TDocumentList &Documents() const { return FDocuments; }

    // Recovery copies (VXMain_Recover.cpp): opens this run's copies, offers
    // what a run that did not end cleanly left behind, then keeps copies of
    // the changed documents. Called once, when the window is up.
    void StartAutosave();

    // Commits a floating selection into the image (VXMain_Edit.cpp).
    void DropSelection(bool ClearViewSelection);
    // One command's change of the current image as one edit (VXMain_Undo.cpp):
    // Change gets the working bitmap, a copy of the image, and returns true to
    // take it as the image (one undo step) or false to leave the image alone;
    // then the grid view and the commands show the result.
    void EditImage(const std::function<bool(TBitmap &Work)> &Change);

    // ---- What other parts of the program use ----
    // The command-line arguments as full paths, set by main() before the
    // window is made; FormCreate opens them in order.
    static inline QStringList CommandLineFiles;
    // Opens FileName in a tab of its own, which becomes current. Without
    // Later, a file that is gone or of another type is passed over (a drop, a
    // stale list) and a failed read is said at once; with Later, every
    // failure is added to it, to be said once the window is up (the command line).
    void OpenImageFile(const QString &FileName, std::vector<EImageFileError> *Later = nullptr);
    // Dropped files: local files only, opened in the order given.
    void FilesDropped(const QStringList &FileNames);
    // The Delete key and the editor's single keys (VXMain_Keys.cpp); true
    // when the key was used. The caller passes only keys that reach the
    // window outside text fields and dialogs.
    bool FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
    // Where the texts and the help come from, one "what: path" line each
    // (for the install check: VEXLO_QUIT_AFTER_FIRST_PAINT=report).
    QString InstalledFilesReport() const;
    // The program's name and version: the title without a document, the
    // printed page's header, Qt's display name (main.cpp).
    static inline const QString ProgramTitle = QStringLiteral("Vexlo 1.0");
    QString HelpRoot; // the help folder, beside the program (tests point it elsewhere)

    // The print command's preview while it runs, and the scale, grid and
    // header chosen last.
    TPreviewDialog *PreviewDialog1 = nullptr;
    TImagePageOptions PrintOptions;

    // Actions by name (NewAction1 ...), and the effect actions in menu order
    // (eighteen, the custom filter last).
    QAction *Action(const QString &Name) const;
    std::vector<QAction *> EffectActions() const;
    // A control, menu or panel of the window by its object name (PixelBox,
    // ToolSB3, Effects1 ...); null when there is none.
    template <class T> T *Part(const QString &Name) const { return findChild<T *>(Name); }

protected:
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;

private:
    // The enabled and visible states of UpdateControls without its repaints,
    // for steps that have repainted what they changed themselves.
    void UpdateCommands();
    // Asks about every changed document; false keeps the window open.
    bool FormCloseQuery();

    // ---- State shared by every command ----
    bool TabDragging = false;     // left button down on the tab strip
    int TabDragIndex = -1;        // tab under that press, negative outside tabs
    bool StatusMouseDown = false; // left button down on the grid view
    QPoint StatusDownPoint;       // screen position of that press
    int Tag = -1;                 // tool active before the colour picker, -1 for none

    // ---- Handlers of this window (VXMain.cpp) ----
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void LockAction1Execute();
    void ExitAction1Execute();
    void XTabCtrl1MouseDown(TMouseButton Button, int X, int Y);
    void XTabCtrl1MouseMove(int X, int Y);
    void XTabCtrl1MouseUp(int X, int Y);
    void XTabCtrl1DragDrop(int X, int Y);
    void XTabCtrl1ChangingTab(int NewIndex, bool &CanChange);
    void XTabCtrl1ChangeTab();
    void ClipboardChanged();
    // VXMain_Tabs.cpp
    void ConnectTabCommands();
    void SwitchTab(int Step);
    // The window title and the tabs: each document's name, "*" when changed.
    void ShowDocumentTitles();
    void XTabCtrl1DrawTab(TRect Rect, int Index);
    bool TabCloseButtonDown(int X, int Y);

    // ---- VXMain_Print.cpp ----
    void PrintAction1Execute();
    // Builds the page of the current image for the preview's printer.
    void PreviewDialog1Change(QObject *Sender);
    std::unique_ptr<TBitmap> PrintBmp; // a picture with transparency over white, while printed

    // ---- VXMain_View.cpp ----
    void StatusBar1DrawPanel(TStatusBar *StatusBar, int Panel, TRect Rect);
    // The text of status panel 0 to 4 (empty when the panel is cleared).
    QString StatusPanelText(int Panel) const;
    // Widens the status panels where the current language's texts need more
    // than their 100 pixels.
    void FitStatusPanels();
    // The application-wide hook; returns true when the event was used up.
    bool ApplicationEvents1Message(QObject *Receiver, QEvent *Event);
    // Scrolls the image view by a wheel's angle delta (120 per notch = 120 pixels).
    void ScrollByWheel(int Delta);
    // VXMain_Navigate.cpp: cell size NewSize (1..50) keeping the point of the
    // image under the global position Global where it is on the screen.
    void ZoomAt(int NewSize, QPoint Global);
    // Ctrl+wheel or a pinch over the image view; true when Event was used.
    bool ZoomEvent(QObject *Receiver, QEvent *Event);
    // Space held, and a drag with the middle button (or the left one while
    // Space is held) over the image view; true when Event was used.
    bool PanEvent(QObject *Receiver, QEvent *Event);
    bool InImageView(QPoint Global) const;
    // The largest cell size at which the whole of D's picture fits the view.
    int FitSize(const TImageData &D) const;
    // Gives a picture just opened or made its fitting cell size; before the
    // window is laid out, once it is (FitPending).
    void FitOnOpen(TImageData &D);
    void FitPending();
    std::vector<TImageData *> FFitPending;
    void FitAction1Execute();
    void ActualPixelsAction1Execute();
    int FZoomDelta = 0;             // wheel turned with Ctrl, not yet a step
    double FZoomScale = 1.0;        // pinch, not yet a step
    bool FSpaceHeld = false;        // Space arms the left button for panning
    std::optional<QPoint> FPanFrom; // the last global point of a pan
    Qt::MouseButton FPanButton = Qt::NoButton;
    void GridAction1Execute();
    void ZoomInAction1Execute();
    void ZoomOutAction1Execute();
    void SettingsAction1Execute();

    // ---- VXMain_File.cpp ----
    void NewAction1Execute();
    void OpenAction1Execute();
    void SaveAction1Execute();
    void SaveAsAction1Execute();
    void SaveAllAction1Execute();
    void CloseAction1Execute();
    void CloseAllAction1Execute();
    // Fills the recent-files menu of the open button as it drops down.
    void PopupMenu1Popup();
    void HistoryItemClick(QAction *Item);
    // Asks whether the changed document of tab Index is to be saved; false
    // means the caller stops (Cancel, or a save that did not happen).
    bool QuerySave(int Index);
    // Saves the document of tab Index to its file, or through the save-as
    // steps when it has none; SaveDocumentAs always asks for a name.
    void SaveDocument(int Index);
    void SaveDocumentAs(int Index);
    // What a save wrote: nothing (cancelled or failed), every page, or only
    // the current page of several (a file type of one picture).
    enum class TWritten
    {
        Nothing,
        Whole,
        OnePage
    };
    TWritten WriteDocument(int Index, const QString &FileName);
    // Removes tab Index and frees its document; selects the tab now at Index
    // (or the new last one).
    void CloseDocument(int Index);
    int SaveFilterIndex = 1; // the save dialog's last filter, 1 ... 7
    QString LastFileFolder;  // where the last file dialog was left

    // ---- VXMain_Undo.cpp ----
    void UndoAction1Execute();
    void RedoAction1Execute();

    // ---- VXMain_Tools.cpp ----
    // Shared click handler of the twelve tool buttons.
    void ToolSB1Click(QToolButton *Sender);
    void UpdateToolStyles();
    void ToolsPanelResize();
    void SelectionModeStyleDraw(TObject *Sender, TRect Rect, int ACol, int ARow);
    void BrushPenStyleDraw(TObject *Sender, TRect Rect, int ACol, int ARow);
    void BrushModeStyleDraw(TObject *Sender, TRect Rect, int ACol, int ARow);
    void PolygonStyleDraw(TObject *Sender, TRect Rect, int ACol, int ARow);
    void GradientStyleDraw(TObject *Sender, TRect Rect, int ACol, int ARow);
    void PixelBoxDownPixel(TObject *Sender, int Col, int Row, TPixelButton Button);
    void PixelBoxMovePixel(TObject *Sender, int Col, int Row, TPixelButton Button);
    void PixelBoxUpPixel(TObject *Sender, int Col, int Row, TPixelButton Button);
    void PixelBoxDrawPixel(TObject *Sender, TRect Rect, int Col, int Row);
    // The option pickers' readers: the selected cell's index (columns * row +
    // column) and the drawing value it stands for.
    static int StyleIndex(const TSelStyle *Style);
    static int PenWidthFromStyle(const TSelStyle *Style); // 1..5
    static void BrushPenFromStyle(const TSelStyle *Style, TBrushStyle &BrushStyle,
                                  TPenStyle &PenStyle);
    static int BrushWidthFromStyle(const TSelStyle *Style); // 3 or 5
    static int CornersFromStyle(const TSelStyle *Style);    // 3..6
    static int GradientFromStyle(const TSelStyle *Style);   // -1 none, 0..7 direction

    // ---- VXMain_Colors.cpp ----
    void PreviewTablePaint();
    void ColorTablePaint(TObject *Sender);
    void ColorTableMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ColorFieldSelect(TObject *Sender, TColor Color, TMouseButton Button);
    void RGBFieldMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void RGBFieldMouseMove(TObject *Sender, TShiftState Shift, int X, int Y);
    void BCWFieldMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void BCWFieldMouseMove(TObject *Sender, TShiftState Shift, int X, int Y);
    void DefaultColorsSpeedClick();
    void SwapColorsSpeedClick();
    void AlphaTrackChange();
    // The transparent colour: a click on its swatch makes it the fore (left)
    // or back (right) colour, in a 24-bit document after converting it to 32
    // bits (one undo step) when the user agrees.
    void TransparentTableMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X,
                                   int Y);
    bool OfferTransparency();
    void SetTransparentColor(bool Fore);
    // A colour chosen for a swatch ends its transparency.
    void ClearTransparentColor(const TPaintTable *Table);
    // The colour-choice rule: BCWField's colour into the fore pair (left) or
    // back pair (right), the gradient colour while Ctrl is held.
    void TakeShadeColor(TMouseButton Button);

    // ---- VXMain_Palette.cpp ----
    void BuildPaletteMenu();
    void ConnectPaletteCommands();
    // The palette field shows the palette of one's own, or the default one.
    void ShowPalette();
    void SetOwnPalette(std::vector<TColor> Colors);
    void LoadPaletteAction1Execute();
    void SavePaletteAction1Execute();
    void PaletteFromImageAction1Execute();
    void DefaultPaletteAction1Execute();
    std::vector<TColor> FOwnPalette; // empty: the default palette
    QAction *LoadPaletteAction1, *SavePaletteAction1, *PaletteFromImageAction1,
        *DefaultPaletteAction1;
    QMenu *Palette1 = nullptr;

    // ---- VXMain_Keys.cpp ----
    // The editor's single keys (tools, colours, pen width, opacity, arrows,
    // Escape) from FormKeyDown; true when the key was used.
    bool EditorKeyDown(int Key, Qt::KeyboardModifiers Shift);
    bool EscapeKeyDown();

    // ---- VXMain_Effects.cpp ----
    // One handler for the built-in effects: applied at once, or through the
    // effect dialog, as the effect table says.
    void EffectActionExecute(const TEffectDef &Effect, QAction *Action);
    void CustomFilterAction1Execute();

    // ---- VXMain_Edit.cpp ----
    void PixelBoxSelect(TObject *Sender, TSelectPixel Select);
    // Composes the floating selection into TmpBmp at the view's selection and
    // repaints what changed; records the undo step on the first change.
    void PixelBoxChangeSelection();
    void CutAction1Execute();
    void CopyAction1Execute();
    void PasteAction1Execute();
    void DeleteAction1Execute();
    void SelectAllAction1Execute();
    void CropAction1Execute();
    void CopyToAction1Execute();
    void PasteFromAction1Execute();
    void NewFromClipboardAction1Execute();
    // The top-left cell of the part of the grid view scrolled into view.
    TPoint FirstVisibleCell() const;

    // ---- VXMain_Picture.cpp ----
    void RotateLeftAction1Execute();
    void RotateRightAction1Execute();
    void RotateFreeAction1Execute();
    void MirrorVertAction1Execute();
    void MirrorHorzAction1Execute();
    void MoveLeftAction1Execute();
    void MoveRightAction1Execute();
    void MoveTopAction1Execute();
    void MoveBottomAction1Execute();
    void ChangeSizeAction1Execute();
    void ChangeColorsAction1Execute();

    // ---- VXMain_Help.cpp ----
    void ContentAction1Execute();
    void InfoAction1Execute();
    void KeysAction1Execute();
    // Opens the help window at the page of a context number in the current
    // language, or says which folder or page is missing.
    void ShowHelp(int Context);
    TAboutDialog *AboutDialog1 = nullptr; // owned by the window
    QPointer<THelpForm> HelpForm1;        // created on first use, owned by the window

    // ---- Controls, by their names ----
    // Top
    QToolBar *ToolBar1 = nullptr;
    QToolButton *OpenTB = nullptr; // the open button with the recent-files drop-down
    QMenu *PopupMenu1 = nullptr;   // recent files
    TXTabCtrl *XTabCtrl1 = nullptr;
    QMenu *PopupMenu2 = nullptr; // the tab strip's menu
    // Left
    QWidget *ToolsPanel = nullptr;
    QButtonGroup *ToolGroup = nullptr;
    QToolButton *ToolSB[12] = {}; // ToolSB1 ... ToolSB12
    QWidget *ToolStylesPanel = nullptr;
    TSelStyle *SelectionModeStyle = nullptr;
    TSelStyle *PenWidthStyle = nullptr;
    TSelStyle *BrushPenStyle = nullptr;
    TSelStyle *BrushModeStyle = nullptr;
    TSelStyle *PolygonStyle = nullptr;
    QFrame *StyleSeparator1 = nullptr;
    QFrame *StyleSeparator2 = nullptr;
    QWidget *ColorPanel = nullptr;
    TCustomControl *ForeColorPanel = nullptr;
    TPaintTable *ForeColorTable = nullptr;
    TCustomControl *BackColorPanel = nullptr;
    TPaintTable *BackColorTable = nullptr;
    QToolButton *DefaultColorsSpeed = nullptr;
    QToolButton *SwapColorsSpeed = nullptr;
    TPaintTable *TransparentTable = nullptr; // the transparent colour's swatch
    TXTrackBar *AlphaTrack = nullptr;
    QToolButton *SmoothSpeed = nullptr;
    TSelColor *ColorField = nullptr;
    TRGBField *RGBField = nullptr;
    TBCWField *BCWField = nullptr;
    QWidget *GradientPanel = nullptr;
    TSelStyle *GradientStyle = nullptr;
    QWidget *PreviewBackPanel = nullptr;
    QWidget *PreviewPanel = nullptr;
    TPaintTable *PreviewTable = nullptr;
    // Rest
    QWidget *BackPanel = nullptr;
    QScrollArea *ScrollBox = nullptr;
    TPixelBox *PixelBox = nullptr;
    // Bottom
    TStatusBar *StatusBar1 = nullptr;

    TFormManager *FormManager1 = nullptr;

    QAction *NewAction1, *NewFromClipboardAction1, *OpenAction1, *SaveAction1, *SaveAsAction1,
        *SaveAllAction1, *CloseAction1, *CloseAllAction1, *LockAction1, *PrintAction1, *ExitAction1;
    QAction *UndoAction1, *RedoAction1, *CutAction1, *CopyAction1, *PasteAction1, *DeleteAction1,
        *SelectAllAction1, *CropAction1, *CopyToAction1, *PasteFromAction1;
    QAction *GridAction1, *ZoomInAction1, *ZoomOutAction1, *FitAction1, *ActualPixelsAction1;
    QAction *RotateLeftAction1, *RotateRightAction1, *RotateFreeAction1, *MirrorVertAction1,
        *MirrorHorzAction1, *MoveLeftAction1, *MoveRightAction1, *MoveTopAction1,
        *MoveBottomAction1, *ChangeColorsAction1, *ChangeSizeAction1;
    // The built-in effects' actions, one per entry of the effect table, in its order.
    std::vector<QAction *> FilterActions;
    QAction *CustomFilterAction1;
    QAction *SettingsAction1, *ContentAction1, *KeysAction1, *InfoAction1;
    QMenu *File1, *Edit1, *View1, *Picture1, *Effects1, *Extras1, *Help1;

    // Connects Handler to Action's trigger and marks the action as working;
    // UpdateControls enables only connected actions.
    void Connect(QAction *Action, void (TMainForm::*Handler)());
    bool IsConnected(const QAction *Action) const;

    // VXMain_Form.cpp
    void BuildActions();
    void BuildMenus();
    void BuildToolBar();
    void BuildToolsPanel(QWidget *Parent);
    void BuildColorPanel(QWidget *Parent);
    void BuildColorFields();
    void BuildCentre(QWidget *Parent);
    void BuildFormManager();
    // VXMain_Texts.cpp: tool tips and accessible names of the controls
    // without a caption, in the current language.
    void ApplyOwnTexts();
    QAction *MakeAction(const QString &Name, int ResID, const QString &Caption,
                        const QString &Icon = QString(), const QKeySequence &Shortcut = {});
    // One Connect... routine per menu file.
    void ConnectMainCommands();
    void ConnectViewCommands();
    void ConnectUndoCommands();
    void ConnectTools();
    void ConnectColorPanel();
    void ConnectFileCommands();
    void ConnectEditCommands();
    void ConnectPictureCommands();
    void ConnectEffectCommands();
    void ConnectPrintCommands();
    void ConnectHelpCommands();

    // VXMain_Undo.cpp
    void UndoStep();
    void RedoStep();
    // Sizes the grid view and the preview to the image and repaints them.
    void ShowOrgBmpSize();

    // VXMain_Edit.cpp
    // Floats Bmp as a pasted selection at the first visible cell and composes it.
    void PasteSelection(std::unique_ptr<TBitmap> Bmp);
    // The floating selection's pixels stretched to the view's selection.
    std::unique_ptr<TBitmap> SelectionBitmap() const;
    void DrawRubberBand();

    // VXMain_Picture.cpp
    // Replaces SelBmp by Transform's result and recomposes the selection at
    // the new size.
    void TransformSelection(std::unique_ptr<TBitmap> (*Transform)(const TBitmap &));
    void MoveSelection(int DX, int DY);
    // The edit protocol around a transform of the whole image.
    void TransformImage(std::unique_ptr<TBitmap> (*Transform)(const TBitmap &));
    // A quarter turn, mirror or shift of the selection when one floats under the
    // selection tool, of the image otherwise.
    void TransformCommand(std::unique_ptr<TBitmap> (*Transform)(const TBitmap &));

    // Sets enabled only when the action has a handler.
    void Enable(QAction *Action, bool Condition);
    void SelectTool(int Tool);

    // ---- VXMain_Tools.cpp: what the tools ask of the window ----
    TImageData &StrokeDocument() override;
    void DrawToolShape(int X1, int Y1, int X2, int Y2, bool RoundPen,
                       bool WholeImageGradient) override;
    void FillToolArea(int Col, int Row) override;
    TPoint ToolTextExtent() override;
    bool RoundBrush() const override;
    void ApplyToolAlpha() override;
    void RepaintCells(int Left, int Top, int Right, int Bottom) override;
    void RepaintImage() override;
    void PickColor(int Col, int Row, TPixelButton Button) override;
    // The document a stroke was pressed on and its tool; null between strokes
    // and after a command replaced the image during the stroke.
    TImageData *StrokeImage = nullptr;
    int StrokeTool = -1;
    TStroke FStroke;

    // Ends the stroke in progress, if any: a command took its document away.
    void EndStroke();
    // The strip's tabs become the documents' names, with tab Selected
    // selected, without firing the strip's tab events.
    void ShowTabs(int Selected);

    // ---- VXMain_Icons.cpp ----
    void ConnectIconCommands();
    void IconSizesAction1Execute();
    void SetHotspotAction1Execute();
    void IconPreviewAction1Execute();
    void ApplyIconPreviewTexts(); // its title in the chosen language
    void ExportIconThemeAction1Execute();
    // Shows the current document's pages in the page strip (hidden for one
    // page) and the icon preview, rebuilding them only when the pages changed.
    void SyncPages();
    // Makes page Page of the current document the one edited.
    void SelectPage(int Page);
    // A Set hotspot waiting for its cell takes the pressed one; true when it did.
    bool HotspotDown(int Col, int Row);
    void DrawHotspot();
    // The current page's picture changed: its strip item and preview row repaint.
    void PagePictureChanged();
    // The bitmap of page Page of the current document as shown (the work in
    // progress for the current page); null when there is none.
    const TBitmap *ShownPage(int Page) const;
    QAction *IconSizesAction1 = nullptr, *SetHotspotAction1 = nullptr,
            *IconPreviewAction1 = nullptr, *ExportIconThemeAction1 = nullptr;
    TIconPageStrip *PageStrip = nullptr;
    QPointer<QWidget> IconPreviewForm;   // the preview's window, made on first use
    TIconPreview *IconPreview = nullptr; // inside it
    bool HotspotArmed = false;
    bool CancelHotspot(); // Escape while a hotspot is awaited; false when none is
    std::vector<const TImageData *> FShownPages; // what the strip shows

    // VXMain_Recover.cpp
    void OfferRecovery();
    void RestoreCopy(const QString &OrphanPath);

    TDocumentList FDocuments;
    std::unique_ptr<TSelection> FSelection; // the selection tool's states, on PixelBox
    // After the list, so it goes first: it reads the documents.
    std::unique_ptr<TAutosave> FAutosave;
    std::map<QString, QAction *> FActions;
    QPoint TabDragStart;        // where the armed drag started, strip coordinates
    bool TabDragArmed = false;  // the mouse reached another tab; moving 10 pixels starts the drag
    bool TabDragActive = false; // the drag is on; the release drops the tab
    bool FDestroyed = false;
};

class EImageFileError;
// The message box for a picture that could not be read or written, naming the
// file and the reason.
void ShowFileError(QWidget *Owner, const EImageFileError &E, bool Saving);

// The picture on the clipboard in Format (without one: 32 bits when the
// picture has an alpha channel, else 24), or null when it holds none.
std::unique_ptr<TBitmap> ClipboardBitmap(std::optional<TPixelFormat> Format = {});
// What the copy command puts on the clipboard for Bitmap: the image, and for
// a picture with transparency a 32-bit image and a PNG with its alpha. The
// caller hands it to the clipboard, which takes it over.
class QMimeData;
QMimeData *ClipboardData(const TBitmap &Bitmap);
