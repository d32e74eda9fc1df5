// Selection, clipboard and region commands: the rubber band, the floating
// selection's composition, cut, copy, paste, delete, select all, crop, copy
// to and paste from files, new image from the clipboard and the Delete key.
#include "app/VXMain.h"

#include "controls/PaintTable.h"
#include "controls/SelCtrls.h"
#include "controls/StatusBar.h"
#include "controls/XTabCtrl.h"
#include "controls/XTrackBar.h"
#include "dialogs/VXTrimImage.h"
#include "document/VXClasses.h"
#include "document/VXUtils.h"
#include "framework/ResourceManager.h"
#include "framework/ShellUtils.h"
#include "raster/VXGraphics.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>
#include <cstring>

namespace {

// The window sees the Delete key before its controls, except where the key
// edits text: a spin edit, a combo box or an edit field keeps it, and a
// dialog's keys never reach the window.
bool IsTextField(const QWidget *W)
{
    return W != nullptr && (qobject_cast<const QLineEdit *>(W) != nullptr ||
                            qobject_cast<const QAbstractSpinBox *>(W) != nullptr ||
                            qobject_cast<const QComboBox *>(W) != nullptr ||
                            qobject_cast<const QTextEdit *>(W) != nullptr ||
                            qobject_cast<const QPlainTextEdit *>(W) != nullptr);
}

class TDeleteKeyFilter : public QObject
{
public:
    explicit TDeleteKeyFilter(TMainForm *Form) : QObject(Form), FForm(Form) {}

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::KeyPress) return false;
        auto *Key = static_cast<QKeyEvent *>(Event);
        if (Key->key() != Qt::Key_Delete) return false;
        auto *W = qobject_cast<QWidget *>(Watched);
        if (W == nullptr || W->window() != FForm) return false;
        if (QApplication::activeModalWidget() != nullptr) return false;
        if (IsTextField(W) || IsTextField(QApplication::focusWidget())) return false;
        return FForm->FormKeyDown(Key->key(), Key->modifiers());
    }

private:
    TMainForm *FForm;
};

const char *const OpenFilter =
    "Alle (*.bmp *.gif *.jpg *.jpeg *.png);;Bitmaps (*.bmp);;GIF-Bild (*.gif);;"
    "JPEG-Grafikdatei (*.jpg);;JPEG-Grafikdatei (*.jpeg);;Portable Network Graphics (*.png)";
const char *const SaveFilters[] = {"Bitmaps (*.bmp)", "GIF-Bild (*.gif)",
                                   "JPEG-Grafikdatei (*.jpg)", "JPEG-Grafikdatei (*.jpeg)",
                                   "Portable Network Graphics (*.png)"};
const char *const SaveExts[] = {".bmp", ".gif", ".jpg", ".jpeg", ".png"};

void FillCells(TBitmap &Bmp, const TRect &Cells, TColor Color)
{
    TCanvas &C = *Bmp.Canvas();
    C.Brush = TBrush();
    C.Brush.Color = Color;
    C.FillRect({Cells.Left, Cells.Top, Cells.Right + 1, Cells.Bottom + 1});
}

// Copies the W x H block of Src at (SX, SY) to Dst at (DX, DY), cut to both
// bitmaps: row by row for the 24- and 32-bit formats they share, else
// through the canvas.
void CopyBlock(const TBitmap &Src, int SX, int SY, TBitmap &Dst, int DX, int DY, int W, int H)
{
    const TPixelFormat F = Src.PixelFormat();
    if (F != Dst.PixelFormat() || (F != pf24bit && F != pf32bit)) {
        TBitmap Part(W, H, F);
        Part.SetPalette(Src.Palette());
        Part.Canvas()->Draw(-SX, -SY, Src);
        Dst.Canvas()->Draw(DX, DY, Part);
        return;
    }
    const int N = F == pf32bit ? 4 : 3;
    // Cut the block where either bitmap ends.
    const int L = std::max({0, -SX, -DX}), T = std::max({0, -SY, -DY});
    const int R = std::min({W, Src.Width() - SX, Dst.Width() - DX});
    const int B = std::min({H, Src.Height() - SY, Dst.Height() - DY});
    if (L >= R || T >= B) return;
    for (int y = T; y < B; ++y)
        std::memcpy(Dst.ScanLine(DY + y) + size_t(DX + L) * N,
                    Src.ScanLine(SY + y) + size_t(SX + L) * N, size_t(R - L) * N);
}

