// Basic value types of the platform layer: colours, points, rectangles,
// pixel formats and the pen/brush/font enumerations the canvas understands.
#pragma once

#include <cstdint>

// 0x00BBGGRR: red in the low byte. Negative values name system colours,
// resolved through the application palette by ColorToRGB.
using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;

// System colours (high bit set, low byte the system colour index).
constexpr TColor clSysBase = static_cast<TColor>(0xFF000000u);
constexpr TColor clScrollBar = clSysBase | 0;
constexpr TColor clAppWorkSpace = clSysBase | 12;
constexpr TColor clHighlight = clSysBase | 13;
constexpr TColor clHighlightText = clSysBase | 14;
constexpr TColor clBtnFace = clSysBase | 15;
constexpr TColor clBtnShadow = clSysBase | 16;
constexpr TColor clGrayText = clSysBase | 17;
constexpr TColor clBtnText = clSysBase | 18;
constexpr TColor clBtnHighlight = clSysBase | 20;
constexpr TColor cl3DDkShadow = clSysBase | 21;
constexpr TColor cl3DLight = clSysBase | 22;
constexpr TColor clWindow = clSysBase | 5;
constexpr TColor clWindowText = clSysBase | 8;
constexpr TColor clWindowFrame = clSysBase | 6;

// Resolves a system colour through the application palette; plain colours pass unchanged.
TColor ColorToRGB(TColor Color);
// The colour of system colour Index (the low byte of a system TColor) from the
// application palette (Types_SystemColors.cpp, which needs Qt Gui). A program
// that must not load Qt Gui links its own definition in its own object files,
// which then takes the place of that one.
TColor SystemColorToRGB(int Index);

constexpr int GetRValue(TColor c)
{
    return c & 0xFF;
}
constexpr int GetGValue(TColor c)
{
    return (c >> 8) & 0xFF;
}
constexpr int GetBValue(TColor c)
{
    return (c >> 16) & 0xFF;
}
constexpr TColor RGB(int r, int g, int b)
{
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

struct TPoint
{
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint &, const TPoint &) = default;
};

struct TSize
{
    int cx = 0;
    int cy = 0;
    friend bool operator==(const TSize &, const TSize &) = default;
};

// Right and bottom are exclusive when a rectangle is handed to a canvas primitive.
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    TPoint TopLeft() const { return {Left, Top}; }
    TPoint BottomRight() const { return {Right, Bottom}; }
    friend bool operator==(const TRect &, const TRect &) = default;
};

inline TPoint Point(int X, int Y)
{
    return {X, Y};
}
inline TRect Rect(int Left, int Top, int Right, int Bottom)
{
    return {Left, Top, Right, Bottom};
}
inline TRect Bounds(int Left, int Top, int Width, int Height)
{
    return {Left, Top, Left + Width, Top + Height};
}
// Both points inside [Left, Right) x [Top, Bottom).
inline bool PtInRect(const TRect &R, const TPoint &P)
{
    return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}
// The common part of two rectangles; false (and an empty result) when they do not meet.
bool IntersectRect(TRect &Dst, const TRect &A, const TRect &B);
bool IsRectEmpty(const TRect &R);

enum TPixelFormat : uint8_t
{
    pf1bit,
    pf4bit,
    pf8bit,
    pf15bit,
    pf16bit,
    pf24bit,
    pf32bit
};

// Bits per pixel of a format.
int PixelFormatBits(TPixelFormat Format);

enum TPenStyle : uint8_t
{
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame
};
enum TPenMode : uint8_t
{
    pmCopy,
    pmNotXor,
    pmXor,
    pmNot
};
enum TBrushStyle : uint8_t
{
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

enum TFontStyle : uint8_t
{
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8
};
using TFontStyles = uint8_t;

enum TFontPitch : uint8_t
{
    fpDefault,
    fpVariable,
    fpFixed
};

enum TFillStyle : uint8_t
{
    fsSurface,
    fsBorder
};
