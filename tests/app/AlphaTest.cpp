// Transparency in the editor: painting, fill, the colour picker and the
// transparent colour on a small picture of known alpha, through the real window.
#include "tests/app/MainFormFixture.h"

#include "controls/PaintTable.h"
#include "controls/UpDownEdit.h"
#include "controls/XTrackBar.h"
#include "dialogs/VXChangeColors.h"
#include "dialogs/VXChangeSize.h"
#include "dialogs/VXNew.h"
#include "dialogs/VXRotateFree.h"
#include "platform/BitmapAlpha.h"
#include "printing/PreviewDialog.h"
#include "raster/VXGraphics.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <set>

namespace {

constexpr TColor Red = RGB(255, 0, 0), Blue = RGB(0, 0, 255);

// One pixel as blue, green, red, alpha bytes.
struct TBGRA
{
    int B, G, R, A;
    bool operator==(const TBGRA &) const = default;
};

std::ostream &operator<<(std::ostream &Out, const TBGRA &P)
{
    return Out << "BGRA(" << P.B << ", " << P.G << ", " << P.R << ", " << P.A << ")";
}

TBGRA PixelOf(const TBitmap &Bmp, int X, int Y)
{
    const uint8_t *P = Bmp.ScanLine(Y) + 4 * X;
    return {P[0], P[1], P[2], P[3]};
}

void SetBGRA(TBitmap &Bmp, int X, int Y, TBGRA V)
{
    uint8_t *P = Bmp.ScanLine(Y) + 4 * X;
    P[0] = uint8_t(V.B), P[1] = uint8_t(V.G), P[2] = uint8_t(V.R), P[3] = uint8_t(V.A);
}

// 8 x 8: columns 0-3 opaque white; columns 4-7 fully transparent, their
// hidden colours black in rows 0-3 and green below (one transparent region of
// two hidden colours); pixel (6, 6) half-transparent blue.
std::unique_ptr<TBitmap> Fixture()
{
    auto Owned = std::make_unique<TBitmap>(8, 8, pf32bit);
    TBitmap &Bmp = *Owned;
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X)
            SetBGRA(Bmp, X, Y,
                    X < 4 ? TBGRA{255, 255, 255, 255}
                          : (Y < 4 ? TBGRA{0, 0, 0, 0} : TBGRA{0, 128, 0, 0}));
    SetBGRA(Bmp, 6, 6, {255, 0, 0, 128});
    return Owned;
}

} // namespace

class TAlphaTest : public TMainFormTest
{
protected:
    TImageData *D = nullptr;

    void SetUp() override
    {
        TMainFormTest::SetUp();
        InstallKeyState();
        D = Form->AddDocument("Alpha", std::make_unique<TImageData>(QString(), *Fixture()));
        QApplication::processEvents();
    }
    void ClickTool(int Tool)
    {
        QTest::mouseClick(Form->Part<QToolButton>(QStringLiteral("ToolSB%1").arg(Tool + 1)),
                          Qt::LeftButton);
    }
    void SetFore(TColor Color)
    {
        Form->Part<TPaintTable>("ForeColorTable")->SetColor(Color);
        Form->Part<TCustomControl>("ForeColorPanel")->SetColor(Color);
    }
    void SetOpacity(int Value) { Form->Part<TXTrackBar>("AlphaTrack")->SetPosition(Value); }
    void ClickTransparent(Qt::MouseButton Button)
    {
        QTest::mouseClick(Form->Part<TPaintTable>("TransparentTable"), Button);
        QApplication::processEvents();
    }
    TBGRA At(int X, int Y) const { return PixelOf(*D->OrgBmp, X, Y); }
};

