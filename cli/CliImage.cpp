/*
 * Loads and saves pictures for the vexlo-cli subcommands, turning file names into formats and
 * failures into TCliFailure or TUsageError. Loading checks the name first, so a folder or an
 * unknown extension fails before any read. Icons and cursors are read whole and only their largest
 * page is kept, and decoder warnings that match signs of damage are reported on stderr without
 * failing. LoadDocumentPicture adds the editor's 4 ... 256 size rule, checked from the header
 * before any pixels are read, and brings other pixel formats to 24 bits. Saving picks the writer
 * by extension; a single picture becomes a one-entry icon or cursor at 32 bits.
 */
#include "cli/CliImage.h"

#include "cli/CliArgs.h"
#include "platform/BitmapAlpha.h"
#include "platform/ImageFiles.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

namespace {

// Marked noreturn so TypeOf needs no return after calling it.
[[noreturn]] void Unsupported(const QString &FileName)
{
    throw TCliFailure(FileName, QStringLiteral("unsupported file extension "
                                               "(use .bmp, .gif, .jpg, .jpeg, .png, .ico or "
                                               ".cur)"));
}

// Turns TImageFileType::None into a failure. Icon names are checked with IsIconName instead, and
// the callers here avoid TypeOf for them.
TImageFileType TypeOf(const QString &FileName)
{
    const TImageFileType Type = ImageFileTypeOf(FileName);
    if (Type == TImageFileType::None) Unsupported(FileName);
    return Type;
}

// The largest picture of an icon (the first of equal ones).
TIconPage &LargestPage(TIconFile &Icon)
{
    // Areas are compared as qint64, so width times height cannot overflow an int.
    return *std::max_element(Icon.Pages.begin(), Icon.Pages.end(),
                             [](const TIconPage &A, const TIconPage &B) {
                                 return qint64(A.Bitmap.Width()) * A.Bitmap.Height() <
                                        qint64(B.Bitmap.Width()) * B.Bitmap.Height();
                             });
}

// The decoders' notes on data they had to skip or guess, as opposed to notes
// on what the program does not use anyway.
bool TellsOfDamage(const QStringList &Warnings)
{
    // Case-insensitive substrings: for example "CRC error" matches both "crc" and "error". "bad "
    // keeps its trailing space, so it matches only where a space follows "bad".
    static const QRegularExpression Damage(
        QStringLiteral("corrupt|crc|premature|extraneous|too much|damaged|invalid|bad |error"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &W : Warnings)
        if (Damage.match(W).hasMatch()) return true;
    return false;
}

} // namespace

// Only fatal and critical messages are printed, with the program's prefix; debug, info and warning
// messages are dropped.
void CliMessageHandler(QtMsgType Type, const QMessageLogContext &, const QString &Message)
{
    if (Type == QtFatalMsg || Type == QtCriticalMsg)
        std::fprintf(stderr, "vexlo-cli: %s\n", FileNameToBytes(Message).constData());
}

bool IsIconName(const QString &FileName)
{
    // The suffix is what follows the last dot, so "a.tar.ICO" gives "ico".
    const QString Ext = QFileInfo(FileName).suffix().toLower();
    return Ext == QLatin1String("ico") || Ext == QLatin1String("cur");
}

void CheckInputName(const QString &FileName)
{
    if (QFileInfo(FileName).isDir()) throw TCliFailure(FileName, QStringLiteral("is a folder"));
    // TypeOf is called only for its throw on an unknown extension.
    if (!IsIconName(FileName)) TypeOf(FileName);
}

TIconFile LoadIcon(const QString &FileName)
{
    // LoadIcon repeats the name checks, so it can be called without CheckInputName.
    if (QFileInfo(FileName).isDir()) throw TCliFailure(FileName, QStringLiteral("is a folder"));
    if (!IsIconName(FileName))
        throw TCliFailure(FileName, QStringLiteral("not an icon name (use .ico or .cur)"));
    TIconFile Icon;
    ReadIconFile(Icon, FileName);
    return Icon;
}

std::unique_ptr<TBitmap> LoadPicture(const QString &FileName)
{
    auto Bitmap = std::make_unique<TBitmap>();
    CheckInputName(FileName);
    if (IsIconName(FileName)) {
        // The largest picture stands for the icon.
        TIconFile Icon = LoadIcon(FileName);
        // Swap takes the page's bitmap before Icon is destroyed on return.
        Bitmap->Swap(LargestPage(Icon).Bitmap);
        return Bitmap;
    }
    QStringList Warnings;
    // Throws EImageFileError, whose message names the file and the reason.
    ReadImageFile(*Bitmap, FileName, TypeOf(FileName), &Warnings);
    if (TellsOfDamage(Warnings))
        std::fprintf(stderr,
                     "vexlo-cli: %s: warning: the file holds damaged data; what could "
                     "be read was used\n",
                     FileNameToBytes(FileName).constData());
    return Bitmap;
}

TImageHeader LoadPictureHeader(const QString &FileName)
{
    CheckInputName(FileName);
    if (IsIconName(FileName)) {
        // Icons are small: the whole file tells it.
        TIconFile Icon = LoadIcon(FileName);
        const TBitmap &B = LargestPage(Icon).Bitmap;
        // Icons are always reported as 32 bits with true, whatever the format of the page.
        return {B.Width(), B.Height(), 32, true};
    }
    return ReadImageFileHeader(FileName, TypeOf(FileName));
}

std::unique_ptr<TBitmap> LoadDocumentPicture(const QString &FileName, bool CheckSize)
{
    // The size comes from the header, so a picture that cannot be edited
    // costs no memory for its pixels.
    if (CheckSize) {
        const TImageHeader H = LoadPictureHeader(FileName);
        // For example 300 x 200 fails here, while 4 x 4 and 256 x 256 pass.
        if (H.Width < 4 || H.Width > 256 || H.Height < 4 || H.Height > 256)
            throw TCliFailure(FileName,
                              QStringLiteral("the picture is %1 x %2 pixels; "
                                             "only 4 ... 256 pixels per side can be edited")
                                  .arg(H.Width)
                                  .arg(H.Height));
    }
    // With CheckSize the file is opened twice: once for the header, then once for the whole
    // picture.
    std::unique_ptr<TBitmap> Bitmap = LoadPicture(FileName);
    // 24- and 32-bit pictures are kept as they are; every other format becomes 24 bits.
    if (Bitmap->PixelFormat() != pf24bit && Bitmap->PixelFormat() != pf32bit)
        Bitmap->SetPixelFormat(pf24bit);
    return Bitmap;
}

void CheckOutputName(const QString &FileName)
{
    // A usage error rather than a file failure, because the name comes from the command line and
    // is refused before any work.
    if (ImageFileTypeOf(FileName) == TImageFileType::None && !IsIconName(FileName))
        throw TUsageError(QStringLiteral("\"%1\" names no picture type to write "
                                         "(use .bmp, .gif, .jpg, .jpeg, .png, .ico or .cur)")
                              .arg(FileName));
}

TIconPage IconPage(const TBitmap &Bitmap)
{
    TIconPage Page;
    Page.Bitmap.Assign(Bitmap);
    // A 32-bit picture keeps its alpha; any other format is widened to 32 bits and passed through
    // MakeOpaque.
    if (Page.Bitmap.PixelFormat() != pf32bit) {
        Page.Bitmap.SetPixelFormat(pf32bit);
        MakeOpaque(Page.Bitmap);
    }
    return Page;
}

void SavePicture(const TBitmap &Bitmap, const QString &FileName)
{
    if (IsIconName(FileName)) {
        // A picture of its own makes an icon (or cursor) of one entry.
        TIconFile Icon;
        Icon.Kind = IconKindOf(FileName);
        Icon.Pages.push_back(IconPage(Bitmap));
        WriteIconFile(Icon, FileName);
        return;
    }
    WriteImageFile(Bitmap, FileName, TypeOf(FileName));
}

TIconKind IconKindOf(const QString &FileName)
{
    // The comparison ignores letter case; every suffix other than "cur" gives an icon.
    return QFileInfo(FileName).suffix().toLower() == QLatin1String("cur") ? TIconKind::Cursor
                                                                          : TIconKind::Icon;
}