// A picture larger than an image may be goes through the trim dialog before
// it becomes a selection or a document; false when the user cancels.
bool TrimOversized(QWidget *Owner, TBitmap &Bmp)
{
    if (Bmp.Width() <= 256 && Bmp.Height() <= 256) return true;
    return TrimImage(Owner, Bmp);
}

} // namespace

void TMainForm::ConnectEditCommands()
{
    connect(PixelBox, &TPixelBox::OnSelect, this, &TMainForm::PixelBoxSelect);
    connect(PixelBox, &TPixelBox::OnMoveSelection, this, &TMainForm::PixelBoxChangeSelection);
    connect(PixelBox, &TPixelBox::OnStretchSelection, this, &TMainForm::PixelBoxChangeSelection);
    connect(PixelBox, &TPixelBox::OnPaint, this, &TMainForm::DrawRubberBand);
    Connect(CutAction1, &TMainForm::CutAction1Execute);
    Connect(CopyAction1, &TMainForm::CopyAction1Execute);
    Connect(PasteAction1, &TMainForm::PasteAction1Execute);
    Connect(DeleteAction1, &TMainForm::DeleteAction1Execute);
    Connect(SelectAllAction1, &TMainForm::SelectAllAction1Execute);
    Connect(CropAction1, &TMainForm::CropAction1Execute);
    Connect(CopyToAction1, &TMainForm::CopyToAction1Execute);
    Connect(PasteFromAction1, &TMainForm::PasteFromAction1Execute);
    Connect(NewFromClipboardAction1, &TMainForm::NewFromClipboardAction1Execute);
    qApp->installEventFilter(new TDeleteKeyFilter(this));
}

// ---- The rubber band ----

// The focus rectangle of UpdateRect, drawn at the end of every paint of the
// grid view while the band is out; each paint repaints what lies under its
// clip first, so inverting once there shows it.
void TMainForm::DrawRubberBand()
{
    TCanvas *C = PixelBox->Canvas();
    if (!FocusRectShown || C == nullptr) return;
    const TRect &U = UpdateRect;
    const int s = PixelBox->PixelSize();
    if (PixelBox->PixelGrid()) {
        const int p = s + 1;
        C->DrawFocusRect({p * U.Left, p * U.Top, (U.Right + 1) * p + 1, (U.Bottom + 1) * p + 1});
    } else {
        C->DrawFocusRect({s * U.Left, s * U.Top, (U.Right + 1) * s, (U.Bottom + 1) * s});
    }
}

namespace {

// Repaints the cells the focus rectangle of R runs over: its four sides.
void RepaintFrame(TPixelBox *Box, const TRect &R)
{
    Box->Update(R.Left - 1, R.Top - 1, R.Right + 1, R.Top, false);
    Box->Update(R.Left - 1, R.Bottom, R.Right + 1, R.Bottom + 1, false);
    Box->Update(R.Left - 1, R.Top, R.Left, R.Bottom, false);
    Box->Update(R.Right, R.Top, R.Right + 1, R.Bottom, false);
}

} // namespace

void TMainForm::PixelBoxSelect(TObject *, TSelectPixel Select)
{
    TImageData *D = CurrentImage;
    if (D == nullptr) return;
    switch (Select) {
    case spStart:
        DropSelection(false);
        UpdateRect = PixelBox->Selection();
        FocusRectShown = true;
        RepaintFrame(PixelBox, UpdateRect);
        break;
    case spChange: {
        const TRect Old = UpdateRect;
        UpdateRect = PixelBox->Selection();
        RepaintFrame(PixelBox, Old);
        RepaintFrame(PixelBox, UpdateRect);
        break;
    }
    case spEnd: {
        // The band goes with the grid view's own repaint after this event.
        FocusRectShown = false;
        const TRect S = PixelBox->Selection();
        const TBitmap &Org = *D->OrgBmp;
        // Where the band reaches past the image, the selection holds the back
        // colour, the same colour that fills the place it leaves.
        auto Sel = std::make_unique<TBitmap>(S.Right - S.Left + 1, S.Bottom - S.Top + 1,
                                             Org.PixelFormat());
        FillCells(*Sel, {0, 0, Sel->Width() - 1, Sel->Height() - 1}, BackColorTable->Color());
        Sel->Canvas()->Draw(-S.Left, -S.Top, Org);
        D->SelBmp = std::move(Sel);
        LiftSelection();
        break;
    }
    }
}

