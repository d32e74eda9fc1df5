#include "platform/Types.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

TColor ColorToRGB(TColor Color)
{
    if (Color >= 0) return Color & 0xFFFFFF;
    QPalette Pal = QGuiApplication::palette();
    QColor C;
    switch (Color & 0xFF) {
    case 0:
    case 15:
        C = Pal.color(QPalette::Button);
        break;
    case 5:
        C = Pal.color(QPalette::Base);
        break;
    case 6:
    case 21:
        C = Pal.color(QPalette::Shadow);
        break;
    case 8:
        C = Pal.color(QPalette::Text);
        break;
    case 12:
        C = Pal.color(QPalette::Dark);
        break;
    case 13:
        C = Pal.color(QPalette::Highlight);
        break;
    case 14:
        C = Pal.color(QPalette::HighlightedText);
        break;
    case 16:
        C = Pal.color(QPalette::Mid);
        break;
    case 17:
        C = Pal.color(QPalette::Disabled, QPalette::Text);
        break;
    case 18:
        C = Pal.color(QPalette::ButtonText);
        break;
    case 20:
        C = Pal.color(QPalette::Light);
        break;
    case 22:
        C = Pal.color(QPalette::Midlight);
        break;
    default:
        C = Pal.color(QPalette::Window);
        break;
    }
    return RGB(C.red(), C.green(), C.blue());
}

bool IsRectEmpty(const TRect &R)
{
    return R.Right <= R.Left || R.Bottom <= R.Top;
}

bool IntersectRect(TRect &Dst, const TRect &A, const TRect &B)
{
    TRect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
            std::min(A.Bottom, B.Bottom)};
    if (IsRectEmpty(R)) {
        Dst = TRect{};
        return false;
    }
    Dst = R;
    return true;
}

int PixelFormatBits(TPixelFormat Format)
{
    switch (Format) {
    case pf1bit:
        return 1;
    case pf4bit:
        return 4;
    case pf8bit:
        return 8;
    case pf15bit:
    case pf16bit:
        return 16;
    case pf24bit:
        return 24;
    case pf32bit:
        return 32;
    }
    return 24;
}
