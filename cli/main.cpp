// vexlo-cli: batch access to the engine. No window system is started (draw uses
// the offscreen platform for its fonts), so the tool runs on a machine without
// a display. Built twice: vexlo-cli-full does everything; vexlo-cli links no
// Qt Gui, so it starts quickly, and hands drawing over (cli/Handover.h).
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "cli/CliHelp.h"
#include "cli/CliImage.h"

#include <QCoreApplication>
#ifdef VEXLO_CLI_LEAN
#include "cli/Handover.h"
#else
#include <QGuiApplication>
#endif
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

namespace {

// Pasted by string concatenation: ARGS must be a literal, and the result starts a new synopsis
// line for the batch form.
#define BATCH_FORM(ARGS) "\n" ARGS " --out-dir DIR [--format png|bmp|gif|jpg|ico] IN..."

// Each entry holds the name matched against the arguments, the synopsis, the one-line summary, the
// full help and the function that runs it; CliCommands below gives out the whole table.
const TCliCommand Commands[] = {
    {"info", "info IN", "print a picture's size, bits per pixel and transparency",
     "Prints WIDTHxHEIGHT and the bits per pixel as the picture is read, for\n"
     "example \"32x32 24bpp\", and \"alpha\" after them when some pixel is not\n"
     "opaque (\"32x32 32bpp alpha\"). An icon or cursor (.ico, .cur) gives one line\n"
     "for each of its pictures, with \"png\" for those stored as PNG. Pictures of\n"
     "any size are read.\n\n"
     "Examples:\n  vexlo-cli info icon.bmp\n  vexlo-cli info app.ico\n",
     RunInfo},
    {"convert", "convert IN OUT" BATCH_FORM("convert"),
     "save a picture in another format (by OUT's extension)",
     "Reads IN and writes OUT in the format its extension names. Any size is\n"
     "converted; indexed pictures become 24 bits. Transparency is kept: PNG\n"
     "with alpha, BMP with an alpha mask, GIF with a transparent colour (alpha\n"
     "below 128); JPEG has none, so the picture is put over white. An icon or\n"
     "cursor (.ico, .cur) gives its largest picture; OUT.ico or OUT.cur makes\n"
     "one of a single picture (at most 256 x 256).\n\n"
     "Examples:\n  vexlo-cli convert icon.bmp icon.png\n"
     "  vexlo-cli convert --out-dir png --format png *.bmp\n",
     RunConvert},
    {"effect",
     "effect NAME [ARGS] [--raw] [--seed N] IN OUT" BATCH_FORM(
         "effect NAME [ARGS] [--raw] [--seed N]"),
     "apply one of the editor's effects (vexlo-cli effect --help lists them)",
     "NAME is one of the effects below; ARGS are its parameters, in order. A number\n"
     "is the one the editor's effect dialog shows, so the same number gives the\n"
     "same picture. --raw takes the effect routine's own argument instead, as\n"
     "vexlo-cli did before (brightness and contrast 0 ... 2 with 1 unchanged).\n"
     "--seed N (a whole number 0 or above) makes color-noise repeatable; every\n"
     "file of a batch then gets the same noise as a single run would give it.\n\n"
     "Examples:\n  vexlo-cli effect gaussian in.png out.png\n"
     "  vexlo-cli effect brightness -40 in.png lighter.png\n"
     "  vexlo-cli effect vignette 000000 30 in.bmp out.bmp\n"
     "  vexlo-cli effect saturation 0 --out-dir grey icons/*.png\n",
     RunEffect},
    {"custom-filter", "custom-filter FILTER.vxf IN OUT" BATCH_FORM("custom-filter FILTER.vxf"),
     "apply a 3 x 3 or 5 x 5 filter from a filter file",
     "FILTER.vxf is a filter file as the editor saves it: INI text, section\n"
     "[GENERAL] with MATRIX=3 or 5, COEFFS<row><column>=whole number (missing\n"
     "ones are 0), SCALE=number (default 1) and OFFSET=number (default 0).\n"
     "Each pixel becomes (sum of coefficient x neighbour) / SCALE + OFFSET.\n\n"
     "Example:\n  vexlo-cli custom-filter sharpen.vxf in.bmp out.bmp\n",
     RunCustomFilter},
    {"transform", "transform OP IN OUT" BATCH_FORM("transform OP"),
     "turn, mirror or move a picture by one step",
     "OP is one of: rotate-left, rotate-right (a quarter turn), mirror-vert\n"
     "(top to bottom), mirror-horz (left to right), move-left, move-right,\n"
     "move-up, move-down (by one pixel, wrapping round).\n\n"
     "Example:\n  vexlo-cli transform rotate-right in.png out.png\n",
     RunTransform},
    {"rotate", "rotate ANGLE [--smooth] IN OUT" BATCH_FORM("rotate ANGLE [--smooth]"),
     "rotate a picture by any angle about its centre",
     "ANGLE is in degrees, -360 ... 360, clockwise for positive values; the size\n"
     "stays, and corners with nothing to show become pure blue. --smooth blends\n"
     "neighbouring pixels (default: the nearest pixel).\n\n"
     "Example:\n  vexlo-cli rotate 30 --smooth in.bmp out.bmp\n",
     RunRotate},
    {"resize", "resize W H ANCHOR RRGGBB IN OUT" BATCH_FORM("resize W H ANCHOR RRGGBB"),
     "change the canvas size, keeping the picture unscaled at an anchor",
     "W and H are the new size, 4 ... 256 each. ANCHOR places the old picture:\n"
     "LeftTop, MiddleTop, RightTop, RightMiddle, RightBottom, MiddleBottom,\n"
     "LeftBottom, LeftMiddle, Center, or their number 0 ... 8 in that order.\n"
     "RRGGBB is the colour of new pixels, red first as on the web.\n\n"
     "Example:\n  vexlo-cli resize 48 48 Center FFFFFF in.png out.png\n",
     RunResize},
    {"depth", "depth 24|32 IN OUT" BATCH_FORM("depth 24|32"),
     "save a picture with 24 or 32 bits per pixel",
     "24 puts a picture with transparency over white; 32 adds a fourth byte,\n"
     "opaque. Every other command keeps transparency as it is.\n\n"
     "Example:\n  vexlo-cli depth 32 in.bmp out.bmp\n",
     RunDepth},
    {"icon",
     "icon create [--hotspot X,Y] OUT.ico|OUT.cur IN...\n"
     "icon create --sizes N,N... [--hotspot X,Y] OUT.ico|OUT.cur IN\n"
     "icon extract IN.ico|IN.cur --out-dir DIR",
     "make an icon or cursor file of pictures, or take its pictures out",
     "create writes OUT (an icon for .ico, a cursor for .cur) with one picture\n"
     "for each IN, in the order given, each at most 256 x 256, with its\n"
     "transparency. --sizes makes every size listed (1 ... 256, square) from one\n"
     "picture by smooth resampling; a picture that is not square keeps its\n"
     "proportions on a transparent ground. --hotspot X,Y sets a cursor's hotspot\n"
     "in IN's pixels (with --sizes, scaled with it).\n"
     "extract writes every picture of IN into DIR as NAME-WxH.png, NAME being\n"
     "IN's name without its extension; a size seen before gets -2, -3 ... added.\n\n"
     "Examples:\n  vexlo-cli icon create app.ico app-16.png app-32.png app-48.png\n"
     "  vexlo-cli icon create --sizes 16,24,32,48,256 app.ico app-512.png\n"
     "  vexlo-cli icon create --hotspot 0,0 arrow.cur arrow.png\n"
     "  vexlo-cli icon extract app.ico --out-dir pictures\n",
     RunIcon},
    {"draw", "draw TOOL X1 Y1 X2 Y2 [OPTIONS] IN OUT",
     "draw one stroke of a drawing tool on a picture",
     "TOOL is pencil, brush, line, curve, rectangle, roundrect, ellipse, polygon\n"
     "or text; it draws from (X1, Y1) to (X2, Y2), each -4096 ... 4096 pixels.\n"
     "Options (defaults in brackets):\n"
     "  --fore RRGGBB            outline and text colour [000000]\n"
     "  --fore-gradient RRGGBB   outline gradient end colour [000000]\n"
     "  --back RRGGBB            fill colour [FFFFFF]\n"
     "  --back-gradient RRGGBB   fill gradient end colour [FFFFFF]\n"
     "  --pen 1-5                pen width [1]\n"
     "  --style both|outline|fill  what a shape draws [both]\n"
     "  --gradient -1..7         -1 no gradient, 0 ... 7 its direction [-1]\n"
     "  --polygon 3-6            corners of a polygon [3]\n"
     "  --square                 a square pen tip (default round)\n"
     "  --smooth                 smooth edges\n"
     "  --whole-image-gradient   the gradient spans the picture, not the shape\n"
     "  --alpha 0-255            opacity of the stroke [255]\n"
     "  --text S                 the text tool's text\n"
     "  --font FAMILY            the text tool's font [the system's]\n"
     "  --font-height 1-256      the font's height in pixels\n\n"
     "Example:\n  vexlo-cli draw ellipse 2 2 29 29 --fore 0000FF --back FFFF00 in.png out.png\n",
     RunDraw},
    {"fill",
     "fill X Y [--color RRGGBB] [--gradient-color RRGGBB] [--gradient -1..7] "
     "[--alpha 0-255] IN OUT",
     "fill the area of one colour around a pixel",
     "X and Y name the pixel (-4096 ... 4096). Options (defaults in brackets):\n"
     "  --color RRGGBB           the fill colour [000000]\n"
     "  --gradient-color RRGGBB  the gradient's end colour [000000]\n"
     "  --gradient -1..7         -1 no gradient, 0 ... 7 its direction [-1]\n"
     "  --alpha 0-255            opacity [255]\n\n"
     "Example:\n  vexlo-cli fill 0 0 --color FF0000 in.bmp out.bmp\n",
     RunFill},
};

// Names keep their own bytes (platform/FileNames.h), as the user typed them.
void PrintError(const QString &Text)
{
    // The text goes back to bytes, so a file name that is not UTF-8 is printed as it was typed.
    std::fprintf(stderr, "vexlo-cli: %s\n", FileNameToBytes(Text).constData());
}

void PrintError(const std::exception &E)
{
    // what() is printed as it is, without any conversion.
    std::fprintf(stderr, "vexlo-cli: %s\n", E.what());
}

// True when the arguments ask for help (before a "--" that ends the options).
bool AsksForHelp(const QStringList &Args)
{
    // Only the exact words "--help" and "-h" count. A "--" stops the search, so an argument
    // spelled --help after it is left for the command.
    for (const QString &Arg : Args) {
        if (Arg == QLatin1String("--")) return false;
        if (Arg == QLatin1String("--help") || Arg == QLatin1String("-h")) return true;
    }
    return false;
}

} // namespace