void TMainForm::LiftSelection()
{
    TImageData *D = CurrentImage;
    D->SelRect = PixelBox->Selection();
    D->SelColor = BackColorTable->Color();
    D->SelMode = StyleIndex(SelectionModeStyle);
    D->SelClear = true;
    UpdateRect = PixelBox->Selection();
    D->HasSelected = true;
    D->HasSelectionChanged = false;
    CopyBitmap(*D->CpyBmp, *D->OrgBmp);
    CopyBitmap(*D->TmpBmp, *D->OrgBmp);
    UpdateControls();
}

// ---- Composition ----

void TMainForm::PixelBoxChangeSelection()
{
    TImageData *D = CurrentImage;
    if (D == nullptr || !D->HasSelected || D->SelBmp == nullptr) return;
    // The first change of a floating selection opens its edit; the drop commits it.
    if (!D->HasSelectionChanged) D->BeginEdit();
    D->HasSelectionChanged = true;
    D->MarkChanged();
    TBitmap &Tmp = *D->TmpBmp;
    CopyBitmap(Tmp, *D->OrgBmp);
    if (D->SelClear && (D->SelMode == 0 || D->SelMode == 1))
        FillCells(Tmp, D->SelRect, D->SelColor);

    const TRect V = PixelBox->Selection();
    const int W = V.Right - V.Left + 1, H = V.Bottom - V.Top + 1;
    const TPixelFormat Format = D->SelBmp->PixelFormat();
    // Unstretched, the selection's own pixels serve as they are.
    std::unique_ptr<TBitmap> Stretched;
    if (W != D->SelBmp->Width() || H != D->SelBmp->Height()) {
        Stretched = std::make_unique<TBitmap>(W, H, Format);
        Stretched->Canvas()->StretchDraw({0, 0, W, H}, *D->SelBmp);
    }
    const TBitmap &S = Stretched ? *Stretched : *D->SelBmp;
    TBitmap Under(W, H, Format);
    CopyBlock(Tmp, V.Left, V.Top, Under, 0, 0, W, H);
    if (D->SelMode == 1 || D->SelMode == 3)
        DrawTransparent(*Under.Canvas(), 0, 0, S, D->SelColor);
    else
        CopyBlock(S, 0, 0, Under, 0, 0, W, H);
    const int Alpha = AlphaTrack->Position();
    if (Alpha >= 255)
        CopyBlock(Under, 0, 0, Tmp, V.Left, V.Top, W, H);
    else
        BlendBitmapAt(Under, Tmp, V.Left, V.Top, Alpha / 255.0L);
    D->ShowWork();

    const TRect U{std::min(UpdateRect.Left, V.Left) - 1, std::min(UpdateRect.Top, V.Top) - 1,
                  std::max(UpdateRect.Right, V.Right) + 1,
                  std::max(UpdateRect.Bottom, V.Bottom) + 1};
    PixelBox->Update(U.Left, U.Top, U.Right, U.Bottom, true);
    PreviewTable->update(QRect(QPoint(U.Left, U.Top), QPoint(U.Right, U.Bottom)));
    CopyBitmap(*D->CpyBmp, Tmp);
    UpdateRect = V;
    // The changed cells are painted already; a full repaint at every step of
    // a drag would only paint the same cells again.
    UpdateCommands();
    StatusBar1->update();
}

// The edit the first composition of the selection opened commits here; a
// selection never changed leaves the image as it is.
void TMainForm::DropSelection(bool ClearViewSelection)
{
    TImageData *D = CurrentImage;
    if (D == nullptr || !D->HasSelected) return;
    if (D->HasSelectionChanged) D->CommitEdit();
    if (ClearViewSelection) PixelBox->SetSelection({-1, -1, -1, -1});
    PreviewTable->update();
    D->HasSelected = false;
    D->HasSelectionChanged = false;
}

// ---- Clipboard and region commands ----

std::unique_ptr<TBitmap> TMainForm::SelectionBitmap() const
{
    const TImageData *D = CurrentImage;
    const TRect V = PixelBox->Selection();
    auto B = std::make_unique<TBitmap>(V.Right - V.Left + 1, V.Bottom - V.Top + 1,
                                       D->SelBmp->PixelFormat());
    B->SetPalette(D->SelBmp->Palette());
    B->Canvas()->StretchDraw({0, 0, B->Width(), B->Height()}, *D->SelBmp);
    return B;
}