// A pencil dot makes the pixel opaque even in its own hidden colour; a
// translucent one composites over transparency without the hidden colour's
// fringe; opaque pixels get exactly the engine's blend; nothing else moves.
TEST_F(TAlphaTest, PencilMakesChangedPixelsOpaqueAndCompositesSourceOver)
{
    ClickTool(toolPencil);
    SetFore(clBlack);
    DragCells({{5, 1}});
    EXPECT_EQ(At(5, 1), (TBGRA{0, 0, 0, 255})) << "painted in its hidden colour";
    EXPECT_EQ(At(6, 1), (TBGRA{0, 0, 0, 0}));
    EXPECT_EQ(At(4, 1), (TBGRA{0, 0, 0, 0}));

    SetFore(Red);
    SetOpacity(128);
    DragCells({{5, 5}});
    // Over green hidden colour: red at the stroke's opacity, no green in it.
    EXPECT_EQ(At(5, 5), (TBGRA{0, 0, 255, 128}));
    DragCells({{6, 6}});
    // Red at 128 over blue at 128: alpha 128 + 128 * 127 / 255, colours weighted.
    const TBGRA Over = At(6, 6);
    EXPECT_EQ(Over.A, 192);
    EXPECT_NEAR(Over.R, 170, 1);
    EXPECT_NEAR(Over.B, 85, 1);
    EXPECT_EQ(Over.G, 0);
    DragCells({{1, 1}});
    TBitmap Org(1, 1, pf32bit), Tmp(1, 1, pf32bit);
    Org.SetPixel(0, 0, clWhite);
    Tmp.SetPixel(0, 0, Red);
    ApplyAlpha(Org, Tmp, 128 / 255.0L);
    EXPECT_EQ(GetPixelColor(*D->OrgBmp, 1, 1), GetPixelColor(Tmp, 0, 0));
    EXPECT_EQ(At(1, 1).A, 255);
}

// Fill: every fully transparent pixel is one colour, whatever its hidden
// colour, and unlike any visible one; the fill makes the region opaque.
TEST_F(TAlphaTest, FillTakesAllTransparentPixelsAsOneColour)
{
    ClickTool(toolFill);
    SetFore(Blue);
    DragCells({{7, 0}});
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X) {
            TBGRA Want = X < 4 ? TBGRA{255, 255, 255, 255} : TBGRA{255, 0, 0, 255};
            if (X == 6 && Y == 6) Want = {255, 0, 0, 128};
            EXPECT_EQ(At(X, Y), Want) << X << "," << Y;
        }
    Trigger("UndoAction1");
    EXPECT_EQ(At(7, 7), (TBGRA{0, 128, 0, 0})) << "undo brings the transparency back";
}

// The transparent colour: the picker picks it from a transparent pixel; the
// pencil and the fill paint it; the swatch shows a checkerboard.
TEST_F(TAlphaTest, TransparentColourIsPickedAndPainted)
{
    ClickTool(toolColorPicker);
    DragCells({{5, 2}});
    EXPECT_TRUE(EditorState.ForeTransparent);
    ClickTool(toolPencil);
    DragCells({{1, 1}, {2, 1}});
    EXPECT_EQ(At(1, 1), (TBGRA{255, 255, 255, 0}));
    EXPECT_EQ(At(2, 1), (TBGRA{255, 255, 255, 0}));
    EXPECT_EQ(At(3, 1), (TBGRA{255, 255, 255, 255}));

    ClickTool(toolFill);
    DragCells({{0, 0}});
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 4; ++X)
            EXPECT_EQ(At(X, Y).A, 0) << X << "," << Y;
    EXPECT_EQ(At(6, 6).A, 128);

    // A chosen colour ends it.
    ClickTool(toolColorPicker);
    DragCells({{6, 6}});
    EXPECT_FALSE(EditorState.ForeTransparent);
    EXPECT_EQ(Form->Part<TPaintTable>("ForeColorTable")->Color(), Blue);
}

