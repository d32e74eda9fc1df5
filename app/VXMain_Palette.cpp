// The colour panel's palette of one's own: loaded from and saved to the
// palette files people share (GIMP .gpl, JASC .pal, .hex lists), made from
// the picture's colours, and remembered between runs (option "Palette").
#include "app/VXFileDialogs.h"
#include "app/VXMain.h"

#include "controls/SelCtrls.h"
#include "document/VXClasses.h"
#include "framework/FormManager.h"
#include "framework/ResourceManager.h"
#include "framework/TextNumbers.h"
#include "platform/ImageError.h"
#include "platform/PaletteFiles.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

namespace {

// The option's text: "RRGGBB" a colour, separated by spaces; empty for the
// default palette.
QString PaletteOption(const std::vector<TColor> &Colors)
{
    QStringList Hex;
    for (TColor C : Colors)
        Hex << QStringLiteral("%1%2%3")
                   .arg(GetRValue(C), 2, 16, QChar(u'0'))
                   .arg(GetGValue(C), 2, 16, QChar(u'0'))
                   .arg(GetBValue(C), 2, 16, QChar(u'0'))
                   .toUpper();
    return Hex.join(u' ');
}

// The stored palette; an option that is not a list of 1 to 256 colours
// (edited by hand, say) is taken as none.
std::vector<TColor> PaletteFromOption(const QString &Text)
{
    std::vector<TColor> Colors;
    const QStringList Hex = Text.split(u' ', Qt::SkipEmptyParts);
    if (Hex.size() > 256) return {};
    for (const QString &H : Hex) {
        bool Ok = false;
        const uint V = H.toUInt(&Ok, 16);
        if (!Ok || H.size() != 6) return {};
        Colors.push_back(RGB((V >> 16) & 0xFF, (V >> 8) & 0xFF, V & 0xFF));
    }
    return Colors;
}

QStringList PaletteFilters(bool All)
{
    const auto Name = [](int ResID, const char *Default, const char *Pattern) {
        return QStringLiteral("%1 (%2)").arg(GetResStringDef(ResID, QString::fromUtf8(Default)),
                                             QLatin1String(Pattern));
    };
    QStringList Filters{Name(txFilterGpl, "GIMP-Palette", "*.gpl"),
                        Name(txFilterPal, "JASC-Palette", "*.pal"),
                        Name(txFilterHex, "Hex-Farbliste", "*.hex")};
    if (All) Filters.prepend(Name(txFilterAllPalettes, "Alle Paletten", "*.gpl *.pal *.hex"));
    return Filters;
}

const char *const PaletteExtensions[3] = {".gpl", ".pal", ".hex"};

} // namespace

void TMainForm::BuildPaletteMenu()
{
    LoadPaletteAction1 = MakeAction("LoadPaletteAction1", txLoadPalette, "Palette laden...");
    SavePaletteAction1 = MakeAction("SavePaletteAction1", txSavePalette, "Palette speichern...");
    PaletteFromImageAction1 =
        MakeAction("PaletteFromImageAction1", txPaletteFromImage, "Palette aus Bild");
    DefaultPaletteAction1 =
        MakeAction("DefaultPaletteAction1", txDefaultPalette, "Standardpalette");
    Palette1 = Extras1->addMenu(QStringLiteral("Palette"));
    Palette1->setObjectName("Palette1");
    Palette1->addActions({LoadPaletteAction1, SavePaletteAction1});
    Palette1->addSeparator();
    Palette1->addActions({PaletteFromImageAction1, DefaultPaletteAction1});
}

void TMainForm::ConnectPaletteCommands()
{
    Connect(LoadPaletteAction1, &TMainForm::LoadPaletteAction1Execute);
    Connect(SavePaletteAction1, &TMainForm::SavePaletteAction1Execute);
    Connect(PaletteFromImageAction1, &TMainForm::PaletteFromImageAction1Execute);
    Connect(DefaultPaletteAction1, &TMainForm::DefaultPaletteAction1Execute);
    FOwnPalette = PaletteFromOption(TFormManager::ReadOption("Palette", QString()));
    ShowPalette();
}

// The palette of one's own for pictures of 8 bits and more; 1- and 4-bit
// pictures keep the colours they can hold.
void TMainForm::ShowPalette()
{
    const TPixelFormat Format = CurrentImage ? CurrentImage->OrgBmp->PixelFormat() : pf24bit;
    if (FOwnPalette.empty() || Format == pf1bit || Format == pf4bit)
        ColorField->CreateDefaultPaletteEntries(Format);
    else
        ColorField->LoadColors(FOwnPalette);
}

void TMainForm::SetOwnPalette(std::vector<TColor> Colors)
{
    FOwnPalette = std::move(Colors);
    TFormManager::WriteOption("Palette", PaletteOption(FOwnPalette));
    ShowPalette();
}

void TMainForm::LoadPaletteAction1Execute()
{
    QFileDialog Dialog(this, GetResTitleDef(txLoadPalette, "Palette laden..."), LastFileFolder);
    SetUpFileDialog(Dialog, "OpenPaletteDialog1", QFileDialog::AcceptOpen,
                    QFileDialog::ExistingFile, PaletteFilters(true));
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return;
    LastFileFolder = Dialog.directory().absolutePath();
    const QString FileName = Dialog.selectedFiles().constFirst();
    try {
        // A bad file is refused whole: the palette stays as it is.
        const TPaletteRead Read = ReadPaletteFile(FileName, 256);
        SetOwnPalette(Read.Colors);
        if (!Read.Warning.isEmpty())
            QMessageBox::information(this, GetResTitleDef(txLoadPalette, "Palette laden..."),
                                     Read.Warning);
    } catch (const EImageFileError &E) {
        ShowFileError(this, E, false);
    }
}

void TMainForm::SavePaletteAction1Execute()
{
    QFileDialog Dialog(this, GetResTitleDef(txSavePalette, "Palette speichern..."), LastFileFolder);
    const QStringList Filters = PaletteFilters(false);
    SetUpFileDialog(Dialog, "SavePaletteDialog1", QFileDialog::AcceptSave, QFileDialog::AnyFile,
                    Filters);
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return;
    LastFileFolder = Dialog.directory().absolutePath();
    // The type follows the extension typed, else the filter chosen.
    QString FileName = Dialog.selectedFiles().constFirst();
    if (PaletteFormatOf(FileName) == TPaletteFormat::None)
        FileName += QLatin1String(
            PaletteExtensions[std::max(0, int(Filters.indexOf(Dialog.selectedNameFilter())))]);
    try {
        WritePaletteFile(ColorField->Colors(), FileName);
    } catch (const EImageFileError &E) {
        ShowFileError(this, E, true);
    }
}

void TMainForm::PaletteFromImageAction1Execute()
{
    if (CurrentImage == nullptr) return;
    // Up to the panel's 256 cells: the picture's own colours, or median cut.
    SetOwnPalette(PaletteFromImage(*CurrentImage->OrgBmp, 256));
}

void TMainForm::DefaultPaletteAction1Execute()
{
    SetOwnPalette({});
}