std::unique_ptr<TBitmap> TMainForm::ClipboardBitmap(std::optional<TPixelFormat> Wanted)
{
    const QMimeData *Data = QGuiApplication::clipboard()->mimeData();
    if (Data == nullptr || !Data->hasImage()) return nullptr;
    const QImage Image = qvariant_cast<QImage>(Data->imageData());
    if (Image.isNull()) return nullptr;
    // The stored colours are taken as they are, also under transparent
    // pixels; the image's own format decides whether a fourth byte is kept.
    const QImage Src = Image.convertToFormat(QImage::Format_ARGB32);
    const TPixelFormat Format = Wanted.value_or(Image.hasAlphaChannel() ? pf32bit : pf24bit);
    const bool Wide = Format == pf32bit;
    auto B = std::make_unique<TBitmap>(Src.width(), Src.height(), Wide ? pf32bit : pf24bit);
    const int N = Wide ? 4 : 3;
    for (int Y = 0; Y < Src.height(); ++Y) {
        const auto *S = reinterpret_cast<const QRgb *>(Src.constScanLine(Y));
        uint8_t *L = B->ScanLine(Y);
        for (int X = 0; X < Src.width(); ++X) {
            L[N * X] = uint8_t(qBlue(S[X]));
            L[N * X + 1] = uint8_t(qGreen(S[X]));
            L[N * X + 2] = uint8_t(qRed(S[X]));
            if (Wide) L[N * X + 3] = uint8_t(qAlpha(S[X]));
        }
    }
    if (B->PixelFormat() != Format) B->SetPixelFormat(Format);
    return B;
}

void TMainForm::CopyAction1Execute()
{
    if (CurrentImage == nullptr || !CurrentImage->HasSelected) return;
    QGuiApplication::clipboard()->setImage(SelectionBitmap()->ToImage());
}

void TMainForm::DeleteAction1Execute()
{
    TImageData *D = CurrentImage;
    if (D == nullptr || !D->HasSelected) return;
    if (!D->HasSelectionChanged) D->BeginEdit();
    D->HasSelectionChanged = true;
    CopyBitmap(*D->TmpBmp, *D->OrgBmp);
    if (D->SelClear && (D->SelMode == 0 || D->SelMode == 1))
        FillCells(*D->TmpBmp, D->SelRect, D->SelColor);
    DropSelection(true);
    UpdateControls();
}

void TMainForm::CutAction1Execute()
{
    CopyAction1Execute();
    DeleteAction1Execute();
}

TPoint TMainForm::FirstVisibleCell() const
{
    const int Pitch = PixelBox->PixelGrid() ? PixelBox->PixelSize() + 1 : PixelBox->PixelSize();
    auto First = [Pitch](int Offset) { return Offset / Pitch + (Offset % Pitch != 0 ? 1 : 0); };
    return {First(-PixelBox->x()), First(-PixelBox->y())};
}

void TMainForm::PasteSelection(std::unique_ptr<TBitmap> Bmp)
{
    TImageData *D = CurrentImage;
    if (Bmp->PixelFormat() != D->OrgBmp->PixelFormat())
        Bmp->SetPixelFormat(D->OrgBmp->PixelFormat());
    const TPoint P = FirstVisibleCell();
    const TRect R{P.X, P.Y, P.X + Bmp->Width() - 1, P.Y + Bmp->Height() - 1};
    D->SelBmp = std::move(Bmp);
    PixelBox->SetSelection(R);
    D->SelRect = R;
    D->SelColor = BackColorTable->Color();
    D->SelMode = StyleIndex(SelectionModeStyle) + 2;
    D->SelClear = true;
    UpdateRect = R;
    D->HasSelected = true;
    D->HasSelectionChanged = false;
    CopyBitmap(*D->CpyBmp, *D->OrgBmp);
    PixelBoxChangeSelection();
}

void TMainForm::PasteAction1Execute()
{
    if (CurrentImage == nullptr) return;
    DropSelection(true);
    std::unique_ptr<TBitmap> Bmp = ClipboardBitmap(CurrentImage->OrgBmp->PixelFormat());
    if (Bmp == nullptr || !TrimOversized(this, *Bmp)) return;
    PasteSelection(std::move(Bmp));
}