// In a 24-bit picture the transparent colour asks first: No leaves all as it
// was, Yes makes the picture 32 bits in one undo step.
TEST_F(TAlphaTest, TransparentColourInA24BitPictureOffersConversion)
{
    TImageData *Plain = AddImage(8, 8);
    AnswerNextDialog(
        [](QWidget *W) { static_cast<QMessageBox *>(W)->button(QMessageBox::No)->click(); });
    ClickTransparent(Qt::RightButton);
    EXPECT_FALSE(EditorState.BackTransparent);
    EXPECT_EQ(Plain->OrgBmp->PixelFormat(), pf24bit);
    EXPECT_FALSE(Plain->CanUndo());

    AnswerNextDialog(
        [](QWidget *W) { static_cast<QMessageBox *>(W)->button(QMessageBox::Yes)->click(); });
    ClickTransparent(Qt::RightButton);
    EXPECT_TRUE(EditorState.BackTransparent);
    EXPECT_FALSE(EditorState.ForeTransparent);
    ASSERT_EQ(Plain->OrgBmp->PixelFormat(), pf32bit);
    EXPECT_FALSE(HasTransparency(*Plain->OrgBmp));
    EXPECT_EQ(GetPixelColor(*Plain->OrgBmp, 3, 3), clWhite);
    Trigger("UndoAction1");
    EXPECT_EQ(Plain->OrgBmp->PixelFormat(), pf24bit);
    EXPECT_FALSE(EditorState.BackTransparent) << "nothing transparent to paint in 24 bits";
}

// A 32-bit picture without transparency stays opaque under strokes, even
// where the engine leaves the fourth byte as it likes.
TEST_F(TAlphaTest, OpaquePicturesStayOpaque)
{
    TImageData *Opaque = Form->AddDocument("Opaque", std::make_unique<TImageData>(8, 8, pf32bit));
    QApplication::processEvents();
    EXPECT_FALSE(HasTransparency(*Opaque->OrgBmp)) << "a new 32-bit image starts opaque";
    ClickTool(toolEllipse);
    SetFore(Red);
    SetOpacity(100);
    DragCells({{1, 1}, {6, 6}});
    EXPECT_NE(GetPixelColor(*Opaque->OrgBmp, 1, 3), clWhite);
    EXPECT_FALSE(HasTransparency(*Opaque->OrgBmp));
}

