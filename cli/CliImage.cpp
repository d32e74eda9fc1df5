#include "cli/CliImage.h"

#include "cli/CliArgs.h"
#include "platform/ImageFiles.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#ifdef VEXLO_CLI_LEAN
#include "cli/Handover.h"
#else
#include "document/VXUtils.h"
#endif

namespace {

[[noreturn]] void Unsupported(const QString &FileName)
{
    throw TCliFailure(FileName, QStringLiteral("unsupported file extension "
                                               "(use .bmp, .gif, .jpg, .jpeg or .png)"));
}

#ifdef VEXLO_CLI_LEAN
// The small program reads and writes BMP files only; any other format goes to
// the full program, before anything has been printed or written.
void CheckName(const QString &FileName)
{
    const TImageFileType Type = ImageFileTypeOf(FileName);
    if (Type == TImageFileType::None) Unsupported(FileName);
    if (Type != TImageFileType::Bmp) HandOverToFullProgram();
}

void Load(TBitmap &Bitmap, const QString &FileName)
{
    CheckName(FileName);
    ReadBmpFile(Bitmap, FileName);
}

void Save(const TBitmap &Bitmap, const QString &FileName)
{
    WriteBmpFile(Bitmap, FileName);
}

TImageHeader Header(const QString &FileName)
{
    CheckName(FileName);
    return ReadBmpFileHeader(FileName);
}
#else
void CheckName(const QString &FileName)
{
    if (ImageFileTypeOf(FileName) == TImageFileType::None) Unsupported(FileName);
}

void Load(TBitmap &Bitmap, const QString &FileName)
{
    if (!LoadImageFile(Bitmap, FileName)) Unsupported(FileName);
}

void Save(const TBitmap &Bitmap, const QString &FileName)
{
    if (!SaveImageFile(Bitmap, FileName)) Unsupported(FileName);
}

TImageHeader Header(const QString &FileName)
{
    CheckName(FileName);
    return ReadImageFileHeader(FileName, ImageFileTypeOf(FileName));
}
#endif

} // namespace

namespace {

// Set by CliMessageHandler while a picture is read and the decoder reports damage.
bool Reading = false;
bool Damaged = false;

// libpng prints its errors straight to the standard error stream, past Qt's
// message handler. The failure is reported in our own words, so the stream
// points at /dev/null while a picture is decoded.
class TQuietStandardError
{
public:
    TQuietStandardError()
    {
        std::fflush(stderr);
        FSaved = dup(STDERR_FILENO);
        const int Null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (Null >= 0) {
            dup2(Null, STDERR_FILENO);
            close(Null);
        }
    }
    ~TQuietStandardError()
    {
        std::fflush(stderr);
        if (FSaved >= 0) {
            dup2(FSaved, STDERR_FILENO);
            close(FSaved);
        }
    }
    TQuietStandardError(const TQuietStandardError &) = delete;
    TQuietStandardError &operator=(const TQuietStandardError &) = delete;

private:
    int FSaved;
};

} // namespace

void CliMessageHandler(QtMsgType Type, const QMessageLogContext &, const QString &Message)
{
    if (Type == QtFatalMsg || Type == QtCriticalMsg) {
        std::fprintf(stderr, "vexlo-cli: %s\n", FileNameToBytes(Message).constData());
        return;
    }
    // The decoders' notes on data they had to skip or guess.
    static const QRegularExpression Damage(
        QStringLiteral("corrupt|crc|premature|extraneous|too much|damaged|invalid|bad |error"),
        QRegularExpression::CaseInsensitiveOption);
    if (Reading && Damage.match(Message).hasMatch()) Damaged = true;
}

void CheckInputName(const QString &FileName)
{
    if (QFileInfo(FileName).isDir()) throw TCliFailure(FileName, QStringLiteral("is a folder"));
    CheckName(FileName);
}

std::unique_ptr<TBitmap> LoadPicture(const QString &FileName)
{
    auto Bitmap = std::make_unique<TBitmap>();
    // The lean program hands other formats over here, with the error stream intact.
    CheckInputName(FileName);
    Reading = true;
    Damaged = false;
    try {
        TQuietStandardError Quiet;
        // Throws EImageFileError, whose message names the file and the reason.
        Load(*Bitmap, FileName);
    } catch (...) {
        Reading = false;
        throw;
    }
    Reading = false;
    if (Damaged)
        std::fprintf(stderr,
                     "vexlo-cli: %s: warning: the file holds damaged data; what could "
                     "be read was used\n",
                     FileNameToBytes(FileName).constData());
    return Bitmap;
}

TImageHeader LoadPictureHeader(const QString &FileName)
{
    CheckInputName(FileName);
    return Header(FileName);
}

std::unique_ptr<TBitmap> LoadDocumentPicture(const QString &FileName, bool CheckSize)
{
    // The size comes from the header, so a picture that cannot be edited
    // costs no memory for its pixels.
    if (CheckSize) {
        const TImageHeader H = Header(FileName);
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
    CheckName(FileName);
}

void ChooseProgram([[maybe_unused]] const QStringList &FileNames)
{
#ifdef VEXLO_CLI_LEAN
    for (const QString &Name : FileNames) {
        const TImageFileType Type = ImageFileTypeOf(Name);
        if (Type != TImageFileType::None && Type != TImageFileType::Bmp) HandOverToFullProgram();
    }
#endif
}

void SavePicture(const TBitmap &Bitmap, const QString &FileName)
{
    CheckName(FileName);
    Save(Bitmap, FileName);
}
