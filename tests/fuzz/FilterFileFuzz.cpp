// libFuzzer target for filter files: the INI reader, the settings it yields,
// the filter run with them and the settings written back. Checked besides
// surviving any input: the matrix is 3 x 3 or 5 x 5 with finite scale and
// offset, the filter gives what the plain formula gives on a 24- and a 32-bit
// picture, and the settings written and read again are the same.
#include "framework/IniFile.h"
#include "raster/VXCustomFilter.h"
#include "raster/VXMath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const char *What)
{
    std::fprintf(stderr, "filter file: %s\n", What);
    std::abort();
}

// A file in memory: each input is handed to the reader by name, as the
// program hands it a file, without a write to disk each time.
QString MemoryFile(const uint8_t *Data, size_t Size)
{
    static const int Fd = memfd_create("vxf", 0);
    if (Fd < 0 || ftruncate(Fd, 0) != 0 || (Size > 0 && pwrite(Fd, Data, Size, 0) != ssize_t(Size)))
        Fail("cannot write the memory file");
    return QStringLiteral("/proc/self/fd/%1").arg(Fd);
}

// A picture with bytes that vary in every channel and every row, wide enough
// for a full vector step and a remainder.
std::unique_ptr<TBitmap> Picture(TPixelFormat Format)
{
    auto B = std::make_unique<TBitmap>(17, 3, Format);
    const int Bpp = Format == pf32bit ? 4 : 3;
    for (int Y = 0; Y < B->Height(); ++Y)
        for (int i = 0; i < B->Width() * Bpp; ++i)
            B->ScanLine(Y)[i] = uint8_t((i * 37 + Y * 101 + (i % 3) * 59) & 0xFF);
    return B;
}

// Each channel is ClampByte(Round(S / Scale + Offset)) over the neighbourhood,
// coordinates clamped into the picture, a scale of 0 counting as 0.1.
bool EqualsFormula(const TBitmap &Src, const TBitmap &Out, const TFilterSettings &S)
{
    const int Bpp = Src.PixelFormat() == pf32bit ? 4 : 3;
    const int H = int(S.Filter.size()) / 2;
    const long double Scale = S.Scale == 0 ? 0.1L : S.Scale;
    for (int Y = 0; Y < Src.Height(); ++Y)
        for (int X = 0; X < Src.Width(); ++X)
            for (int c = 0; c < 3; ++c) {
                long double Sum = 0;
                for (int DY = -H; DY <= H; ++DY)
                    for (int DX = -H; DX <= H; ++DX) {
                        const int SX = std::clamp(X + DX, 0, Src.Width() - 1);
                        const int SY = std::clamp(Y + DY, 0, Src.Height() - 1);
                        Sum += (long double)S.Filter[size_t(DX + H)][size_t(DY + H)] *
                               Src.ScanLine(SY)[SX * Bpp + c];
                    }
                const int R = std::clamp(RoundHalfEven(Sum / Scale + S.Offset), 0, 255);
                if (Out.ScanLine(Y)[X * Bpp + c] != R) return false;
            }
    return true;
}

QString SavedFileName()
{
    // On a memory file system where there is one: each input is written once.
    static QTemporaryDir Dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/vexlo-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/vexlo-fuzz-XXXXXX"));
    if (!Dir.isValid()) Fail("cannot make a temporary folder");
    return Dir.filePath(QStringLiteral("saved.vxf"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    TFilterSettings S;
    try {
        S = ReadFilterFile(MemoryFile(Data, Size));
    } catch (const std::runtime_error &) {
        if (qint64(Size) <= TIniFile::MaxSize) Fail("a file within the size limit was refused");
        return 0;
    }
    const size_t N = S.Filter.size();
    if (N != 3 && N != 5) Fail("the matrix is neither 3 x 3 nor 5 x 5");
    for (const auto &Column : S.Filter)
        if (Column.size() != N) Fail("the matrix is not square");
    if (!std::isfinite(S.Scale) || !std::isfinite(S.Offset)) Fail("scale or offset not finite");

    for (TPixelFormat Format : {pf24bit, pf32bit}) {
        const std::unique_ptr<TBitmap> Picked = Picture(Format);
        const TBitmap &Src = *Picked;
        const std::unique_ptr<TBitmap> Out = ApplyCustomFilter(Src, S.Filter, S.Scale, S.Offset);
        if (!Out || Out->Width() != Src.Width() || Out->Height() != Src.Height() ||
            Out->PixelFormat() != Format)
            Fail("the filter gave no picture or one of another size or format");
        if (!EqualsFormula(Src, *Out, S)) Fail("the filter differs from its formula");
    }

    const QString Saved = SavedFileName();
    QFile::remove(Saved);
    WriteFilterFile(Saved, S);
    const TFilterSettings Back = ReadFilterFile(Saved);
    if (Back.Filter != S.Filter) Fail("the matrix changed on saving");
    // The file keeps doubles, whatever precision the reader works in.
    if (double(Back.Scale) != double(S.Scale) || double(Back.Offset) != double(S.Offset))
        Fail("scale or offset changed on saving");
    return 0;
}