void TMainForm::PasteFromAction1Execute()
{
    if (CurrentImage == nullptr) return;
    DropSelection(true);
    QFileDialog Dialog(this, GetResTitleDef(20040, "Einfügen aus..."), LastFileFolder);
    Dialog.setObjectName("OpenPictureDialog1");
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    Dialog.setFileMode(QFileDialog::ExistingFile);
    Dialog.setNameFilter(QString::fromUtf8(OpenFilter));
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return;
    LastFileFolder = Dialog.directory().absolutePath();
    const QString FileName = Dialog.selectedFiles().front();
    auto Bmp = std::make_unique<TBitmap>();
    try {
        // Another extension gives no picture, and nothing is pasted.
        if (!LoadImageFile(*Bmp, FileName)) return;
    } catch (const std::bad_alloc &) {
        ShowFileError(this, EImageFileError(false, FileName, QStringLiteral("not enough memory")),
                      false);
        return;
    } catch (const EImageFileError &E) {
        ShowFileError(this, E, false);
        return;
    }
    if (CurrentImage == nullptr || !TrimOversized(this, *Bmp)) return;
    PasteSelection(std::move(Bmp));
}

void TMainForm::SelectAllAction1Execute()
{
    TImageData *D = CurrentImage;
    if (D == nullptr) return;
    DropSelection(true);
    const TBitmap &Org = *D->OrgBmp;
    PixelBox->SetSelection({0, 0, Org.Width() - 1, Org.Height() - 1});
    auto Sel = std::make_unique<TBitmap>();
    CopyBitmap(*Sel, Org);
    D->SelBmp = std::move(Sel);
    LiftSelection();
}

void TMainForm::CropAction1Execute()
{
    TImageData *D = CurrentImage;
    if (D == nullptr || !D->HasSelected) return;
    std::unique_ptr<TBitmap> B = SelectionBitmap();
    // A selection stretched past the largest image size is trimmed first.
    if (!TrimOversized(this, *B)) return;
    DropSelection(true);
    EditImage([&B](TBitmap &Work) {
        Work.Assign(*B);
        return true;
    });
}

void TMainForm::CopyToAction1Execute()
{
    TImageData *D = CurrentImage;
    if (D == nullptr || !D->HasSelected) return;
    QFileDialog Dialog(this, GetResTitleDef(20039, "Kopieren nach..."), LastFileFolder);
    Dialog.setObjectName("SavePictureDialog1");
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList Filters;
    for (const char *F : SaveFilters)
        Filters << QString::fromUtf8(F);
    Dialog.setNameFilters(Filters);
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return;
    LastFileFolder = Dialog.directory().absolutePath();
    const int Index = std::max(0, int(Filters.indexOf(Dialog.selectedNameFilter())));
    const QString Target =
        ReplaceFileExt(Dialog.selectedFiles().front(), QString::fromLatin1(SaveExts[Index]));
    try {
        SaveImageFile(*SelectionBitmap(), Target);
    } catch (const EImageFileError &E) {
        ShowFileError(this, E, true);
    }
}

void TMainForm::NewFromClipboardAction1Execute()
{
    std::unique_ptr<TBitmap> Bmp = ClipboardBitmap();
    if (Bmp == nullptr || !TrimOversized(this, *Bmp)) return;
    auto Data = std::make_unique<TImageData>(QString(), *Bmp);
    Bmp.reset();
    // The closed dialog's area repaints before the new tab appears.
    QApplication::processEvents();
    AddDocument(NewUntitledName(FDocuments.Names(), GetResStringDef(20161, "Unbenannt")),
                std::move(Data));
}

// ---- The Delete key ----

bool TMainForm::FormKeyDown(int Key, Qt::KeyboardModifiers)
{
    TImageData *D = CurrentImage;
    if (Key != Qt::Key_Delete || D == nullptr) return false;
    // A locked document is not changed, whichever way; neither is one while
    // a mouse button is down on it (a stroke or a drag goes on undisturbed).
    if (LockAction1->isChecked()) return true;
    if (StatusMouseDown || QGuiApplication::mouseButtons() != Qt::NoButton) return true;
    if (PixelBox->CanSelect() && D->HasSelected) {
        DeleteAction1Execute();
        return true;
    }
    EditImage([this](TBitmap &Work) {
        FillCells(Work, {0, 0, Work.Width() - 1, Work.Height() - 1}, BackColorTable->Color());
        return true;
    });
    return true;
}
