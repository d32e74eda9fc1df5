// Selection, clipboard and region commands: the rubber band, the floating
// selection's composition, cut, copy, paste, delete, select all, crop, copy
// to and paste from files, new image from the clipboard and the Delete key.
#include "app/VXFileDialogs.h"
#include "app/VXMain.h"
#include "app/VXSelection.h"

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
#include "framework/TextNumbers.h"
#include "platform/BitmapAlpha.h"
#include "raster/VXGraphics.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QBuffer>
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

// The window sees the Delete key and the editor's single keys before its
// controls, except where the key edits text: a spin edit, a combo box or an edit field keeps it,
// and a dialog's keys never reach the window.
bool IsTextField(const QWidget *W)
{
    return W != nullptr && (qobject_cast<const QLineEdit *>(W) != nullptr ||
                            qobject_cast<const QAbstractSpinBox *>(W) != nullptr ||
                            qobject_cast<const QComboBox *>(W) != nullptr ||
                            qobject_cast<const QTextEdit *>(W) != nullptr ||
                            qobject_cast<const QPlainTextEdit *>(W) != nullptr);
}

class TEditorKeyFilter : public QObject
{
public:
    explicit TEditorKeyFilter(TMainForm *Form) : QObject(Form), FForm(Form) {}

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::KeyPress) return false;
        auto *Key = static_cast<QKeyEvent *>(Event);
        auto *W = qobject_cast<QWidget *>(Watched);
        if (W == nullptr || W->window() != FForm) return false;
        if (QApplication::activeModalWidget() != nullptr) return false;
        if (IsTextField(W) || IsTextField(QApplication::focusWidget())) return false;
        return FForm->FormKeyDown(Key->key(), Key->modifiers());
    }

private:
    TMainForm *FForm;
};

const char *const SaveExts[] = {".bmp", ".gif", ".jpg", ".jpeg", ".png"};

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
    qApp->installEventFilter(new TEditorKeyFilter(this));
}

// ---- The selection tool ----

void TMainForm::DrawRubberBand()
{
    if (TCanvas *C = PixelBox->Canvas()) FSelection->DrawBand(*C);
}

void TMainForm::PixelBoxSelect(TObject *, TSelectPixel Select)
{
    TImageData *D = CurrentImage;
    if (D == nullptr) return;
    switch (Select) {
    case spStart:
        DropSelection(false);
        FSelection->StartBand();
        break;
    case spChange:
        FSelection->MoveBand();
        break;
    case spEnd:
        FSelection->EndBand(*D, BackColorTable->Color(), StyleIndex(SelectionModeStyle));
        UpdateControls();
        break;
    }
}

void TMainForm::PixelBoxChangeSelection()
{
    TImageData *D = CurrentImage;
    if (!FSelection->Floats(D) || D->SelBmp == nullptr) return;
    const TRect U = FSelection->Compose(*D, AlphaTrack->Position());
    PreviewTable->update(QRect(QPoint(U.Left, U.Top), QPoint(U.Right, U.Bottom)));
    // The changed cells are painted already; a full repaint at every step of
    // a drag would only paint the same cells again.
    UpdateCommands();
    StatusBar1->update();
}

void TMainForm::DropSelection(bool ClearViewSelection)
{
    TImageData *D = CurrentImage;
    if (!FSelection->Floats(D)) return;
    FSelection->Drop(*D, ClearViewSelection);
    PreviewTable->update();
}

// ---- Clipboard and region commands ----

std::unique_ptr<TBitmap> TMainForm::SelectionBitmap() const
{
    return FSelection->Pixels(*CurrentImage);
}

std::unique_ptr<TBitmap> ClipboardBitmap(std::optional<TPixelFormat> Wanted)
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
    // Without alpha, a picture with transparency goes over white.
    if (Format != pf32bit && Wide && HasTransparency(*B)) B = OverColor(*B, clWhite);
    if (B->PixelFormat() != Format) B->SetPixelFormat(Format);
    if (Format == pf32bit && !Image.hasAlphaChannel()) MakeOpaque(*B);
    return B;
}

