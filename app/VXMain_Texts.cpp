// Texts of the controls that the form manager's table cannot reach: pictures
// and owner-drawn controls without a caption, which speak through their tool
// tip and accessible name. By number, with the German text built in; applied
// when the form is built and again on every language change.
#include "app/VXMain.h"

#include "controls/BCWField.h"
#include "controls/PaintTable.h"
#include "controls/PixelBox.h"
#include "controls/RGBField.h"
#include "controls/SelCtrls.h"
#include "controls/XTabCtrl.h"
#include "controls/XTrackBar.h"
#include "framework/ResourceManager.h"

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
    {30000, "Auswahl", utBoth},  {30001, "Farbpipette", utBoth},
    {30002, "Stift", utBoth},    {30003, "Pinsel", utBoth},
    {30004, "Linie", utBoth},    {30005, "Kurve", utBoth},
    {30006, "Rechteck", utBoth}, {30007, "Abgerundetes Rechteck", utBoth},
    {30008, "Ellipse", utBoth},  {30009, "Vieleck", utBoth},
    {30010, "Füllen", utBoth},   {30011, "Text", utBoth}};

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
    for (int i = 0; i < 12; ++i)
        Apply(ToolSB[i], ToolTexts[i]);
    const std::pair<QWidget *, TOwnText> Controls[] = {
        {SelectionModeStyle, {30020, "Auswahlmodus", utName}},
        {PenWidthStyle, {30021, "Stiftbreite", utName}},
        {BrushPenStyle, {30022, "Füllung und Rand", utName}},
        {BrushModeStyle, {30023, "Pinselform", utName}},
        {PolygonStyle, {30024, "Ecken", utName}},
        {GradientStyle, {30025, "Verlauf", utName}},
        {PreviewTable, {30030, "Vorschau", utName}},
        {ForeColorTable, {30031, "Vordergrundfarbe", utName}},
        {BackColorTable, {30032, "Hintergrundfarbe", utName}},
        {DefaultColorsSpeed, {30033, "Standardfarben", utBoth}},
        {SwapColorsSpeed, {30034, "Farben tauschen", utBoth}},
        {AlphaTrack, {30035, "Alpha", utBoth}},
        {SmoothSpeed, {30036, "Glätten", utBoth}},
        {ColorField, {30037, "Palette", utName}},
        {RGBField, {30038, "Farbton", utName}},
        {BCWField, {30039, "Schattierung", utName}},
        {PixelBox, {30040, "Pixelraster", utName}},
        {XTabCtrl1, {30041, "Bilder", utName}},
    };
    for (const auto &[Control, T] : Controls)
        Apply(Control, T);
    FitStatusPanels();
}
