#include "platform/GifWriter.h"

#include "platform/Bitmap.h"

#include <gif_lib.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace {

int AppendToArray(GifFileType *File, const GifByteType *Data, int Length)
{
    static_cast<QByteArray *>(File->UserData)->append(reinterpret_cast<const char *>(Data), Length);
    return Length;
}

[[noreturn]] void Fail(int Error)
{
    const char *Text = GifErrorString(Error);
    throw EImageFormatError(QStringLiteral("GIF encoding failed: %1")
                                .arg(Text ? QString::fromUtf8(Text) : QString::number(Error)));
}

struct TMapDeleter
{
    void operator()(ColorMapObject *M) const { GifFreeMapObject(M); }
};

// Palette and indices: the exact colours when there are at most 256 of them.
bool ExactPalette(const TBitmap &B, std::vector<GifColorType> &Colors,
                  std::vector<GifByteType> &Indices)
{
    std::unordered_map<TColor, int> Seen;
    for (int Y = 0; Y < B.Height(); ++Y)
        for (int X = 0; X < B.Width(); ++X) {
            TColor C = B.GetPixel(X, Y);
            auto [It, Added] = Seen.try_emplace(C, int(Colors.size()));
            if (Added) {
                if (Colors.size() == 256) return false;
                Colors.push_back({GifByteType(GetRValue(C)), GifByteType(GetGValue(C)),
                                  GifByteType(GetBValue(C))});
            }
            Indices[size_t(Y) * B.Width() + X] = GifByteType(It->second);
        }
    return true;
}

void QuantizedPalette(const TBitmap &B, std::vector<GifColorType> &Colors,
                      std::vector<GifByteType> &Indices)
{
    size_t N = size_t(B.Width()) * B.Height();
    std::vector<GifByteType> R(N), G(N), Bl(N);
    for (int Y = 0; Y < B.Height(); ++Y)
        for (int X = 0; X < B.Width(); ++X) {
            TColor C = B.GetPixel(X, Y);
            size_t I = size_t(Y) * B.Width() + X;
            R[I] = GifByteType(GetRValue(C));
            G[I] = GifByteType(GetGValue(C));
            Bl[I] = GifByteType(GetBValue(C));
        }
    int Size = 256;
    Colors.assign(256, GifColorType{});
    if (GifQuantizeBuffer(unsigned(B.Width()), unsigned(B.Height()), &Size, R.data(), G.data(),
                          Bl.data(), Indices.data(), Colors.data()) == GIF_ERROR)
        throw EImageFormatError(QStringLiteral("GIF encoding failed: cannot reduce the colours"));
    Colors.resize(size_t(Size));
}

} // namespace

QByteArray WriteGif(const TBitmap &Bitmap)
{
    if (Bitmap.Empty()) throw EImageFormatError(QStringLiteral("the image is empty"));
    const int W = Bitmap.Width(), H = Bitmap.Height();
    if (W > 65535 || H > 65535)
        throw EImageFormatError(QStringLiteral("the image is too large for a GIF"));
    std::vector<GifColorType> Colors;
    std::vector<GifByteType> Indices(size_t(W) * H);
    if (!ExactPalette(Bitmap, Colors, Indices)) {
        Colors.clear();
        QuantizedPalette(Bitmap, Colors, Indices);
    }
    // giflib wants a power of two of at least two entries.
    int Bits = std::max(1, GifBitSize(int(Colors.size())));
    Colors.resize(size_t(1) << Bits, GifColorType{0, 0, 0});
    std::unique_ptr<ColorMapObject, TMapDeleter> Map(
        GifMakeMapObject(int(Colors.size()), Colors.data()));
    if (!Map) Fail(E_GIF_ERR_NOT_ENOUGH_MEM);

    QByteArray Out;
    int Error = 0;
    GifFileType *File = EGifOpen(&Out, AppendToArray, &Error);
    if (!File) Fail(Error);
    auto Close = [&](bool Throw) {
        int CloseError = 0;
        if (EGifCloseFile(File, &CloseError) == GIF_ERROR && Throw) Fail(CloseError);
    };
    EGifSetGifVersion(File, false);
    if (EGifPutScreenDesc(File, W, H, Bits, 0, Map.get()) == GIF_ERROR ||
        EGifPutImageDesc(File, 0, 0, W, H, false, nullptr) == GIF_ERROR) {
        Error = File->Error;
        Close(false);
        Fail(Error);
    }
    for (int Y = 0; Y < H; ++Y)
        if (EGifPutLine(File, Indices.data() + size_t(Y) * W, W) == GIF_ERROR) {
            Error = File->Error;
            Close(false);
            Fail(Error);
        }
    Close(true);
    return Out;
}
