#include "cli/CliImage.h"

#include "cli/CliArgs.h"
#include "platform/ImageFiles.h"

std::unique_ptr<TBitmap> LoadPicture(const QString &FileName)
{
    const TImageFileType Type = ImageFileTypeOf(FileName);
    if (Type == TImageFileType::None)
        throw TCliFailure(FileName, QStringLiteral("unsupported file extension "
                                                   "(use .bmp, .gif, .jpg, .jpeg or .png)"));
    auto Bitmap = std::make_unique<TBitmap>();
    // Throws EImageFileError, whose message names the file and the reason.
    ReadImageFile(*Bitmap, FileName, Type);
    return Bitmap;
}

std::unique_ptr<TBitmap> LoadDocumentPicture(const QString &FileName, bool CheckSize)
{
    std::unique_ptr<TBitmap> Bitmap = LoadPicture(FileName);
    if (Bitmap->PixelFormat() != pf24bit && Bitmap->PixelFormat() != pf32bit)
        Bitmap->SetPixelFormat(pf24bit);
    if (CheckSize && (Bitmap->Width() < 4 || Bitmap->Width() > 256 || Bitmap->Height() < 4 ||
                      Bitmap->Height() > 256))
        throw TCliFailure(FileName, QStringLiteral("the picture is %1 x %2 pixels; "
                                                   "only 4 ... 256 pixels per side can be edited")
                                        .arg(Bitmap->Width())
                                        .arg(Bitmap->Height()));
    return Bitmap;
}

void CheckOutputName(const QString &FileName)
{
    if (ImageFileTypeOf(FileName) == TImageFileType::None)
        throw TCliFailure(FileName, QStringLiteral("unsupported file extension "
                                                   "(use .bmp, .gif, .jpg, .jpeg or .png)"));
}

void SavePicture(const TBitmap &Bitmap, const QString &FileName)
{
    CheckOutputName(FileName);
    WriteImageFile(Bitmap, FileName, ImageFileTypeOf(FileName));
}
