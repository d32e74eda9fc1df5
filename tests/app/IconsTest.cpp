// The program's pictures are compiled in from app/icons/icons.qrc: every one must be there,
// parse as SVG, have the size its control draws it at, and actually draw something.
#include "tests/QtPrinters.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace {

struct IconCase
{
    const char *Name;
    int Size; // edge of the square view box
};

void PrintTo(const IconCase &C, std::ostream *Os)
{
    *Os << C.Name;
}

// clang-format off
const IconCase Icons[] = {
    // tool bar
    {"new.svg", 24}, {"open.svg", 24}, {"save.svg", 24}, {"saveall.svg", 24}, {"print.svg", 24},
    {"cut.svg", 24}, {"copy.svg", 24}, {"paste.svg", 24}, {"delete.svg", 24}, {"undo.svg", 24},
    {"redo.svg", 24}, {"grid.svg", 24}, {"zoomin.svg", 24}, {"zoomout.svg", 24},
    {"rotateleft.svg", 24}, {"rotateright.svg", 24}, {"mirrorvert.svg", 24}, {"mirrorhorz.svg", 24},
    {"moveleft.svg", 24}, {"moveright.svg", 24}, {"moveup.svg", 24}, {"movedown.svg", 24},
    // tools
    {"tool_select.svg", 24}, {"tool_picker.svg", 24}, {"tool_pencil.svg", 24}, {"tool_brush.svg", 24},
    {"tool_line.svg", 24}, {"tool_curve.svg", 24}, {"tool_rect.svg", 24}, {"tool_roundrect.svg", 24},
    {"tool_ellipse.svg", 24}, {"tool_polygon.svg", 24}, {"tool_fill.svg", 24}, {"tool_text.svg", 24},
    // colour panel buttons
    {"defaultcolors.svg", 16}, {"swapcolors.svg", 16}, {"smooth.svg", 16},
    // style pickers
    {"selmode_opaque.svg", 24}, {"selmode_transparent.svg", 24}, {"brushpen_both.svg", 24},
    {"brushpen_outline.svg", 24}, {"brushpen_fill.svg", 24}, {"polygon_3.svg", 24},
    {"polygon_4.svg", 24}, {"polygon_5.svg", 24}, {"polygon_6.svg", 24},
    {"gradient_none.svg", 36}, {"gradient_0.svg", 36}, {"gradient_1.svg", 36},
    {"gradient_2.svg", 36}, {"gradient_3.svg", 36}, {"gradient_4.svg", 36},
    {"gradient_5.svg", 36}, {"gradient_6.svg", 36}, {"gradient_7.svg", 36},
    // program icon
    {"vexlo.svg", 256},
};
// clang-format on

class IconsTest : public ::testing::TestWithParam<IconCase>
{
};

TEST_P(IconsTest, IsValidSvgOfItsSizeAndDrawsSomething)
{
    const IconCase &C = GetParam();
    const QString Path = QStringLiteral(":/icons/") + QLatin1String(C.Name);
    ASSERT_TRUE(QFile::exists(Path)) << "not compiled in: " << C.Name;
    QSvgRenderer R(Path);
    ASSERT_TRUE(R.isValid()) << C.Name;
    EXPECT_EQ(R.viewBoxF(), QRectF(0, 0, C.Size, C.Size)) << C.Name;

    QImage Img(C.Size, C.Size, QImage::Format_ARGB32);
    Img.fill(Qt::transparent);
    {
        QPainter P(&Img);
        R.render(&P);
    }
    // A picture that parses but paints (almost) nothing is as broken as a missing one.
    int Covered = 0;
    for (int Y = 0; Y < Img.height(); ++Y)
        for (int X = 0; X < Img.width(); ++X)
            Covered += qAlpha(Img.pixel(X, Y)) > 128;
    EXPECT_GT(Covered, C.Size * C.Size / 20) << C.Name;
}

INSTANTIATE_TEST_SUITE_P(All, IconsTest, ::testing::ValuesIn(Icons),
                         [](const ::testing::TestParamInfo<IconCase> &I) {
                             std::string N = I.param.Name;
                             N = N.substr(0, N.find('.'));
                             return N;
                         });

// The resource holds exactly the pictures above: none forgotten in the .qrc, none stray.
TEST(IconsResourceTest, HoldsExactlyTheKnownPictures)
{
    QStringList Expected;
    for (const IconCase &C : Icons)
        Expected << QLatin1String(C.Name);
    Expected.sort();
    QStringList Found = QDir(QStringLiteral(":/icons")).entryList(QDir::Files);
    Found.sort();
    EXPECT_EQ(Found, Expected);
}

} // namespace
