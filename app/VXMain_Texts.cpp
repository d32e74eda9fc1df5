// Texts of the controls that the form manager's table cannot reach: pictures
// and owner-drawn controls without a caption, which speak through their tool
// tip and accessible name. By number, with the German text built in; applied
// when the form is built and again on every language change.
#include "app/VXMain.h"

#include "controls/BCWField.h"
#include "controls/IconPageStrip.h"
#include "controls/PaintTable.h"
#include "controls/PixelBox.h"
#include "controls/RGBField.h"
#include "controls/SelCtrls.h"
#include "controls/XTabCtrl.h"
#include "controls/XTrackBar.h"
#include "framework/ResourceManager.h"
#include "framework/TextNumbers.h"

#include <QToolButton>

namespace {

enum TOwnTextUse
{
    utTip = 1,
    utName = 2,
    utBoth = utTip | utName
};

struct TOwnText
{
    int ResID;
    const char *Default;
    int Use;
};

// The tool buttons ToolSB1 ... ToolSB12, in order.
const TOwnText ToolTexts[12] = {
    {txToolSelection, "Auswahl", utBoth},  {txToolColorPicker, "Farbpipette", utBoth},
    {txToolPencil, "Stift", utBoth},       {txToolBrush, "Pinsel", utBoth},
    {txToolLine, "Linie", utBoth},         {txToolCurve, "Kurve", utBoth},
    {txToolRectangle, "Rechteck", utBoth}, {txToolRoundRect, "Abgerundetes Rechteck", utBoth},
    {txToolEllipse, "Ellipse", utBoth},    {txToolPolygon, "Vieleck", utBoth},
    {txToolFill, "Füllen", utBoth},        {txToolText, "Text", utBoth}};

void Apply(QWidget *Control, const TOwnText &T)
{
    if (Control == nullptr) return;
    const QString Text = GetResStringDef(T.ResID, QString::fromUtf8(T.Default));
    if (T.Use & utTip) Control->setToolTip(Text);
    if (T.Use & utName) Control->setAccessibleName(Text);
}

} // namespace

void TMainForm::ApplyOwnTexts()
{
    for (int i = 0; i < 12; ++i) {
        Apply(ToolSB[i], ToolTexts[i]);
        // The tool's key, the same in every language.
        ToolSB[i]->setToolTip(QStringLiteral("%1 (%2)").arg(ToolSB[i]->toolTip()).arg(ToolKey(i)));
    }
    const std::pair<QWidget *, TOwnText> Controls[] = {
        {SelectionModeStyle, {txSelectionModePicker, "Auswahlmodus", utName}},
        {PenWidthStyle, {txPenWidthPicker, "Stiftbreite", utName}},
        {BrushPenStyle, {txBrushPenPicker, "Füllung und Rand", utName}},
        {BrushModeStyle, {txBrushModePicker, "Pinselform", utName}},
        {PolygonStyle, {txPolygonPicker, "Ecken", utName}},
        {GradientStyle, {txGradientPicker, "Verlauf", utName}},
        {PreviewTable, {txPreviewName, "Vorschau", utName}},
        {ForeColorTable, {txForeColorName, "Vordergrundfarbe", utName}},
        {BackColorTable, {txBackColorName, "Hintergrundfarbe", utName}},
        {DefaultColorsSpeed, {txDefaultColors, "Standardfarben", utBoth}},
        {SwapColorsSpeed, {txSwapColors, "Farben tauschen", utBoth}},
        {TransparentTable,
         {txTransparentColor, "Transparent (links: Vordergrundfarbe, rechts: Hintergrundfarbe)",
          utBoth}},
        {AlphaTrack, {txAlphaName, "Alpha", utBoth}},
        {SmoothSpeed, {txSmooth, "Glätten", utBoth}},
        {ColorField, {txPaletteName, "Palette", utName}},
        {RGBField, {txHueName, "Farbton", utName}},
        {BCWField, {txShadeName, "Schattierung", utName}},
        {PixelBox, {txPixelGridName, "Pixelraster", utName}},
        {XTabCtrl1, {txImagesName, "Bilder", utName}},
        {PageStrip, {txPageStripName, "Seiten", utName}},
    };
    for (const auto &[Control, T] : Controls)
        Apply(Control, T);
    ApplyIconPreviewTexts();
    FitStatusPanels();
    // The pages' names are in the language too.
    FShownPages.clear();
    SyncPages();
}
