// Italian language library. Commands carry a hint after "|" where the English
// library has one; accelerators sit on letters of the Italian word.
#include "LangLibrary.h"

namespace {

// The table lists the same numbers as the French one, ending at 30405, and each entry mirrors the
// English entry with that number, including its %d, %s and %% placeholders in the same order.
// Unlike the French strings, these use straight quotes escaped as \" and put no space before ":"
// or "?". In 30402 the sequence \"\\\" yields a quoted backslash. Numbers present only in other
// tables, such as 30060 or 30600, are absent here, and lookups for them return 0.
constexpr TResText Texts[] = {
    {1001, u"&OK"},
    {1002, u"&Annulla"},
    {1053, u"Conferma"},
    {1054, u"Immissione"},
    // Print preview
    {10202, u"Anteprima di stampa"},
    {10203, u"Zoom: %d %%"},
    {10204, u"Pagina %d di %d"},
    {10205, u"&Opzioni ...|Modifica le opzioni di stampa"},
    {10206, u"&Stampa ...|Stampa le pagine"},
    {10207, u"&Chiudi|Chiudi l'anteprima di stampa"},
    {10210, u"Pagina %d"},
    {10211, u"Prima pagina"},
    {10212, u"Pagina precedente"},
    {10213, u"Pagina successiva"},
    {10214, u"Ultima pagina"},
    {10215, u"Ingrandisci"},
    {10216, u"Riduci"},
    {10217, u"Dimensioni effettive"},
    {10218, u"Pagina intera"},
    {10219, u"Modifica layout"},
    {10220, u"Salva file PDF"},
    {10221, u"File PDF (*.pdf)"},
    {10222, u"Impossibile scrivere il file \"%s\": %s"},
    {10223, u"Impossibile avviare la stampante \"%s\"."},
    // About box
    {10250, u"%s per %s (build %s)"},
    {10251, u"Copyright © %s %s. Tutti i diritti riservati."},
    {10252, u"Questo programma è fornito senza alcuna garanzia. L'utente lo utilizza a proprio "
            u"rischio."},
    {10256, u"Contatti:"},
    {10257, u"Web:"},
    {10258, u"Informazioni ..."},
    {10259, u"&Chiudi"},
    // Main window: File menu
    {20010, u"&File"},
    {20011, u"Nuovo"},
    {20012, u"Nuovo dagli Appunti|Crea una nuova immagine dall'immagine negli Appunti"},
    {20013, u"Apri...|Apri un file immagine"},
    {20014, u"Salva|Salva l'immagine"},
    {20015, u"Salva con nome...|Salva l'immagine con un nuovo nome"},
    {20016, u"Salva tutto|Salva tutte le immagini modificate"},
    {20017, u"Chiudi|Chiudi l'immagine"},
    {20018, u"Chiudi tutto|Chiudi tutte le immagini"},
    {20019, u"Blocca|Proteggi l'immagine dalle modifiche"},
    {20020, u"Stampa|Stampa l'immagine"},
    {20021, u"Esci|Chiudi il programma"},
    // Edit menu
    {20030, u"&Modifica"},
    {20031, u"Annulla|Annulla l'ultima modifica"},
    {20032, u"Ripeti|Ripeti l'ultima modifica annullata"},
    {20033, u"Taglia|Taglia la selezione negli Appunti"},
    {20034, u"Copia|Copia la selezione negli Appunti"},
    {20035, u"Incolla|Incolla l'immagine dagli Appunti"},
    {20036, u"Elimina|Elimina la selezione"},
    {20037, u"Seleziona tutto|Seleziona l'intera immagine"},
    {20038, u"Ritaglia|Ritaglia l'immagine alla selezione"},
    {20039, u"Copia in...|Salva la selezione in un file"},
    {20040, u"Incolla da...|Incolla un'immagine da un file"},
    // View menu
    {20050, u"&Visualizza"},
    {20051, u"Griglia|Mostra o nasconde la griglia dei pixel"},
    {20052, u"Ingrandisci|Ingrandisce i pixel"},
    {20053, u"Riduci|Riduce i pixel"},
    // Image menu; 20073, 20080 and 20081 are also the titles of their dialogs
    {20070, u"&Immagine"},
    {20071, u"Ruota a sinistra|Ruota l'immagine di un quarto di giro a sinistra"},
    {20072, u"Ruota a destra|Ruota l'immagine di un quarto di giro a destra"},
    {20073, u"Ruota"},
    {20074, u"Capovolgi verticalmente|Capovolge l'immagine"},
    {20075, u"Rifletti orizzontalmente|Scambia il lato sinistro e destro dell'immagine"},
    {20076, u"Sposta a sinistra|Sposta l'immagine di un pixel a sinistra"},
    {20077, u"Sposta a destra|Sposta l'immagine di un pixel a destra"},
    {20078, u"Sposta in alto|Sposta l'immagine di un pixel in alto"},
    {20079, u"Sposta in basso|Sposta l'immagine di un pixel in basso"},
    {20080, u"Modifica colori"},
    {20081, u"Modifica dimensioni"},
    // Effects menu; the effects with a dialog use their text as its title
    {20090, u"Effe&tti"},
    {20091, u"Media|Ammorbidisce l'immagine con la media dei pixel vicini"},
    {20092, u"Sfocatura gaussiana|Sfoca l'immagine con un filtro gaussiano"},
    {20093, u"Nitidezza|Aumenta la nitidezza dell'immagine"},
    {20094, u"Rilievo|Applica all'immagine un effetto rilievo"},
    {20095, u"Rilevamento bordi|Evidenzia i bordi dell'immagine"},
    {20096, u"Schiarisci/Scurisci..."},
    {20097, u"Contrasto..."},
    {20098, u"Mosaico..."},
    {20099, u"Saturazione colore..."},
    {20100, u"Inverti|Inverte i colori"},
    {20101, u"Scala di grigi|Converte l'immagine in scala di grigi"},
    {20102, u"Sfocatura divisa..."},
    {20103, u"Disturbo colore..."},
    {20104, u"Colora..."},
    {20105, u"Disattivato|Dà all'immagine l'aspetto dell'icona di un pulsante disattivato"},
    {20106, u"Personalizzato...|Applica un filtro definito dall'utente"},
    {20107, u"Bianco e nero|Converte l'immagine in bianco e nero"},
    {20108, u"Vignettatura..."},
    // Tools and Help menus; 20131 is also the title of the settings dialog
    {20130, u"&Strumenti"},
    {20131, u"Impostazioni..."},
    {20150, u"&Aiuto"},
    {20151, u"Sommario|Apre la guida"},
    {20152, u"Informazioni su...|Mostra la versione e l'autore del programma"},
    // File commands
    {20160, u"%s è stato modificato. Salvare le modifiche?"},
    {20161, u"Senza nome"},
    // New image, change size and change colours dialogs
    {20201, u"Dimensioni"},
    {20202, u"Personalizzate"},
    {20203, u"Larghezza:"},
    {20204, u"Altezza:"},
    {20205, u"Quadrata"},
    {20210, u"Colori"},
    {20211, u"True Color (24 bit)"},
    {20212, u"True Color (32 bit)"},
    {20250, u"Larghezza, altezza attuali: "},
    // Free rotation dialog
    {20300, u"Angolo:"},
    {20301, u"Smussa"},
    // Settings dialog
    {20350, u"Generale"},
    {20351, u"Dimensione pixel:"},
    {20352, u"Griglia dei pixel"},
    // Text dialog
    {20400, u"Testo"},
    {20401, u"Testo:"},
    {20402, u"Carattere"},
    // Trim image dialog
    {20550, u"Rifila immagine"},
    // Custom filter dialog
    {20602, u"Il file esiste già. Sovrascriverlo?"},
    {20603, u"Nome file:"},
    // Main window: tool tips and accessible names of the tool buttons and of the
    // controls without a caption; 30050 is the language choice of the settings
    // dialog
    {30000, u"Selezione"},
    {30001, u"Contagocce"},
    {30002, u"Matita"},
    {30003, u"Pennello"},
    {30004, u"Linea"},
    {30005, u"Curva"},
    {30006, u"Rettangolo"},
    {30007, u"Rettangolo arrotondato"},
    {30008, u"Ellisse"},
    {30009, u"Poligono"},
    {30010, u"Riempimento"},
    {30011, u"Testo"},
    {30020, u"Modalità di selezione"},
    {30021, u"Spessore tratto"},
    {30022, u"Riempimento e contorno"},
    {30023, u"Forma pennello"},
    {30024, u"Angoli"},
    {30025, u"Gradiente"},
    {30030, u"Anteprima"},
    {30031, u"Colore di primo piano"},
    {30032, u"Colore di sfondo"},
    {30033, u"Colori predefiniti"},
    {30034, u"Scambia colori"},
    {30035, u"Opacità"},
    {30036, u"Smussa"},
    {30037, u"Tavolozza"},
    {30038, u"Tonalità"},
    {30039, u"Sfumatura"},
    {30040, u"Griglia dei pixel"},
    {30041, u"Immagini"},
    {30050, u"Lingua:"},
    // Text dialog, beyond the documented texts
    {30100, u"Colore..."},
    // File commands
    {30200, u"Impossibile aprire \"%s\":\n%s"},
    {30201, u"Impossibile salvare \"%s\":\n%s"},
    {30202, u"Il file \"%s\" non esiste più. Viene rimosso dall'elenco dei file recenti."},
    {30203, u"Errore"},
    {30204, u"\"%s\" esiste già. Sostituirlo?"},
    // Effects and custom filter dialogs
    {30400, u"Il coefficiente nella colonna %d, riga %d non è un numero intero: \"%s\"."},
    {30401, u"%s non è un numero: \"%s\"."},
    {30402, u"\"%s\" non può essere il nome di un file di filtro: il nome non deve contenere \"/\" "
            u"o \"\\\" e non deve essere \"..\"."},
    {30403, u"Impossibile salvare il filtro."},
    {30404, u"Impossibile caricare il filtro."},
    {30405, u"Salva filtro"},
};
// The build fails unless each ResID is strictly larger than its predecessor, which is the
// condition lower_bound in CopyResText needs to find every entry. For example, swapping {30203,
// ...} and {30204, ...} makes 30204 >= 30203 at the second position, and the assertion stops
// compilation. The same check also rejects a duplicated number, such as two entries both numbered
// 20301. New texts must therefore be inserted in numeric order, not appended at the end of the
// table.
static_assert(IsSortedTable(Texts), "texts must be sorted by number");

} // namespace

// The function is exported unmangled, under this exact name and with the same signature as in the
// other language libraries, so switching to Italian changes only which table answers. BufSize and
// the return value count UTF-16 code units, not bytes, and each accented letter such as the à of
// "Modalità" is a single unit. The table is constexpr and nothing is written besides Buffer, so
// calls in any order give the same result.
VEXLO_LANG_EXPORT int GetResStr(int ResID, char16_t *Buffer, int BufSize)
{
    // With ResID 30203 and BufSize 10, the six characters of "Errore" are copied, a zero is
    // written to Buffer[6], and 6 is returned. With BufSize 6, the six characters exactly fill the
    // buffer, no zero is written, and the result equals BufSize. With BufSize 3, only "Err" is
    // copied and 3 is returned. A null Buffer, a BufSize of zero or less, or an unknown number
    // returns 0 and leaves Buffer as it was.
    return CopyResText(Texts, ResID, Buffer, BufSize);
}