// The grid view and the preview show transparent pixels over a light
// checkerboard, translucent ones mixed with it, opaque ones as they are.
TEST_F(TAlphaTest, ViewsShowACheckerboardUnderTransparency)
{
    auto *Box = Form->Part<TPixelBox>("PixelBox");
    const QImage Shot = Box->grab().toImage();
    auto CellColors = [&](int Col, int Row) {
        const TRect R = Box->PixelToRect(Col, Row);
        std::set<QRgb> Colors;
        for (int Y = R.Top + 1; Y < R.Bottom - 1; ++Y)
            for (int X = R.Left + 1; X < R.Right - 1; ++X)
                Colors.insert(Shot.pixel(X, Y) & 0xFFFFFF);
        return Colors;
    };
    EXPECT_EQ(CellColors(1, 1), (std::set<QRgb>{0xFFFFFF}));
    EXPECT_EQ(CellColors(5, 1), (std::set<QRgb>{0xFFFFFF, 0xCCCCCC})) << "not black";
    const std::set<QRgb> Half = CellColors(6, 6);
    ASSERT_EQ(Half.size(), 2u);
    for (QRgb C : Half)
        EXPECT_TRUE(qBlue(C) > 200 && qRed(C) > 90 && qRed(C) < 140) << std::hex << C;

    const QImage Preview = Form->Part<TPaintTable>("PreviewTable")->grab().toImage();
    EXPECT_EQ(Preview.pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(Preview.pixel(5, 1) & 0xFFFFFF, 0xCCCCCCu) << "the board, not the hidden black";
    EXPECT_EQ(Preview.pixel(4, 5) & 0xFFFFFF, 0xFFFFFFu);
}

// Commands that move pixels carry alpha; what a resize uncovers takes the back
// colour, transparency included; effects keep alpha; 32 -> 24 bits puts the
// picture over white.
TEST_F(TAlphaTest, CommandsCarryAlpha)
{
    ASSERT_TRUE(Trigger("MirrorHorzAction1"));
    EXPECT_EQ(At(0, 0), (TBGRA{0, 0, 0, 0}));
    EXPECT_EQ(At(1, 6), (TBGRA{255, 0, 0, 128}));
    EXPECT_EQ(At(7, 0), (TBGRA{255, 255, 255, 255}));
    ASSERT_TRUE(Trigger("MirrorHorzAction1"));

    ASSERT_TRUE(Trigger("InvertFilterAction1"));
    EXPECT_EQ(At(0, 0), (TBGRA{0, 0, 0, 255}));
    EXPECT_EQ(At(6, 6).A, 128);
    EXPECT_EQ(At(5, 5), (TBGRA{0, 128, 0, 0})) << "hidden colours stay";
    ASSERT_TRUE(Trigger("UndoAction1"));
    EXPECT_EQ(At(0, 0), (TBGRA{255, 255, 255, 255})) << "undo keeps alpha";
    // A filter mixing neighbours lets no hidden black into the visible white
    // beside the transparent half (rows far from the translucent blue pixel).
    ASSERT_TRUE(Trigger("MeanFilterAction1"));
    for (int Y = 0; Y < 4; ++Y)
        EXPECT_EQ(At(3, Y), (TBGRA{255, 255, 255, 255})) << Y;
    EXPECT_EQ(At(5, 1), (TBGRA{0, 0, 0, 0}));
    ASSERT_TRUE(Trigger("UndoAction1"));

    // Bigger, anchored top-left: uncovered cells opaque in the back colour,
    // then transparent with the transparent back colour.
    auto Resize = [this](int Side) {
        AnswerNextDialog([Side](QWidget *W) {
            auto *F = qobject_cast<TChangeSizeForm *>(W);
            ASSERT_NE(F, nullptr);
            F->RadioButton[7]->click();
            F->UpDownEdit1->SetValue(Side);
            F->UpDownEdit2->SetValue(Side);
            F->ComboBox1->setCurrentIndex(0);
            F->Button1->click();
        });
        ASSERT_TRUE(Trigger("ChangeSizeAction1"));
    };
    Form->Part<TPaintTable>("BackColorTable")->SetColor(Red);
    Resize(10);
    EXPECT_EQ(At(9, 9), (TBGRA{0, 0, 255, 255}));
    EXPECT_EQ(At(6, 6), (TBGRA{255, 0, 0, 128}));
    ClickTransparent(Qt::RightButton);
    Resize(12);
    EXPECT_EQ(At(11, 11).A, 0);
    EXPECT_EQ(At(9, 9), (TBGRA{0, 0, 255, 255}));

    AnswerNextDialog([](QWidget *W) {
        auto *F = qobject_cast<TChangeColorsForm *>(W);
        ASSERT_NE(F, nullptr);
        F->RadioButton1->click();
        F->Button1->click();
    });
    ASSERT_TRUE(Trigger("ChangeColorsAction1"));
    ASSERT_EQ(D->OrgBmp->PixelFormat(), pf24bit);
    EXPECT_EQ(GetPixelColor(*D->OrgBmp, 5, 5), clWhite) << "not the hidden green";
    EXPECT_EQ(GetPixelColor(*D->OrgBmp, 6, 6), RGB(127, 127, 255));
}

// The selection: lifted with a transparent back colour it leaves
// transparency, carries its own alpha where it goes, and Delete clears to
// transparency; copy offers the alpha to other programs.
TEST_F(TAlphaTest, SelectionLeavesAndCarriesTransparency)
{
    ClickTransparent(Qt::RightButton);
    ClickTool(toolSelection);
    DragCells({{3, 0}, {4, 1}});
    ASSERT_TRUE(D->HasSelected);
    ASSERT_TRUE(Trigger("CopyAction1"));
    const QMimeData *Copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(Copied->hasFormat("image/png"));
    QImage Png;
    ASSERT_TRUE(Png.loadFromData(Copied->data("image/png"), "PNG"));
    EXPECT_EQ(qAlpha(Png.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(Png.pixel(1, 0)), 0);

    ASSERT_TRUE(Trigger("MoveBottomAction1"));
    Form->DropSelection(true);
    EXPECT_EQ(At(3, 0).A, 0) << "the place left is transparent";
    EXPECT_EQ(At(3, 1), (TBGRA{255, 255, 255, 255}));
    EXPECT_EQ(At(3, 2), (TBGRA{255, 255, 255, 255}));
    EXPECT_EQ(At(4, 2).A, 0) << "a transparent pixel of the selection lets through";

    DragCells({{0, 4}, {1, 5}});
    ASSERT_TRUE(Trigger("DeleteAction1"));
    for (TPoint P : {TPoint{0, 4}, TPoint{1, 5}})
        EXPECT_EQ(At(P.X, P.Y).A, 0);
    EXPECT_EQ(At(2, 5).A, 255);
    // Paste keeps the copied alpha: onto a cleared picture, the copy's
    // transparent pixel stays so and its opaque one is opaque.
    const std::unique_ptr<TBitmap> Clip = ClipboardBitmap();
    ASSERT_EQ(Clip->PixelFormat(), pf32bit);
    EXPECT_EQ(PixelOf(*Clip, 1, 0).A, 0);
    DragCells({{0, 0}, {7, 7}});
    ASSERT_TRUE(Trigger("DeleteAction1"));
    ASSERT_TRUE(Trigger("PasteAction1"));
    Form->DropSelection(true);
    EXPECT_EQ(At(0, 0), (TBGRA{255, 255, 255, 255}));
    EXPECT_EQ(At(1, 0).A, 0);
    // Paste from a file: an RGBA PNG keeps its alpha the same way.
    QTemporaryDir Dir;
    QImage Part(2, 1, QImage::Format_ARGB32);
    Part.setPixel(0, 0, qRgba(0, 0, 255, 255));
    Part.setPixel(1, 0, qRgba(0, 0, 255, 0));
    ASSERT_TRUE(Part.save(Dir.filePath("part.png")));
    DragCells({{0, 0}, {7, 7}});
    ASSERT_TRUE(Trigger("DeleteAction1"));
    AnswerNextDialog([&Dir](QWidget *W) {
        auto *F = qobject_cast<QFileDialog *>(W);
        ASSERT_NE(F, nullptr);
        F->setDirectory(Dir.path());
        F->findChild<QLineEdit *>("fileNameEdit")->setText("part.png");
        static_cast<QDialog *>(F)->accept();
    });
    ASSERT_TRUE(Trigger("PasteFromAction1"));
    Form->DropSelection(true);
    EXPECT_EQ(At(0, 0), (TBGRA{255, 0, 0, 255}));
    EXPECT_EQ(At(1, 0).A, 0);
}

// Paper is white: the printed page shows the picture over white.
TEST_F(TAlphaTest, PrintingPutsThePictureOverWhite)
{
    TColor Printed[2] = {clNone, clNone};
    AnswerNextDialog([&](QWidget *W) {
        TDocumentPage *P = Form->PreviewDialog1->Document().Page(0);
        for (int I = 0; I < P->Count(); ++I)
            if (const auto *C = std::get_if<TDocumentCanvasData>(&P->GetItem(I)->Data_PT))
                if (C->Proc_ID == pcDraw) {
                    const auto *Bmp = std::get<const TBitmap *>(C->ObjTag);
                    Printed[0] = Bmp->GetPixel(5, 5);
                    Printed[1] = Bmp->GetPixel(6, 6);
                }
        qobject_cast<TPreviewForm *>(W)->CloseSBClick();
    });
    ASSERT_TRUE(Trigger("PrintAction1"));
    EXPECT_EQ(Printed[0], clWhite);
    EXPECT_EQ(Printed[1], RGB(127, 127, 255));
}

// A new 32-bit image may start transparent; 24 bits cannot.
TEST_F(TAlphaTest, NewImageCanStartTransparent)
{
    for (bool Bits32 : {true, false}) {
        AnswerNextDialog([Bits32](QWidget *W) {
            auto *F = static_cast<TNewForm *>(W);
            F->RadioButton[9]->click();
            EXPECT_TRUE(F->CheckBox2->isEnabled());
            F->CheckBox2->setChecked(true);
            if (!Bits32) F->RadioButton[8]->click();
            EXPECT_EQ(F->CheckBox2->isEnabled(), Bits32);
            F->Button1->click();
        });
        ASSERT_TRUE(Trigger("NewAction1"));
        const TBitmap &New = *Form->CurrentImage->OrgBmp;
        if (Bits32) {
            ASSERT_EQ(New.PixelFormat(), pf32bit);
            EXPECT_EQ(PixelOf(New, 0, 0), (TBGRA{255, 255, 255, 0}));
        } else {
            EXPECT_EQ(New.PixelFormat(), pf24bit);
        }
    }
}

// A rectangle filled in the transparent back colour cuts a hole with an
// opaque outline, on an opaque 32-bit picture as on a transparent one.
TEST_F(TAlphaTest, ShapeFilledWithTheTransparentBackColourCutsAHole)
{
    TImageData *Opaque = Form->AddDocument("Opaque", std::make_unique<TImageData>(8, 8, pf32bit));
    QApplication::processEvents();
    ClickTransparent(Qt::RightButton);
    ClickTool(toolRectangle);
    SetFore(Red);
    DragCells({{1, 1}, {6, 6}});
    const TBitmap &B = *Opaque->OrgBmp;
    EXPECT_EQ(PixelOf(B, 1, 1), (TBGRA{0, 0, 255, 255}));
    EXPECT_EQ(PixelOf(B, 6, 3), (TBGRA{0, 0, 255, 255}));
    for (TPoint P : {TPoint{2, 2}, TPoint{4, 3}, TPoint{5, 5}})
        EXPECT_EQ(PixelOf(B, P.X, P.Y).A, 0) << P.X << "," << P.Y;
    EXPECT_EQ(PixelOf(B, 0, 0), (TBGRA{255, 255, 255, 255}));
    EXPECT_EQ(PixelOf(B, 7, 7), (TBGRA{255, 255, 255, 255}));
}

// Free rotation carries alpha; the corners it uncovers take the back colour:
// opaque pure blue as before, or transparency with the transparent colour.
TEST_F(TAlphaTest, FreeRotationUncoversTheBackColour)
{
    TImageData *Opaque = Form->AddDocument("Opaque", std::make_unique<TImageData>(16, 16, pf32bit));
    QApplication::processEvents();
    auto Rotate = [](bool Smooth) {
        AnswerNextDialog([Smooth](QWidget *W) {
            auto *F = qobject_cast<TRotateFreeForm *>(W);
            ASSERT_NE(F, nullptr);
            F->UpDownEdit1->SetValue(45);
            if (Smooth) F->CheckBox1->click();
            F->Button1->click();
        });
    };
    Rotate(false);
    ASSERT_TRUE(Trigger("RotateFreeAction1"));
    EXPECT_EQ(PixelOf(*Opaque->OrgBmp, 0, 0), (TBGRA{255, 0, 0, 255}));
    EXPECT_FALSE(HasTransparency(*Opaque->OrgBmp));
    ASSERT_TRUE(Trigger("UndoAction1"));

    ClickTransparent(Qt::RightButton);
    for (bool Smooth : {false, true}) {
        Rotate(Smooth);
        ASSERT_TRUE(Trigger("RotateFreeAction1"));
        EXPECT_EQ(PixelOf(*Opaque->OrgBmp, 0, 0).A, 0) << Smooth;
        EXPECT_EQ(PixelOf(*Opaque->OrgBmp, 8, 8), (TBGRA{255, 255, 255, 255})) << Smooth;
        ASSERT_TRUE(Trigger("UndoAction1"));
    }
}
