// German language library: the texts the windows are designed with, so that
// choosing German after another language restores them.
#include "LangLibrary.h"

namespace {

constexpr TResText Texts[] = {
    {1001, u"&Ok"},
    {1002, u"&Abbruch"},
    {1053, u"Bestätigung"},
    {1054, u"Eingabe"},
    // Print preview
    {10202, u"Druckvorschau"},
    {10203, u"Ansichtsgröße: %d %%"},
    {10204, u"Seite %d von %d"},
    {10205, u"&Optionen ..."},
    {10206, u"&Drucken ..."},
    {10207, u"&Schließen"},
    {10210, u"Seite %d"},
    {10211, u"Erste Seite"},
    {10212, u"Seite zurück"},
    {10213, u"Seite vor"},
    {10214, u"Letzte Seite"},
    {10215, u"Seite vergrößern"},
    {10216, u"Seite verkleinern"},
    {10217, u"Originalgröße"},
    {10218, u"Ganze Seite anzeigen"},
    {10219, u"Ansicht bearbeiten"},
    {10220, u"PDF-Datei speichern"},
    {10221, u"PDF-Dateien (*.pdf)"},
    {10222, u"Die Datei \"%s\" kann nicht geschrieben werden: %s"},
    {10223, u"Der Drucker \"%s\" kann nicht gestartet werden."},
    // About box
    {10250, u"%s für %s (Build %s)"},
    {10251, u"Copyright © %s %s. Alle Rechte vorbehalten."},
    {10252, u"Dieses Programm wird ohne jede Gewährleistung bereitgestellt. Sie benutzen es auf "
            u"eigene Verantwortung."},
    {10256, u"Kontakt:"},
    {10257, u"Internet:"},
    {10258, u"Über ..."},
    {10259, u"&Schließen"},
    // Main window: File menu
    {20010, u"&Datei"},
    {20011, u"Neu"},
    {20012, u"Neu aus Zwischenablage"},
    {20013, u"Öffnen..."},
    {20014, u"Speichern"},
    {20015, u"Speichern unter..."},
    {20016, u"Alles speichern"},
    {20017, u"Schließen"},
    {20018, u"Alle schließen"},
    {20019, u"Sperren"},
    {20020, u"Drucken"},
    {20021, u"Beenden"},
    // Edit menu
    {20030, u"&Bearbeiten"},
    {20031, u"Rückgängig"},
    {20032, u"Wiederholen"},
    {20033, u"Ausschneiden"},
    {20034, u"Kopieren"},
    {20035, u"Einfügen"},
    {20036, u"Löschen"},
    {20037, u"Alles markieren"},
    {20038, u"Zuschneiden"},
    {20039, u"Kopieren nach..."},
    {20040, u"Einfügen aus..."},
    // View menu
    {20050, u"&Ansicht"},
    {20051, u"Gitter"},
    {20052, u"Vergrößen"},
    {20053, u"Verkleinern"},
    // Image menu; 20073, 20080 and 20081 are also the titles of their dialogs
    {20070, u"B&ild"},
    {20071, u"Links drehen"},
    {20072, u"Rechts drehen"},
    {20073, u"Drehen"},
    {20074, u"Vert. spiegeln"},
    {20075, u"Horz. spiegeln"},
    {20076, u"Nach links verschieben"},
    {20077, u"Nach rechts verschieben"},
    {20078, u"Nach oben verschieben"},
    {20079, u"Nach unten verschieben"},
    {20080, u"Farben ändern"},
    {20081, u"Größe ändern"},
    // Effects menu: the effects keep their English names
    {20090, u"E&ffekte"},
    {20091, u"Mean"},
    {20092, u"Gaussian"},
    {20093, u"Sharpening"},
    {20094, u"Embossing"},
    {20095, u"Edge detection"},
    {20096, u"Brightening/Darkening..."},
    {20097, u"Contrast..."},
    {20098, u"Block..."},
    {20099, u"Color saturation..."},
    {20100, u"Invert"},
    {20101, u"Grayscale"},
    {20102, u"Split blur..."},
    {20103, u"Color noise..."},
    {20104, u"Colorize..."},
    {20105, u"Disabled"},
    {20106, u"Custom..."},
    {20107, u"Monochrome"},
    {20108, u"Vignette..."},
    // Extras and Help menus
    {20130, u"&Extras"},
    {20131, u"Einstellungen..."},
    {20150, u"&Hilfe"},
    {20151, u"Inhalt"},
    {20152, u"Info..."},
    // File commands
    {20160, u"%s wurde geändert. Speichern?"},
    {20161, u"Unbenannt"},
    // New image, change size and change colours dialogs
    {20201, u"Größe"},
    {20202, u"Benutzerdefiniert"},
    {20203, u"Breite:"},
    {20204, u"Höhe:"},
    {20205, u"Quadratisch"},
    {20210, u"Farben"},
    {20211, u"True Color (24 Bit)"},
    {20212, u"True Color (32 Bit)"},
    {20250, u"Akt. Breite, Höhe: "},
    // Free rotation dialog
    {20300, u"Winkel:"},
    {20301, u"Glätten"},
    // Settings dialog
    {20350, u"Allgemein"},
    {20351, u"Pixelgröße:"},
    {20352, u"Pixelgitter"},
    // Text dialog
    {20400, u"Text"},
    {20401, u"Text:"},
    {20402, u"Schiftart"},
    // Trim image dialog
    {20550, u"Bild trimmen"},
    // Custom filter dialog
    {20602, u"Datei existiert bereits. Überschreiben?"},
    {20603, u"Dateiname:"},
    // Main window: tool tips and accessible names of the tool buttons and of the
    // controls without a caption; 30050 is the language choice of the settings
    // dialog
    {30000, u"Auswahl"},
    {30001, u"Farbpipette"},
    {30002, u"Stift"},
    {30003, u"Pinsel"},
    {30004, u"Linie"},
    {30005, u"Kurve"},
    {30006, u"Rechteck"},
    {30007, u"Abgerundetes Rechteck"},
    {30008, u"Ellipse"},
    {30009, u"Vieleck"},
    {30010, u"Füllen"},
    {30011, u"Text"},
    {30020, u"Auswahlmodus"},
    {30021, u"Stiftbreite"},
    {30022, u"Füllung und Rand"},
    {30023, u"Pinselform"},
    {30024, u"Ecken"},
    {30025, u"Verlauf"},
    {30030, u"Vorschau"},
    {30031, u"Vordergrundfarbe"},
    {30032, u"Hintergrundfarbe"},
    {30033, u"Standardfarben"},
    {30034, u"Farben tauschen"},
    {30035, u"Alpha"},
    {30036, u"Glätten"},
    {30037, u"Palette"},
    {30038, u"Farbton"},
    {30039, u"Schattierung"},
    {30040, u"Pixelraster"},
    {30041, u"Bilder"},
    {30050, u"Sprache:"},
    {30060, u"Einstellungen und zuletzt geöffnete Dateien können nicht gespeichert werden."},
    // Text dialog, beyond the documented texts
    {30100, u"Farbe..."},
    // File commands
    {30200, u"Die Datei \"%s\" kann nicht geöffnet werden:\n%s"},
    {30201, u"Die Datei \"%s\" kann nicht gespeichert werden:\n%s"},
    {30202, u"Die Datei \"%s\" gibt es nicht mehr. Sie wird aus der Liste der zuletzt geöffneten "
            u"Dateien entfernt."},
    {30203, u"Fehler"},
    {30204, u"\"%s\" ist bereits vorhanden. Ersetzen?"},
    // Effects and custom filter dialogs
    {30400, u"Der Koeffizient in Spalte %d, Zeile %d ist keine ganze Zahl: \"%s\"."},
    {30401, u"%s ist keine Zahl: \"%s\"."},
    {30402, u"\"%s\" kann keine Filterdatei benennen: Der Name darf weder \"/\" noch \"\\\" "
            u"enthalten und nicht \"..\" sein."},
    {30403, u"Der Filter konnte nicht gespeichert werden."},
    {30404, u"Der Filter konnte nicht geladen werden."},
    {30405, u"Filter speichern"},
    // the help window and its messages
    {30600, u"Vexlo-Hilfe"},
    {30601, u"Zurück"},
    {30602, u"Vor"},
    {30603, u"Der Hilfeordner %1 wurde nicht gefunden."},
    {30604, u"Die Hilfeseite %1 wurde nicht gefunden."},
    {30605, u"Inhalt"},
    {30706, u"Bild"},
};
static_assert(IsSortedTable(Texts), "texts must be sorted by number");

} // namespace

VEXLO_LANG_EXPORT int GetResStr(int ResID, char16_t *Buffer, int BufSize)
{
    return CopyResText(Texts, ResID, Buffer, BufSize);
}