QMimeData *ClipboardData(const TBitmap &Bitmap)
{
    auto *Data = new QMimeData;
    if (!HasTransparency(Bitmap)) {
        Data->setImageData(Bitmap.ToImage());
        return Data;
    }
    // Straight alpha in B, G, R, A order is ARGB32's layout. Programs that
    // take PNG get the alpha from it; the image itself is offered as 32 bits.
    const QImage Image = QImage(Bitmap.ScanLine(0), Bitmap.Width(), Bitmap.Height(),
                                Bitmap.BytesPerLine(), QImage::Format_ARGB32)
                             .copy();
    QByteArray Png;
    QBuffer Buffer(&Png);
    Buffer.open(QIODevice::WriteOnly);
    Image.save(&Buffer, "PNG");
    Data->setData(QStringLiteral("image/png"), Png);
    Data->setImageData(Image);
    return Data;
}

void TMainForm::CopyAction1Execute()
{
    if (!FSelection->Floats(CurrentImage)) return;
    QGuiApplication::clipboard()->setMimeData(ClipboardData(*SelectionBitmap()));
}

void TMainForm::DeleteAction1Execute()
{
    TImageData *D = CurrentImage;
    if (!FSelection->Floats(D)) return;
    FSelection->Delete(*D);
    PreviewTable->update();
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
    FSelection->Paste(*CurrentImage, std::move(Bmp), FirstVisibleCell(), BackColorTable->Color(),
                      StyleIndex(SelectionModeStyle));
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
    QFileDialog Dialog(this, GetResTitleDef(txPasteFrom, "Einfügen aus..."), LastFileFolder);
    SetUpFileDialog(Dialog, "OpenPictureDialog1", QFileDialog::AcceptOpen,
                    QFileDialog::ExistingFile, PictureOpenFilters(false));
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
    FSelection->Lift(*D, std::move(Sel), BackColorTable->Color(), StyleIndex(SelectionModeStyle));
    UpdateControls();
}

void TMainForm::CropAction1Execute()
{
    TImageData *D = CurrentImage;
    if (!FSelection->Floats(D)) return;
    std::unique_ptr<TBitmap> B = SelectionBitmap();
    // A selection stretched past the largest image size is trimmed first.
    if (!TrimOversized(this, *B)) return;
    DropSelection(true);
    EditImage([this, &B](TBitmap &Work) {
        Work.Assign(*B);
        CurrentImage->KeepWorkAlpha();
        return true;
    });
}

void TMainForm::CopyToAction1Execute()
{
    TImageData *D = CurrentImage;
    if (!FSelection->Floats(D)) return;
    QFileDialog Dialog(this, GetResTitleDef(txCopyTo, "Kopieren nach..."), LastFileFolder);
    const QStringList Filters = PictureSaveFilters(false);
    SetUpFileDialog(Dialog, "SavePictureDialog1", QFileDialog::AcceptSave, QFileDialog::AnyFile,
                    Filters);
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
    FitOnOpen(*Data);
    AddDocument(NewUntitledName(FDocuments.Names(), GetResStringDef(txUntitled, "Unbenannt")),
                std::move(Data));
}

// ---- The Delete key ----

bool TMainForm::FormKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    TImageData *D = CurrentImage;
    if (Key != Qt::Key_Delete) return EditorKeyDown(Key, Shift);
    if (D == nullptr) return false;
    // A locked document is not changed, whichever way; neither is one while
    // a mouse button is down on it (a stroke or a drag goes on undisturbed).
    if (LockAction1->isChecked()) return true;
    if (StatusMouseDown || QGuiApplication::mouseButtons() != Qt::NoButton) return true;
    if (FSelection->FloatsUnderTool(D)) {
        DeleteAction1Execute();
        return true;
    }
    EditImage([this](TBitmap &Work) {
        const bool Clear = EditorState.BackTransparent && Work.PixelFormat() == pf32bit;
        FillCells(Work, {0, 0, Work.Width() - 1, Work.Height() - 1}, BackColorTable->Color(),
                  Clear ? 0 : 255);
        if (Clear) CurrentImage->KeepWorkAlpha();
        return true;
    });
    return true;
}