// A span over the whole static table, in its declared order.
std::span<const TCliCommand> CliCommands()
{
    return Commands;
}

int main(int argc, char **argv)
{
#ifdef VEXLO_CLI_LEAN
    // The lean build keeps argv before anything else, so that a handover can replay the untouched
    // command line.
    KeepCommandLine(argv);
#endif
    QStringList Args;
    // argv[0], the program's name, is skipped.
    for (int I = 1; I < argc; ++I)
        Args << FileNameFromBytes(argv[I]); // names that are not UTF-8 keep their bytes
    // With no arguments at all, the usage goes to stderr and the exit code is 2.
    if (Args.isEmpty()) {
        PrintUsage(stderr, nullptr);
        return 2;
    }
    // --version is recognised only as the first argument.
    if (Args[0] == "--version") {
        PrintVersion();
        return 0;
    }
    // "help" alone prints the overview and "help NAME" prints NAME's help; an unknown NAME gives
    // exit 2.
    if (Args[0] == "--help" || Args[0] == "-h" || Args[0] == "help") {
        if (Args.size() == 1) {
            PrintOverview();
            return 0;
        }
        if (const TCliCommand *C = FindCommand(Args[1])) {
            PrintCommandHelp(*C);
            return 0;
        }
        PrintError(QStringLiteral("unknown command \"%1\"").arg(Args[1]));
        return 2;
    }
    const TCliCommand *Command = nullptr;
    // Options may also come before the subcommand: it is then the first
    // argument that names one, and everything else goes to its parser.
    for (int i = 0; i < Args.size() && !Command; ++i) {
        // An option before the command is taken to have a value unless it is written with '='. For
        // example, "--out-dir png convert a.bmp" skips "png", finds "convert" at index 2 and moves
        // it to the front. The first word that is neither an option nor a command ends the search
        // with no command found.
        Command = FindCommand(Args[i]);
        if (Command)
            Args.move(i, 0);
        else if (!Args[i].startsWith("--"))
            break;
        else if (i + 1 < Args.size() && !Args[i].contains('='))
            ++i; // the option's value
    }
    // Drawing text needs fonts, and fonts need a GUI application; the
    // offscreen platform gives one without any display. It is handed only the
    // program's name, since a GUI application takes options such as --style
    // and --font out of the arguments for itself.
    std::unique_ptr<QCoreApplication> App;
    // Only the program's name is passed, since the count is 1 even though argv holds more.
    int AppArgc = 1;
#ifndef VEXLO_CLI_LEAN
    // Only draw gets a GUI application in the full build; every other command gets the core
    // application below.
    if (Command && std::strcmp(Command->Name, "draw") == 0) {
        // This is set before the application is made, since the platform is chosen when it is
        // constructed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Its start-up notes (a missing runtime folder, say) are no business of the user's.
        QtMessageHandler Previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        // The previous handler is put back at once, so only the start-up notes are silenced.
        App = std::make_unique<QGuiApplication>(AppArgc, argv);
        qInstallMessageHandler(Previous);
    }
#endif
    // This comes after the search, so "convert --help" or "--out-dir x convert -h" prints
    // convert's help and runs nothing.
    if (Command && AsksForHelp(Args)) {
        PrintCommandHelp(*Command);
        return 0;
    }
#ifdef VEXLO_CLI_LEAN
    // The lean build's commands need no application object (no events, no
    // plug-ins), only what it would set up: the user's locale, for the
    // system's own words in messages. Its start-up (an event dispatcher among
    // others) would cost a part of a small conversion.
    (void)AppArgc;
    // The empty name takes the locale from the environment.
    std::setlocale(LC_ALL, "");
#else
    // Every command other than draw, and draw when it is not found, gets a core application here.
    if (!App) App = std::make_unique<QCoreApplication>(AppArgc, argv);
#endif
    // Installed only after start-up, so the GUI start-up notes stay silent and everything later
    // goes through CliMessageHandler.
    qInstallMessageHandler(CliMessageHandler);
    // Without a command, Args is unchanged, so Args[0] is the first word the user gave.
    if (!Command) {
        PrintError(QStringLiteral("unknown command \"%1\"").arg(Args[0]));
        PrintUsage(stderr, nullptr);
        return 2;
    }
    try {
        // The command's own parser sees everything after its name; its return value is the exit
        // code.
        return Command->Run(Args.mid(1));
    } catch (const TUsageError &E) {
        // A usage error prints the message and that command's usage, with exit 2. bad_alloc is
        // caught before std::exception, which it derives from, so running out of memory gets a
        // fixed message; any other exception gives exit 1.
        PrintError(E);
        PrintUsage(stderr, Command);
        return 2;
    } catch (const std::bad_alloc &) {
        PrintError(QStringLiteral("out of memory"));
        return 1;
    } catch (const std::exception &E) {
        // TCliFailure and the image files' errors name the file and the reason.
        PrintError(E);
        return 1;
    }
}
