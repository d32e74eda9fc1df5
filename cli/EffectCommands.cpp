// Subcommands for whole pictures: info, convert, the effects, the custom
// filter, the transforms and the pixel format.
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliImage.h"

#include "platform/BitmapAlpha.h"

#include "raster/VXCustomFilter.h"
#include "raster/VXEffects.h"
#include "raster/VXFilter.h"
#include "raster/VXTransform.h"

#include <QDir>
#include <QFileInfo>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <new>
#include <sys/stat.h>

namespace {

using TResult = std::unique_ptr<TBitmap>;

// What a subcommand does to each file.
struct TStep
{
    TStep(std::function<TResult(TBitmap &)> F, bool Check = true)
        : Fn(std::move(F)), CheckSize(Check)
    {
    }
    // A null result leaves the picture unchanged; no function converts only.
    std::function<TResult(TBitmap &)> Fn;
    // The editable sizes only (every command but convert).
    bool CheckSize = true;
    // Run before each file, so that every file of a batch starts alike.
    std::function<void()> Prepare;
};

// Checks the names first so nothing is done for a name that cannot be
// written, loads IN, applies the step and saves.
void Process(const QString &In, const QString &Out, const TStep &Step)
{
    CheckInputName(In);
    CheckOutputName(Out);
    std::unique_ptr<TBitmap> Picture = LoadDocumentPicture(In, Step.CheckSize);
    if (Step.Prepare) Step.Prepare();
    TResult Result = Step.Fn ? Step.Fn(*Picture) : nullptr;
    SavePicture(Result ? *Result : *Picture, Out);
}

// The options of the batch form.
const std::vector<TCliOption> BatchOptions = {{"--out-dir", true}, {"--format", true}};

std::vector<TCliOption> WithBatch(std::vector<TCliOption> Options)
{
    Options.insert(Options.end(), BatchOptions.begin(), BatchOptions.end());
    return Options;
}

// The path a file name stands for, with links resolved where it exists.
QString RealPath(const QString &FileName)
{
    const QFileInfo Info(FileName);
    const QString Canonical = Info.canonicalFilePath();
    return Canonical.isEmpty() ? QDir::cleanPath(Info.absoluteFilePath()) : Canonical;
}

// The output folder of a batch with the folders above it, as mkdir -p makes them.
void MakeFolder(const QString &Dir)
{
    std::error_code Error;
    std::filesystem::create_directories(std::filesystem::path(FileNameToBytes(Dir).toStdString()),
                                        Error);
    if (Error)
        throw TCliFailure(Dir, QStringLiteral("the folder could not be made: %1")
                                   .arg(QString::fromStdString(Error.message())));
}

// --out-dir DIR IN...: every input into DIR under its own name (with --format,
// its extension changed). All names are checked before any work; then each
// file is done on its own, a failure reported on one line, and a summary ends
// the run.
int RunBatch(const QString &Dir, const std::optional<QString> &Format, const QStringList &Inputs,
             const TStep &Step)
{
    if (Format) ParseName(*Format, QStringLiteral("--format"), {"png", "bmp", "gif", "jpg", "ico"});
    struct stat DirInfo = {};
    const bool DirExists = stat(FileNameToBytes(Dir).constData(), &DirInfo) == 0;
    if (DirExists && !S_ISDIR(DirInfo.st_mode))
        throw TCliFailure(Dir, QStringLiteral("not a folder"));
    std::map<QString, QString> InputOf; // real path of each input
    for (const QString &In : Inputs)
        InputOf.emplace(RealPath(In), In);
    QStringList Outputs;
    std::map<QString, QString> OutputOf; // real path of each output -> its input
    for (const QString &In : Inputs) {
        QString Name = QFileInfo(In).fileName();
        if (Format) {
            const int Dot = Name.lastIndexOf('.');
            Name = (Dot > 0 ? Name.left(Dot) : Name) + '.' + *Format;
        }
        const QString Out = QDir(Dir).filePath(Name);
        const QString Real = RealPath(Out);
        if (auto It = InputOf.find(Real); It != InputOf.end())
            throw TUsageError(
                QStringLiteral("\"%1\" would overwrite the input \"%2\"").arg(Out, It->second));
        if (auto [It, New] = OutputOf.emplace(Real, In); !New)
            throw TUsageError(QStringLiteral("\"%1\" and \"%2\" would both be written to \"%3\"")
                                  .arg(It->second, In, Out));
        Outputs << Out;
    }
    if (!DirExists) MakeFolder(Dir);
    int Failed = 0;
    for (int I = 0; I < Inputs.size(); ++I) {
        try {
            Process(Inputs[I], Outputs[I], Step);
        } catch (const std::bad_alloc &) {
            std::fprintf(stderr, "vexlo-cli: %s: out of memory\n",
                         FileNameToBytes(Inputs[I]).constData());
            ++Failed;
        } catch (const std::exception &E) {
            // The image files' errors and TCliFailure name the file and the reason.
            std::fprintf(stderr, "vexlo-cli: %s\n", E.what());
            ++Failed;
        }
    }
    std::printf("%lld of %lld %s written to %s", static_cast<long long>(Inputs.size() - Failed),
                static_cast<long long>(Inputs.size()), Inputs.size() == 1 ? "file" : "files",
                FileNameToBytes(Dir).constData());
    if (Failed) std::printf("; %d failed", Failed);
    std::printf("\n");
    return Failed ? 1 : 0;
}

// The files of a run after Lead other positional arguments: IN OUT, or with
// --out-dir, one or more IN.
int ProcessFiles(const TCliArgs &A, int Lead, const TStep &Step)
{
    const std::optional<QString> Dir = A.Value("--out-dir");
    if (!Dir) {
        if (A.Value("--format")) throw TUsageError(QStringLiteral("--format goes with --out-dir"));
        A.RequireCount(Lead + 2, Lead + 2);
        Process(A.At(Lead), A.At(Lead + 1), Step);
        return 0;
    }
    A.RequireCount(Lead + 1, INT_MAX);
    return RunBatch(*Dir, A.Value("--format"), A.Positional().mid(Lead), Step);
}

long double Float(const QString &Text, const char *What, long double Min, long double Max)
{
    return ParseFloat(Text, QLatin1String(What), Min, Max);
}

// The arguments of Effect from the command line: the colour first, then the
// number as the dialog shows it, or with Raw the routine's own argument.
TEffectArgs EffectArgs(const TEffectDef &Effect, const QStringList &A, bool Raw)
{
    TEffectArgs Args;
    int I = 0;
    if (Effect.Color != TEffectColor::None)
        Args.Color = ParseColor(A[I++], QStringLiteral("RRGGBB"));
    if (const TEffectNumber *N = Effect.Number) {
        const QString What = QLatin1String(N->Name);
        if (!Raw)
            Args.Number = N->Argument(ParseInt(A[I], What, N->Min, N->Max));
        else if (N->WholeArgument)
            Args.Number = ParseInt(A[I], What, int(N->ArgMin), int(N->ArgMax));
        else
            Args.Number = ParseFloat(A[I], What, N->ArgMin, N->ArgMax);
    }
    return Args;
}

// One step of transform: the operation of index Op in its list.
TResult Transform(const TBitmap &B, int Op)
{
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
}

} // namespace

