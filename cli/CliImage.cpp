#include "cli/CliImage.h"

#include "cli/CliArgs.h"
#include "platform/ImageFiles.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

namespace {

[[noreturn]] void Unsupported(const QString &FileName)
{
    throw TCliFailure(FileName, QStringLiteral("unsupported file extension "
                                               "(use .bmp, .gif, .jpg, .jpeg or .png)"));
}

TImageFileType TypeOf(const QString &FileName)
{
    const TImageFileType Type = ImageFileTypeOf(FileName);
    if (Type == TImageFileType::None) Unsupported(FileName);
    return Type;
}

// The decoders' notes on data they had to skip or guess, as opposed to notes
// on what the program does not use anyway.
bool TellsOfDamage(const QStringList &Warnings)
{
    static const QRegularExpression Damage(
        QStringLiteral("corrupt|crc|premature|extraneous|too much|damaged|invalid|bad |error"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &W : Warnings)
        if (Damage.match(W).hasMatch()) return true;
    return false;
}

} // namespace

void CliMessageHandler(QtMsgType Type, const QMessageLogContext &, const QString &Message)
{
    if (Type == QtFatalMsg || Type == QtCriticalMsg)
        std::fprintf(stderr, "vexlo-cli: %s\n", FileNameToBytes(Message).constData());
}

void CheckInputName(const QString &FileName)
{
    if (QFileInfo(FileName).isDir()) throw TCliFailure(FileName, QStringLiteral("is a folder"));
    TypeOf(FileName);
}

std::unique_ptr<TBitmap> LoadPicture(const QString &FileName)
{
    auto Bitmap = std::make_unique<TBitmap>();
    CheckInputName(FileName);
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
    return ReadImageFileHeader(FileName, TypeOf(FileName));
}

std::unique_ptr<TBitmap> LoadDocumentPicture(const QString &FileName, bool CheckSize)
{
    // The size comes from the header, so a picture that cannot be edited
    // costs no memory for its pixels.
    if (CheckSize) {
        const TImageHeader H = LoadPictureHeader(FileName);
        if (H.Width < 4 || H.Width > 256 || H.Height < 4 || H.Height > 256)
            throw TCliFailure(FileName,
                              QStringLiteral("the picture is %1 x %2 pixels; "
                                             "only 4 ... 256 pixels per side can be edited")
                                  .arg(H.Width)
                                  .arg(H.Height));
    }
    std::unique_ptr<TBitmap> Bitmap = LoadPicture(FileName);
    if (Bitmap->PixelFormat() != pf24bit && Bitmap->PixelFormat() != pf32bit)
        Bitmap->SetPixelFormat(pf24bit);
    return Bitmap;
}

void CheckOutputName(const QString &FileName)
{
    if (ImageFileTypeOf(FileName) == TImageFileType::None)
        throw TUsageError(QStringLiteral("\"%1\" names no picture type to write "
                                         "(use .bmp, .gif, .jpg, .jpeg or .png)")
                              .arg(FileName));
}

void SavePicture(const TBitmap &Bitmap, const QString &FileName)
{
    WriteImageFile(Bitmap, FileName, TypeOf(FileName));
}
