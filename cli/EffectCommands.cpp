// Subcommands for whole pictures: info, convert, the effects, the custom
// filter, the transforms and the pixel format.
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliImage.h"

#include "raster/VXCustomFilter.h"
#include "raster/VXFilter.h"
#include "raster/VXTransform.h"
#include "raster/VXVignette.h"

#include <cstdio>
#include <functional>

namespace {

using TResult = std::unique_ptr<TBitmap>;

// Loads IN, checks OUT's name first so nothing is done for a name that cannot be
// written, applies Fn and saves. A null result leaves the picture unchanged.
int Process(const QString &In, const QString &Out, const std::function<TResult(TBitmap &)> &Fn)
{
    CheckOutputName(Out);
    std::unique_ptr<TBitmap> Picture = LoadDocumentPicture(In);
    TResult Result = Fn(*Picture);
    SavePicture(Result ? *Result : *Picture, Out);
    return 0;
}

using TOperation = std::function<TResult(const TBitmap &)>;

struct TEffect
{
    const char *Name;
    int ArgCount;
    // Checks the arguments (usage errors) and gives the operation on a picture.
    std::function<TOperation(const QStringList &)> Prepare;
};

long double Float(const QString &Text, const char *What, long double Min, long double Max)
{
    return ParseFloat(Text, QLatin1String(What), Min, Max);
}

int Int(const QString &Text, const char *What, int Min, int Max)
{
    return ParseInt(Text, QLatin1String(What), Min, Max);
}

TColor Color(const QString &Text)
{
    return ParseColor(Text, QStringLiteral("RRGGBB"));
}

// An effect without arguments.
template <TResult (*Fn)(const TBitmap &)> TEffect Plain(const char *Name)
{
    return {Name, 0, [](const QStringList &) -> TOperation { return Fn; }};
}

const std::vector<TEffect> &Effects()
{
    static const std::vector<TEffect> List = {
        Plain<MeanFilter>("mean"),
        Plain<GaussianFilter>("gaussian"),
        Plain<SharpeningFilter>("sharpening"),
        Plain<EmbossingFilter>("embossing"),
        Plain<EdgeDetectionFilter>("edge-detection"),
        {"brightness", 1,
         [](const QStringList &A) -> TOperation {
             const long double Gamma = Float(A[0], "GAMMA", 0, 2);
             return [=](const TBitmap &B) { return BrighteningDarkeningFilter(B, Gamma); };
         }},
        {"contrast", 1,
         [](const QStringList &A) -> TOperation {
             const long double Factor = Float(A[0], "FACTOR", 0, 2);
             return [=](const TBitmap &B) { return ContrastFilter(B, Factor); };
         }},
        {"block", 1,
         [](const QStringList &A) -> TOperation {
             const int Size = Int(A[0], "SIZE", 1, 5);
             return [=](const TBitmap &B) { return BlockFilter(B, Size); };
         }},
        {"saturation", 1,
         [](const QStringList &A) -> TOperation {
             const long double Factor = Float(A[0], "FACTOR", -100, 100);
             return [=](const TBitmap &B) { return ColorSaturationFilter(B, Factor); };
         }},
        Plain<InvertFilter>("invert"),
        Plain<GrayscaleFilter>("grayscale"),
        Plain<MonochromeFilter>("monochrome"),
        {"split-blur", 1,
         [](const QStringList &A) -> TOperation {
             const int Distance = Int(A[0], "DISTANCE", 0, 256);
             return [=](const TBitmap &B) { return SplitBlurFilter(B, Distance); };
         }},
        {"color-noise", 1,
         [](const QStringList &A) -> TOperation {
             const int Amount = Int(A[0], "AMOUNT", 0, 255);
             return [=](const TBitmap &B) { return ColorNoiseFilter(B, Amount); };
         }},
        {"colorize", 1,
         [](const QStringList &A) -> TOperation {
             const TColor C = Color(A[0]);
             return [=](const TBitmap &B) { return ColorizeFilter(B, C); };
         }},
        Plain<DisabledFilter>("disabled"),
        {"vignette", 2,
         [](const QStringList &A) -> TOperation {
             const TColor C = Color(A[0]);
             const int Width = Int(A[1], "WIDTH", 1, 100);
             return [=](const TBitmap &B) { return VignetteFilter(B, C, Width); };
         }},
    };
    return List;
}

} // namespace

int RunInfo(const QStringList &Args)
{
    TCliArgs A(Args);
    A.RequireCount(1, 1);
    // The header tells all of it: no pixel is decoded.
    const TImageHeader H = LoadPictureHeader(A.At(0));
    std::printf("%dx%d %dbpp\n", H.Width, H.Height, H.Bits);
    return 0;
}

