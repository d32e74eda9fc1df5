// French language library. Commands carry a hint after "|" where the English
// library has one; accelerators sit on letters of the French word.
#include "LangLibrary.h"

namespace {

// Entries stay in ascending ResID order because CopyResText looks them up by binary search. Each
// number carries the same message as the English entry with that number, and placeholders such as
// %d, %s and %% appear in the same count and order. The strings keep French typography: a space
// before ":" and "?", and guillemets around %s in 10222 and 10223, while the file messages from
// 30200 on use straight quotes escaped as \". The table has no entry for numbers such as 30060 or
// 30600 to 30706, so asking for one of them returns 0.
constexpr TResText Texts[] = {
    {1001, u"&OK"},
    {1002, u"&Annuler"},
    {1053, u"Confirmation"},
    {1054, u"Saisie"},
    // Print preview
    {10202, u"Aperçu avant impression"},
    {10203, u"Zoom : %d %%"},
    {10204, u"Page %d sur %d"},
    {10205, u"&Options ...|Modifier les options d'impression"},
    {10206, u"&Imprimer ...|Imprimer les pages"},
    {10207, u"&Fermer|Fermer l'aperçu avant impression"},
    {10210, u"Page %d"},
    {10211, u"Première page"},
    {10212, u"Page précédente"},
    {10213, u"Page suivante"},
    {10214, u"Dernière page"},
    {10215, u"Zoom avant"},
    {10216, u"Zoom arrière"},
    {10217, u"Taille réelle"},
    {10218, u"Page entière"},
    {10219, u"Modifier la mise en page"},
    {10220, u"Enregistrer le fichier PDF"},
    {10221, u"Fichiers PDF (*.pdf)"},
    {10222, u"Impossible d'écrire le fichier « %s » : %s"},
    {10223, u"Impossible de démarrer l'imprimante « %s »."},
    // About box
    {10250, u"%s pour %s (build %s)"},
    {10251, u"Copyright © %s %s. Tous droits réservés."},
    {10252,
     u"Ce programme est fourni sans aucune garantie. Vous l'utilisez à vos propres risques."},
    {10256, u"Contact :"},
    {10257, u"Web :"},
    {10258, u"À propos ..."},
    {10259, u"&Fermer"},
    // Main window: File menu
    {20010, u"&Fichier"},
    {20011, u"Nouveau"},
    {20012, u"Nouveau depuis le presse-papiers|Créer une image à partir de l'image du "
            u"presse-papiers"},
    {20013, u"Ouvrir...|Ouvrir un fichier image"},
    {20014, u"Enregistrer|Enregistrer l'image"},
    {20015, u"Enregistrer sous...|Enregistrer l'image sous un autre nom"},
    {20016, u"Tout enregistrer|Enregistrer toutes les images modifiées"},
    {20017, u"Fermer|Fermer l'image"},
    {20018, u"Tout fermer|Fermer toutes les images"},
    {20019, u"Verrouiller|Protéger l'image contre les modifications"},
    {20020, u"Imprimer|Imprimer l'image"},
    {20021, u"Quitter|Quitter le programme"},
    // Edit menu
    {20030, u"&Édition"},
    {20031, u"Annuler|Annuler la dernière modification"},
    {20032, u"Rétablir|Rétablir la dernière modification annulée"},
    {20033, u"Couper|Couper la sélection vers le presse-papiers"},
    {20034, u"Copier|Copier la sélection dans le presse-papiers"},
    {20035, u"Coller|Coller l'image du presse-papiers"},
    {20036, u"Supprimer|Supprimer la sélection"},
    {20037, u"Tout sélectionner|Sélectionner toute l'image"},
    {20038, u"Recadrer|Recadrer l'image sur la sélection"},
    {20039, u"Copier vers...|Enregistrer la sélection dans un fichier"},
    {20040, u"Coller depuis...|Coller une image depuis un fichier"},
    // View menu
    {20050, u"&Affichage"},
    {20051, u"Grille|Afficher ou masquer la grille des pixels"},
    {20052, u"Zoom avant|Agrandir les pixels"},
    {20053, u"Zoom arrière|Réduire les pixels"},
    // Image menu; 20073, 20080 and 20081 are also the titles of their dialogs
    {20070, u"&Image"},
    {20071, u"Rotation à gauche|Faire pivoter l'image d'un quart de tour vers la gauche"},
    {20072, u"Rotation à droite|Faire pivoter l'image d'un quart de tour vers la droite"},
    {20073, u"Rotation"},
    {20074, u"Retourner verticalement|Mettre l'image la tête en bas"},
    {20075, u"Retourner horizontalement|Inverser la gauche et la droite de l'image"},
    {20076, u"Déplacer à gauche|Déplacer l'image d'un pixel vers la gauche"},
    {20077, u"Déplacer à droite|Déplacer l'image d'un pixel vers la droite"},
    {20078, u"Déplacer vers le haut|Déplacer l'image d'un pixel vers le haut"},
    {20079, u"Déplacer vers le bas|Déplacer l'image d'un pixel vers le bas"},
    {20080, u"Modifier les couleurs"},
    {20081, u"Modifier la taille"},
    // Effects menu; the effects with a dialog use their text as its title
    {20090, u"Effe&ts"},
    {20091, u"Moyenne|Adoucir l'image avec la moyenne des voisins de chaque pixel"},
    {20092, u"Flou gaussien|Rendre l'image floue avec un filtre gaussien"},
    {20093, u"Netteté|Accentuer la netteté de l'image"},
    {20094, u"Relief|Donner du relief à l'image"},
    {20095, u"Détection des contours|Faire ressortir les contours de l'image"},
    {20096, u"Éclaircir/Assombrir..."},
    {20097, u"Contraste..."},
    {20098, u"Mosaïque..."},
    {20099, u"Saturation..."},
    {20100, u"Inverser|Inverser les couleurs"},
    {20101, u"Niveaux de gris|Convertir l'image en niveaux de gris"},
    {20102, u"Flou divisé..."},
    {20103, u"Bruit de couleur..."},
    {20104, u"Coloriser..."},
    {20105, u"Désactivé|Donner à l'image l'aspect de l'icône d'un bouton désactivé"},
    {20106, u"Personnalisé...|Appliquer votre propre filtre"},
    {20107, u"Monochrome|Convertir l'image en noir et blanc"},
    {20108, u"Vignette..."},
    // Tools and Help menus; 20131 is also the title of the settings dialog
    {20130, u"&Outils"},
    {20131, u"Paramètres..."},
    {20150, u"Aid&e"},
    {20151, u"Sommaire|Ouvrir l'aide"},
    {20152, u"À propos...|Afficher la version et l'éditeur du programme"},
    // File commands
    {20160, u"%s a été modifié. Voulez-vous l'enregistrer ?"},
    {20161, u"Sans titre"},
    // New image, change size and change colours dialogs
    {20201, u"Taille"},
    {20202, u"Personnalisée"},
    {20203, u"Largeur :"},
    {20204, u"Hauteur :"},
    {20205, u"Carré"},
    {20210, u"Couleurs"},
    {20211, u"Couleurs vraies (24 bits)"},
    {20212, u"Couleurs vraies (32 bits)"},
    {20250, u"Largeur, hauteur actuelles : "},
    // Free rotation dialog
    {20300, u"Angle :"},
    {20301, u"Lisser"},
    // Settings dialog
    {20350, u"Général"},
    {20351, u"Taille des pixels :"},
    {20352, u"Grille des pixels"},
    // Text dialog
    {20400, u"Texte"},
    {20401, u"Texte :"},
    {20402, u"Police"},
    // Trim image dialog
    {20550, u"Rogner l'image"},
    // Custom filter dialog
    {20602, u"Le fichier existe déjà. Voulez-vous le remplacer ?"},
    {20603, u"Nom du fichier :"},
    // Main window: tool tips and accessible names of the tool buttons and of the
    // controls without a caption; 30050 is the language choice of the settings
    // dialog
    {30000, u"Sélection"},
    {30001, u"Pipette"},
    {30002, u"Crayon"},
    {30003, u"Pinceau"},
    {30004, u"Ligne"},
    {30005, u"Courbe"},
    {30006, u"Rectangle"},
    {30007, u"Rectangle arrondi"},
    {30008, u"Ellipse"},
    {30009, u"Polygone"},
    {30010, u"Remplissage"},
    {30011, u"Texte"},
    {30020, u"Mode de sélection"},
    {30021, u"Épaisseur du trait"},
    {30022, u"Remplissage et contour"},
    {30023, u"Forme du pinceau"},
    {30024, u"Angles"},
    {30025, u"Dégradé"},
    {30030, u"Aperçu"},
    {30031, u"Couleur de premier plan"},
    {30032, u"Couleur d'arrière-plan"},
    {30033, u"Couleurs par défaut"},
    {30034, u"Inverser les couleurs"},
    {30035, u"Opacité"},
    {30036, u"Lisser"},
    {30037, u"Palette"},
    {30038, u"Teinte"},
    {30039, u"Nuance"},
    {30040, u"Grille des pixels"},
    {30041, u"Images"},
    {30050, u"Langue :"},
    // Text dialog, beyond the documented texts
    {30100, u"Couleur..."},
    // File commands
    {30200, u"Impossible d'ouvrir \"%s\" :\n%s"},
    {30201, u"Impossible d'enregistrer \"%s\" :\n%s"},
    {30202, u"Le fichier \"%s\" n'existe plus. Il est retiré de la liste des fichiers récents."},
    {30203, u"Erreur"},
    {30204, u"\"%s\" existe déjà. Le remplacer ?"},
    // Effects and custom filter dialogs
    {30400, u"Le coefficient de la colonne %d, ligne %d n'est pas un nombre entier : \"%s\"."},
    {30401, u"%s n'est pas un nombre : \"%s\"."},
    {30402, u"\"%s\" ne peut pas nommer un fichier de filtre : le nom ne doit contenir ni \"/\" ni "
            u"\"\\\" et ne doit pas être \"..\"."},
    {30403, u"Le filtre n'a pas pu être enregistré."},
    {30404, u"Le filtre n'a pas pu être chargé."},
    {30405, u"Enregistrer le filtre"},
};
// The compiler checks that every ResID is strictly greater than the one before it. A duplicate or
// an entry moved out of place therefore stops the build instead of letting lower_bound pass over
// texts. For example, putting {10211, ...} ahead of {10210, ...} gives 10211 >= 10210, and the
// assertion fails. A new text must go in at its numeric position. The group comments do not affect
// the lookup, and free numbers such as those between 20108 and 20130 can be filled in as long as
// the order holds.
static_assert(IsSortedTable(Texts), "texts must be sorted by number");

} // namespace

// C linkage keeps the symbol under the plain name GetResStr, and default visibility keeps it
// exported even when the library is built with hidden visibility. Every language library defines
// this function with the same signature, so they are interchangeable at this one entry point. The
// function keeps no state and only reads the constexpr table, so repeated calls in any order give
// the same result. Lengths are counted in UTF-16 code units: the ç of "Aperçu" counts as one.
VEXLO_LANG_EXPORT int GetResStr(int ResID, char16_t *Buffer, int BufSize)
{
    // With ResID 1002 and BufSize 16, the eight characters of "&Annuler" are copied, a zero goes
    // into Buffer[8], and 8 is returned. With BufSize 8, the same eight characters fill the buffer
    // with no terminator and 8 is still returned, so a result equal to BufSize means there was no
    // room for the zero. A null Buffer, a BufSize of zero or less, or a number missing from the
    // table returns 0 and leaves Buffer untouched.
    return CopyResText(Texts, ResID, Buffer, BufSize);
}