QString EffectList()
{
    QString List;
    for (const TEffectDef &E : Effects()) {
        QStringList Args;
        if (E.Color != TEffectColor::None) Args << QStringLiteral("RRGGBB");
        if (E.Number) Args << QLatin1String(E.Number->Name);
        List += QStringLiteral("  %1").arg(QLatin1String(E.Name), -16);
        if (Args.isEmpty()) {
            List += QLatin1String("no arguments\n");
            continue;
        }
        List += Args.join(' ') + ": ";
        if (E.Color == TEffectColor::Chosen) List += QLatin1String("the colour");
        if (E.Color == TEffectColor::BackColor) List += QLatin1String("the colour; ");
        if (E.Number) {
            List += QLatin1String(E.Number->Meaning);
            if (E.Number->ArgMeaning)
                List += QStringLiteral("\n  %1with --raw: %2")
                            .arg(QString(), -16)
                            .arg(QLatin1String(E.Number->ArgMeaning));
        }
        List += '\n';
    }
    return List;
}

int RunInfo(const QStringList &Args)
{
    TCliArgs A(Args);
    A.RequireCount(1, 1);
    if (IsIconName(A.At(0))) {
        // One line for each picture of an icon, in the file's order.
        for (const TIconPage &Page : LoadIcon(A.At(0)).Pages)
            std::printf("%dx%d %dbpp%s%s\n", Page.Bitmap.Width(), Page.Bitmap.Height(), Page.Bits,
                        HasTransparency(Page.Bitmap) ? " alpha" : "", Page.Png ? " png" : "");
        return 0;
    }
    // The header tells all of it, unless the file can hold transparency:
    // then only the pixels tell whether some are not opaque.
    TImageHeader H = LoadPictureHeader(A.At(0));
    bool Alpha = false;
    if (H.MayHaveAlpha) {
        const std::unique_ptr<TBitmap> Picture = LoadPicture(A.At(0));
        Alpha = HasTransparency(*Picture);
        if (Alpha) H.Bits = 32;
    }
    std::printf("%dx%d %dbpp%s\n", H.Width, H.Height, H.Bits, Alpha ? " alpha" : "");
    return 0;
}

int RunConvert(const QStringList &Args)
{
    TCliArgs A(Args, BatchOptions);
    return ProcessFiles(A, 0, TStep(nullptr, false));
}

