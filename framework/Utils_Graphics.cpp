// The canvas and bitmap routines of Utils.
#include "framework/Utils.h"

#include "platform/Bitmap.h"

void ClipCanvas(TCanvas &Canvas, const TRect &R)
{
    Canvas.RemoveClip();
    Canvas.SetClipRect(R);
}

void UnclipCanvas(TCanvas &Canvas)
{
    Canvas.RemoveClip();
}

TPen CreatePatternPen(const TBitmap &Bitmap)
{
    auto Copy = std::make_shared<TBitmap>();
    Copy->Assign(Bitmap);
    TPen Pen;
    Pen.Style = psSolid;
    Pen.Width = 1;
    Pen.Pattern = std::move(Copy);
    return Pen;
}

int GetBitsPerPixel(TBitmap &Bitmap)
{
    // 15- and 16-bit pictures are widened: callers handle 1, 4, 8, 24 and 32 bits only.
    if (Bitmap.PixelFormat() == pf15bit || Bitmap.PixelFormat() == pf16bit)
        Bitmap.SetPixelFormat(pf24bit);
    return PixelFormatBits(Bitmap.PixelFormat());
}

void DrawCenteredText(TCanvas &Canvas, const TRect &Rect, const QString &Text)
{
    const TSize Size = Canvas.TextExtent(Text);
    const int X = Rect.Left + (Rect.Right - Rect.Left - Size.cx) / 2;
    const int Y = Rect.Top + (Rect.Bottom - Rect.Top - Size.cy) / 2;
    Canvas.TextRect(Rect, X, Y, Text);
}

// Each pass of the loop replaces the next folder after the first separator with "..", so
// "/usr/local/share/f" becomes "/../local/share/f", then "/../../share/f", until the text fits
// MaxWidth or only the last name is left.
QString ShortenPath(TCanvas &Canvas, const QString &Path, int MaxWidth)
{
    auto IsSep = [](QChar C) { return C == u'/' || C == u'\\'; };
    QString Text = Path;
    // Keep roots: "/", "C:\" and a bare "\\".
    const bool Root = Text.size() == 1 || (Text.size() == 3 && Text[1] == u':') ||
                      (Text.size() == 2 && IsSep(Text[0]));
    // A trailing separator is dropped unless the path is a root, so "C:\dir\" is measured as
    // "C:\dir".
    if (!Text.isEmpty() && IsSep(Text.back()) && !Root) Text.chop(1);
    qsizetype O = -1;
    for (qsizetype i = 0; i < Text.size(); ++i)
        if (IsSep(Text[i])) {
            O = i;
            break;
        }
    // A path with no separator, a bare file name, comes back unchanged even when it is wider than
    // MaxWidth.
    if (O < 0) return Text;
    const QChar Sep = Text[O];
    while (Canvas.TextWidth(Text) > MaxWidth) {
        qsizetype Next = -1;
        for (qsizetype i = O + 1; i < Text.size(); ++i)
            if (IsSep(Text[i])) {
                Next = i;
                break;
            }
        if (Next < 0) break;
        // Text.left(O + 1) keeps everything up to and including the separator at O, and
        // Text.mid(Next + 1) keeps everything after the separator that ended the dropped folder.
        Text = Text.left(O + 1) + QStringLiteral("..") + Sep + Text.mid(Next + 1);
        // Moves O past the "..", which is two characters, to the separator that was just appended,
        // so the next pass drops the folder after it.
        O += 3;
    }
    return Text;
}