int RunConvert(const QStringList &Args)
{
    TCliArgs A(Args);
    A.RequireCount(2, 2);
    CheckOutputName(A.At(1));
    const std::unique_ptr<TBitmap> Picture = LoadDocumentPicture(A.At(0), false);
    SavePicture(*Picture, A.At(1));
    return 0;
}

int RunEffect(const QStringList &Args)
{
    TCliArgs A(Args, {{"--seed", true}});
    A.RequireCount(3, 5);
    QStringList Names;
    for (const TEffect &E : Effects())
        Names << QLatin1String(E.Name);
    const TEffect &Effect = Effects()[size_t(ParseName(A.At(0), QStringLiteral("effect"), Names))];
    A.RequireCount(3 + Effect.ArgCount, 3 + Effect.ArgCount);
    const TOperation Operation = Effect.Prepare(A.Positional().mid(1, Effect.ArgCount));
    if (std::optional<QString> Seed = A.Value("--seed")) {
        if (QLatin1String(Effect.Name) != QLatin1String("color-noise"))
            throw TUsageError(QStringLiteral("--seed applies to color-noise only"));
        bool Ok = false;
        const qulonglong N = Seed->toULongLong(&Ok);
        if (!Ok)
            throw TUsageError(QStringLiteral("--seed: \"%1\" is not a whole number").arg(*Seed));
        SeedColorNoise(N);
    }
    return Process(A.FromEnd(1), A.FromEnd(0), Operation);
}

int RunCustomFilter(const QStringList &Args)
{
    TCliArgs A(Args);
    A.RequireCount(3, 3);
    CheckOutputName(A.At(2));
    // The same reader the editor uses; an unreadable file names itself.
    const TFilterSettings Settings = ReadFilterFile(A.At(0));
    return Process(A.At(1), A.At(2), [&](TBitmap &B) {
        return ApplyCustomFilter(B, Settings.Filter, Settings.Scale, Settings.Offset);
    });
}

int RunTransform(const QStringList &Args)
{
    TCliArgs A(Args);
    A.RequireCount(3, 3);
    static const QStringList Ops = {"rotate-left", "rotate-right", "mirror-vert", "mirror-horz",
                                    "move-left",   "move-right",   "move-up",     "move-down"};
    const int Op = ParseName(A.At(0), QStringLiteral("operation"), Ops);
    return Process(A.At(1), A.At(2), [Op](TBitmap &B) -> TResult {
        switch (Op) {
        case 0:
            return RotateQuarter(B, -1);
        case 1:
            return RotateQuarter(B, 1);
        case 2:
            return MirrorImage(B, false, true);
        case 3:
            return MirrorImage(B, true, false);
        case 4:
            return ShiftImage(B, -1, true);
        case 5:
            return ShiftImage(B, 1, true);
        case 6:
            return ShiftImage(B, -1, false);
        default:
            return ShiftImage(B, 1, false);
        }
    });
}

int RunRotate(const QStringList &Args)
{
    TCliArgs A(Args, {{"--smooth", false}});
    A.RequireCount(3, 3);
    const long double Angle = Float(A.At(0), "ANGLE", -360, 360);
    const bool Smooth = A.Flag("--smooth");
    return Process(A.At(1), A.At(2), [&](TBitmap &B) {
        const int CX = B.Width() / 2, CY = B.Height() / 2;
        return Smooth ? RotateAngleSmooth(B, CX, CY, Angle) : RotateAngle(B, CX, CY, Angle);
    });
}

int RunResize(const QStringList &Args)
{
    TCliArgs A(Args);
    A.RequireCount(6, 6);
    const int W = ParseInt(A.At(0), QStringLiteral("W"), 4, 256);
    const int H = ParseInt(A.At(1), QStringLiteral("H"), 4, 256);
    QStringList Anchors;
    for (const char *Name : AnchorNames)
        Anchors << QLatin1String(Name);
    bool IsIndex = false;
    int Anchor = A.At(2).toInt(&IsIndex);
    if (!IsIndex)
        Anchor = ParseName(A.At(2), QStringLiteral("anchor"), Anchors);
    else if (Anchor < 0 || Anchor > 8)
        throw TUsageError(QStringLiteral("anchor: %1 is outside 0 ... 8").arg(A.At(2)));
    const TColor Color = ParseColor(A.At(3), QStringLiteral("RRGGBB"));
    return Process(A.At(4), A.At(5), [&](TBitmap &B) -> TResult {
        ResizeCanvas(B, W, H, Color, Anchor);
        return nullptr;
    });
}

int RunDepth(const QStringList &Args)
{
    TCliArgs A(Args);
    A.RequireCount(3, 3);
    static const QStringList Depths = {"24", "32"};
    const int Depth = ParseName(A.At(0), QStringLiteral("depth"), Depths);
    return Process(A.At(1), A.At(2), [Depth](TBitmap &B) -> TResult {
        B.SetPixelFormat(Depth == 0 ? pf24bit : pf32bit);
        return nullptr;
    });
}