int RunEffect(const QStringList &Args)
{
    TCliArgs A(Args, WithBatch({{"--seed", true}, {"--raw", false}}));
    QStringList Names;
    for (const TEffectDef &E : Effects())
        Names << QLatin1String(E.Name);
    const TEffectDef &Effect =
        Effects()[size_t(ParseName(A.At(0), QStringLiteral("effect"), Names))];
    const int ArgCount = Effect.ArgCount();
    const bool Raw = A.Flag("--raw");
    if (Raw && Effect.Number == nullptr)
        throw TUsageError(QStringLiteral("--raw applies to effects that take a number"));
    A.RequireCount(1 + ArgCount, INT_MAX);
    const TEffectArgs EArgs = EffectArgs(Effect, A.Positional().mid(1, ArgCount), Raw);
    TStep Step([&Effect, EArgs](TBitmap &B) {
        return ApplyKeepingAlpha(B, [&](const TBitmap &S) { return Effect.Apply(S, EArgs); });
    });
    if (std::optional<QString> Seed = A.Value("--seed")) {
        if (QLatin1String(Effect.Name) != QLatin1String("color-noise"))
            throw TUsageError(QStringLiteral("--seed applies to color-noise only"));
        bool Ok = false;
        const qulonglong N = Seed->toULongLong(&Ok);
        if (!Ok)
            throw TUsageError(QStringLiteral("--seed: \"%1\" is not a whole number").arg(*Seed));
        Step.Prepare = [N] { SeedColorNoise(N); };
    }
    return ProcessFiles(A, 1 + ArgCount, Step);
}

int RunCustomFilter(const QStringList &Args)
{
    TCliArgs A(Args, BatchOptions);
    A.RequireCount(2, INT_MAX);
    // A single OUT is checked before the filter file is read, so nothing is
    // read for a name that cannot be written.
    if (!A.Value("--out-dir") && A.Count() == 3) CheckOutputName(A.At(2));
    // The same reader the editor uses; an unreadable file names itself.
    const TFilterSettings Settings = ReadFilterFile(A.At(0));
    return ProcessFiles(A, 1, {[&](TBitmap &B) {
                            return ApplyKeepingAlpha(B, [&](const TBitmap &S) {
                                return ApplyCustomFilter(S, Settings.Filter, Settings.Scale,
                                                         Settings.Offset);
                            });
                        }});
}

int RunTransform(const QStringList &Args)
{
    TCliArgs A(Args, BatchOptions);
    static const QStringList Ops = {"rotate-left", "rotate-right", "mirror-vert", "mirror-horz",
                                    "move-left",   "move-right",   "move-up",     "move-down"};
    const int Op = ParseName(A.At(0), QStringLiteral("operation"), Ops);
    return ProcessFiles(A, 1, {[Op](TBitmap &Picture) {
                            return MoveWithAlpha(
                                Picture, [Op](const TBitmap &B, bool) { return Transform(B, Op); });
                        }});
}

int RunRotate(const QStringList &Args)
{
    TCliArgs A(Args, WithBatch({{"--smooth", false}}));
    const long double Angle = Float(A.At(0), "ANGLE", -360, 360);
    const bool Smooth = A.Flag("--smooth");
    return ProcessFiles(A, 1, {[=](TBitmap &Picture) {
                            return MoveWithAlpha(
                                Picture,
                                [=](const TBitmap &B, bool) {
                                    const int CX = B.Width() / 2, CY = B.Height() / 2;
                                    return Smooth ? RotateAngleSmooth(B, CX, CY, Angle)
                                                  : RotateAngle(B, CX, CY, Angle);
                                },
                                Smooth);
                        }});
}

int RunResize(const QStringList &Args)
{
    TCliArgs A(Args, BatchOptions);
    A.RequireCount(4, INT_MAX);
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
    return ProcessFiles(A, 4, {[=](TBitmap &Picture) {
                            // New pixels are opaque: white in the alpha's pass.
                            return MoveWithAlpha(Picture, [=](const TBitmap &B, bool ForAlpha) {
                                auto Result = std::make_unique<TBitmap>();
                                Result->Assign(B);
                                ResizeCanvas(*Result, W, H, ForAlpha ? clWhite : Color, Anchor);
                                return Result;
                            });
                        }});
}

int RunDepth(const QStringList &Args)
{
    TCliArgs A(Args, BatchOptions);
    static const QStringList Depths = {"24", "32"};
    const int Depth = ParseName(A.At(0), QStringLiteral("depth"), Depths);
    return ProcessFiles(A, 1, {[Depth](TBitmap &B) -> TResult {
                            // 24 bits: the picture over white; 32 bits: opaque.
                            if (Depth == 0) return OverColor(B, clWhite);
                            if (B.PixelFormat() != pf32bit) {
                                B.SetPixelFormat(pf32bit);
                                MakeOpaque(B);
                            }
                            return nullptr;
                        }});
}
