// icon: icon and cursor files made from pictures, and their pictures taken out.
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliImage.h"

#include "platform/BitmapAlpha.h"
#include "platform/Resample.h"

#include <QDir>
#include <QFileInfo>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

namespace {

// "X,Y": the cursor's hotspot in the input picture.
TPoint ParseHotspot(const QString &Text)
{
    // Splitting on each comma makes "5" or "1,2,3" fail the two-part check; each part is then
    // passed to ParseInt with the range 0 ... 32767.
    const QStringList Parts = Text.split(',');
    if (Parts.size() != 2)
        throw TUsageError(QStringLiteral("--hotspot: \"%1\" is not X,Y").arg(Text));
    return {ParseInt(Parts[0], QStringLiteral("--hotspot X"), 0, 32767),
            ParseInt(Parts[1], QStringLiteral("--hotspot Y"), 0, 32767)};
}

// "16,24,32": the sides of the pictures to make, each 1 ... 256, none twice.
std::vector<int> ParseSizes(const QString &Text)
{
    std::vector<int> Sizes;
    // Each part is parsed with the range 1 ... 256, and a side already in the list throws, so
    // "16,32,16" fails at its third part and the error names 16.
    for (const QString &Part : Text.split(',')) {
        const int Side = ParseInt(Part, QStringLiteral("--sizes"), 1, 256);
        if (std::find(Sizes.begin(), Sizes.end(), Side) != Sizes.end())
            throw TUsageError(QStringLiteral("--sizes: %1 is given twice").arg(Side));
        Sizes.push_back(Side);
    }
    return Sizes;
}

// Picture made Side x Side by smooth resampling; a picture that is not square
// keeps its proportions, centred on transparency. The hotspot goes with it.
TIconPage SizedPage(const TBitmap &Picture, int Side, TPoint Hotspot)
{
    const int W = Picture.Width(), H = Picture.Height();
    // The longer side gets Side and the other is scaled with rounding (+H/2 or +W/2). For example,
    // 300 x 100 at Side 32 gives FitW 32 and FitH (3200+150)/300 = 11. qint64 keeps the product
    // from overflowing, and max(1, ...) keeps a very thin picture at least one pixel wide.
    const int FitW = W >= H ? Side : std::max(1, int((qint64(W) * Side + H / 2) / H));
    const int FitH = H >= W ? Side : std::max(1, int((qint64(H) * Side + W / 2) / W));
    std::unique_ptr<TBitmap> Fitted = ResampleSmooth(Picture, FitW, FitH);
    TIconPage Page;
    Page.Bitmap.SetPixelFormat(pf32bit);
    Page.Bitmap.SetSize(Side, Side); // transparent: every byte 0
    // Centring margins: with FitH 11 in 32, Top = 10, and the odd pixel of the margin falls below
    // the picture.
    const int Left = (Side - FitW) / 2, Top = (Side - FitH) / 2;
    // Each row copies 4 bytes per pixel, which is the pf32bit layout set on the page above; rows
    // Top ... Top+FitH-1 lie inside the page because FitW and FitH never exceed Side.
    for (int Y = 0; Y < FitH; ++Y)
        std::memcpy(Page.Bitmap.ScanLine(Top + Y) + 4 * Left, Fitted->ScanLine(Y),
                    size_t(4 * FitW));
    // The hotspot is scaled by the fitted size with truncation, shifted by the margin and clamped
    // to the last pixel. For example, 299,50 in 300 x 100 at 32 gives X = 0+299*32/300 = 31 and Y
    // = 10+50*11/100 = 15.
    Page.Hotspot = {std::min(Side - 1, Left + int(qint64(Hotspot.X) * FitW / W)),
                    std::min(Side - 1, Top + int(qint64(Hotspot.Y) * FitH / H))};
    return Page;
}

// At(0) is "create", At(1) the output and At(2) onwards the inputs, so at least three arguments
// means at least one input.
int RunCreate(const TCliArgs &A)
{
    A.RequireCount(3, INT_MAX);
    const QString Out = A.At(1);
    if (!IsIconName(Out))
        throw TUsageError(
            QStringLiteral("\"%1\" names no icon or cursor (use .ico or .cur)").arg(Out));
    TIconFile Icon;
    Icon.Kind = IconKindOf(Out);
    const std::optional<QString> Hotspot = A.Value("--hotspot");
    // Without --hotspot every page's hotspot is 0,0, which is also what an .ico gets.
    if (Hotspot && Icon.Kind != TIconKind::Cursor)
        throw TUsageError(QStringLiteral("--hotspot goes with a cursor (.cur)"));
    const TPoint Spot = Hotspot ? ParseHotspot(*Hotspot) : TPoint{0, 0};
    const std::optional<QString> SizesText = A.Value("--sizes");
    const std::vector<int> Sizes = SizesText ? ParseSizes(*SizesText) : std::vector<int>();
    // This check comes after ParseSizes, so a bad size list is reported before the input count.
    if (SizesText && A.Count() != 3)
        throw TUsageError(QStringLiteral("--sizes makes every size from one picture"));
    // Every input name is checked before any picture is loaded, so a bad name late in the list
    // fails before any work is done.
    for (int I = 2; I < A.Count(); ++I)
        CheckInputName(A.At(I));
    for (int I = 2; I < A.Count(); ++I) {
        const std::unique_ptr<TBitmap> Picture = LoadPicture(A.At(I));
        // Each input is checked against its own size, since the same hotspot is used for every
        // picture.
        if (Spot.X >= Picture->Width() || Spot.Y >= Picture->Height())
            throw TCliFailure(A.At(I), QStringLiteral("the hotspot %1,%2 lies outside the "
                                                      "picture (%3 x %4)")
                                           .arg(Spot.X)
                                           .arg(Spot.Y)
                                           .arg(Picture->Width())
                                           .arg(Picture->Height()));
        if (SizesText) {
            for (int Side : Sizes)
                Icon.Pages.push_back(SizedPage(*Picture, Side, Spot));
        } else {
            // Without --sizes each picture keeps its own size, so it must already fit the 256
            // limit.
            if (Picture->Width() > 256 || Picture->Height() > 256)
                throw TCliFailure(A.At(I), QStringLiteral("the picture is %1 x %2 pixels; an "
                                                          "icon picture is at most 256 x 256 "
                                                          "(--sizes makes smaller ones)")
                                               .arg(Picture->Width())
                                               .arg(Picture->Height()));
            Icon.Pages.push_back(IconPage(*Picture));
            Icon.Pages.back().Hotspot = Spot;
        }
    }
    // OUT is written only after every input has been loaded and turned into a page; a failure on
    // any input throws before this line.
    WriteIconFile(Icon, Out);
    return 0;
}

// NAME-WxH.png for each picture, with -2, -3 ... for a size seen before.
int RunExtract(const TCliArgs &A)
{
    // Exactly two arguments are taken: "extract" and the icon file.
    A.RequireCount(2, 2);
    const std::optional<QString> Dir = A.Value("--out-dir");
    if (!Dir) throw TUsageError(QStringLiteral("icon extract needs --out-dir DIR"));
    const QString In = A.At(1);
    const TIconFile Icon = LoadIcon(In);
    std::error_code Error;
    // Missing parent folders are made too; a folder that already exists is not an error. The path
    // is built from the name's own bytes.
    std::filesystem::create_directories(std::filesystem::path(FileNameToBytes(*Dir).toStdString()),
                                        Error);
    if (Error)
        throw TCliFailure(*Dir, QStringLiteral("the folder could not be made: %1")
                                    .arg(QString::fromStdString(Error.message())));
    // completeBaseName drops only the last extension: "app.v2.ico" gives "app.v2".
    const QString Name = QFileInfo(In).completeBaseName();
    std::map<std::pair<int, int>, int> Seen;
    for (const TIconPage &Page : Icon.Pages) {
        const int W = Page.Bitmap.Width(), H = Page.Bitmap.Height();
        // Sizes are counted per width and height, so three 16 x 16 pages give NAME-16x16.png,
        // NAME-16x16-2.png and NAME-16x16-3.png.
        const int N = ++Seen[{W, H}];
        QString File = QStringLiteral("%1-%2x%3").arg(Name).arg(W).arg(H);
        if (N > 1) File += QStringLiteral("-%1").arg(N);
        SavePicture(Page.Bitmap, QDir(*Dir).filePath(File + QStringLiteral(".png")));
    }
    // The folder is printed in the bytes the user typed.
    std::printf("%zu %s written to %s\n", Icon.Pages.size(),
                Icon.Pages.size() == 1 ? "picture" : "pictures", FileNameToBytes(*Dir).constData());
    return 0;
}

} // namespace

// One parser takes all three options for both actions; each action then refuses the other's
// options with a usage error (exit 2).
int RunIcon(const QStringList &Args)
{
    TCliArgs A(Args, {{"--hotspot", true}, {"--sizes", true}, {"--out-dir", true}});
    A.RequireCount(1, INT_MAX);
    const int Action = ParseName(A.At(0), QStringLiteral("action"),
                                 {QStringLiteral("create"), QStringLiteral("extract")});
    if (Action == 0) {
        if (A.Value("--out-dir")) throw TUsageError(QStringLiteral("--out-dir goes with extract"));
        return RunCreate(A);
    }
    if (A.Value("--hotspot") || A.Value("--sizes"))
        throw TUsageError(QStringLiteral("--hotspot and --sizes go with create"));
    return RunExtract(A);
}
