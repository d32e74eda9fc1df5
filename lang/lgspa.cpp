// Spanish language library. Commands carry a hint after "|" where the English
// library has one; accelerators sit on letters of the Spanish word.
#include "LangLibrary.h"

namespace {

// Each entry pairs a text number with a UTF-16 literal, and the entries are grouped by the window
// or menu that uses them. Inside a text, "&" comes before the accelerator letter and "|" separates
// a command from its hint. "%d" and "%s" are printf-style fields, and "%%" is a literal percent
// sign: 10203 with 150 reads "Zoom: 150 %", and 10204 with 2 and 5 reads "Página 2 de 5". "%1" in
// the help messages is written as it stands. A translation keeps each field's kind, count and
// order. "\n" in 30200 and 30201 puts the reason on its own line.
constexpr TResText Texts[] = {
    {1001, u"&Aceptar"},
    {1002, u"&Cancelar"},
    {1053, u"Confirmación"},
    {1054, u"Entrada"},
    // Print preview
    {10202, u"Vista previa de impresión"},
    {10203, u"Zoom: %d %%"},
    {10204, u"Página %d de %d"},
    {10205, u"&Opciones ...|Cambiar las opciones de impresión"},
    {10206, u"&Imprimir ...|Imprimir las páginas"},
    {10207, u"&Cerrar|Cerrar la vista previa de impresión"},
    {10210, u"Página %d"},
    {10211, u"Primera página"},
    {10212, u"Página anterior"},
    {10213, u"Página siguiente"},
    {10214, u"Última página"},
    {10215, u"Acercar"},
    {10216, u"Alejar"},
    {10217, u"Tamaño real"},
    {10218, u"Página completa"},
    {10219, u"Editar diseño"},
    {10220, u"Guardar archivo PDF"},
    {10221, u"Archivos PDF (*.pdf)"},
    {10222, u"No se puede escribir el archivo \"%s\": %s"},
    {10223, u"No se puede iniciar la impresora \"%s\"."},
    // About box
    {10250, u"%s para %s (compilación %s)"},
    {10251, u"Copyright © %s %s. Todos los derechos reservados."},
    {10252, u"Este programa se proporciona sin ninguna garantía. Usted lo utiliza bajo su propia "
            u"responsabilidad."},
    {10256, u"Contacto:"},
    {10257, u"Web:"},
    {10258, u"Acerca de ..."},
    {10259, u"&Cerrar"},
    // Main window: File menu
    {20010, u"&Archivo"},
    {20011, u"Nuevo"},
    {20012, u"Nuevo desde el portapapeles|Crear una imagen nueva a partir de la imagen del "
            u"portapapeles"},
    {20013, u"Abrir...|Abrir un archivo de imagen"},
    {20014, u"Guardar|Guardar la imagen"},
    {20015, u"Guardar como...|Guardar la imagen con otro nombre"},
    {20016, u"Guardar todo|Guardar todas las imágenes modificadas"},
    {20017, u"Cerrar|Cerrar la imagen"},
    {20018, u"Cerrar todo|Cerrar todas las imágenes"},
    {20019, u"Bloquear|Proteger la imagen contra cambios"},
    {20020, u"Imprimir|Imprimir la imagen"},
    {20021, u"Salir|Salir del programa"},
    // Edit menu
    {20030, u"&Edición"},
    {20031, u"Deshacer|Deshacer el último cambio"},
    {20032, u"Rehacer|Rehacer el último cambio deshecho"},
    {20033, u"Cortar|Cortar la selección al portapapeles"},
    {20034, u"Copiar|Copiar la selección al portapapeles"},
    {20035, u"Pegar|Pegar la imagen del portapapeles"},
    {20036, u"Eliminar|Eliminar la selección"},
    {20037, u"Seleccionar todo|Seleccionar toda la imagen"},
    {20038, u"Recortar|Recortar la imagen a la selección"},
    {20039, u"Copiar en...|Guardar la selección en un archivo"},
    {20040, u"Pegar desde...|Pegar una imagen desde un archivo"},
    // View menu
    {20050, u"&Ver"},
    {20051, u"Cuadrícula|Mostrar u ocultar la cuadrícula de píxeles"},
    {20052, u"Acercar|Agrandar los píxeles"},
    {20053, u"Alejar|Reducir los píxeles"},
    // Image menu; 20073, 20080 and 20081 are also the titles of their dialogs
    {20070, u"&Imagen"},
    {20071, u"Girar a la izquierda|Girar la imagen un cuarto de vuelta a la izquierda"},
    {20072, u"Girar a la derecha|Girar la imagen un cuarto de vuelta a la derecha"},
    {20073, u"Girar"},
    {20074, u"Voltear verticalmente|Poner la imagen boca abajo"},
    {20075, u"Voltear horizontalmente|Intercambiar los lados izquierdo y derecho de la imagen"},
    {20076, u"Mover a la izquierda|Mover la imagen un píxel a la izquierda"},
    {20077, u"Mover a la derecha|Mover la imagen un píxel a la derecha"},
    {20078, u"Mover arriba|Mover la imagen un píxel hacia arriba"},
    {20079, u"Mover abajo|Mover la imagen un píxel hacia abajo"},
    {20080, u"Cambiar colores"},
    {20081, u"Cambiar tamaño"},
    // Effects menu; the effects with a dialog use their text as its title
    {20090, u"Efe&ctos"},
    {20091, u"Media|Suavizar la imagen con la media de los vecinos de cada píxel"},
    {20092, u"Desenfoque gaussiano|Desenfocar la imagen con un filtro gaussiano"},
    {20093, u"Enfocar|Aumentar la nitidez de la imagen"},
    {20094, u"Relieve|Aplicar un efecto de relieve a la imagen"},
    {20095, u"Detección de bordes|Resaltar los bordes de la imagen"},
    {20096, u"Aclarar/Oscurecer..."},
    {20097, u"Contraste..."},
    {20098, u"Mosaico..."},
    {20099, u"Saturación de color..."},
    {20100, u"Invertir|Invertir los colores"},
    {20101, u"Escala de grises|Convertir la imagen a escala de grises"},
    {20102, u"Desenfoque dividido..."},
    {20103, u"Ruido de color..."},
    {20104, u"Colorear..."},
    {20105, u"Desactivado|Dar a la imagen el aspecto del icono de un botón desactivado"},
    {20106, u"Personalizado...|Aplicar un filtro propio"},
    {20107, u"Monocromo|Convertir la imagen a blanco y negro"},
    {20108, u"Viñeta..."},
    // Tools and Help menus; 20131 is also the title of the settings dialog
    {20130, u"&Herramientas"},
    {20131, u"Configuración..."},
    {20150, u"Ay&uda"},
    {20151, u"Contenido|Abrir la ayuda"},
    {20152, u"Acerca de...|Mostrar la versión y el autor del programa"},
    // File commands
    {20160, u"%s ha cambiado. ¿Desea guardarlo?"},
    {20161, u"Sin título"},
    // New image, change size and change colours dialogs
    {20201, u"Tamaño"},
    {20202, u"Personalizado"},
    {20203, u"Ancho:"},
    {20204, u"Alto:"},
    {20205, u"Cuadrado"},
    {20210, u"Colores"},
    {20211, u"Color verdadero (24 bits)"},
    {20212, u"Color verdadero (32 bits)"},
    {20250, u"Ancho y alto actuales: "},
    // Free rotation dialog
    {20300, u"Ángulo:"},
    {20301, u"Suavizar"},
    // Settings dialog
    {20350, u"General"},
    {20351, u"Tamaño de píxel:"},
    {20352, u"Cuadrícula de píxeles"},
    // Text dialog
    {20400, u"Texto"},
    {20401, u"Texto:"},
    {20402, u"Fuente"},
    // Trim image dialog
    {20550, u"Recortar bordes"},
    // Custom filter dialog
    {20602, u"El archivo ya existe. ¿Desea sobrescribirlo?"},
    {20603, u"Nombre de archivo:"},
    // Main window: tool tips and accessible names of the tool buttons and of the
    // controls without a caption; 30050 is the language choice of the settings
    // dialog
    {30000, u"Selección"},
    {30001, u"Cuentagotas"},
    {30002, u"Lápiz"},
    {30003, u"Pincel"},
    {30004, u"Línea"},
    {30005, u"Curva"},
    {30006, u"Rectángulo"},
    {30007, u"Rectángulo redondeado"},
    {30008, u"Elipse"},
    {30009, u"Polígono"},
    {30010, u"Relleno"},
    {30011, u"Texto"},
    {30020, u"Modo de selección"},
    {30021, u"Grosor del trazo"},
    {30022, u"Relleno y contorno"},
    {30023, u"Forma del pincel"},
    {30024, u"Esquinas"},
    {30025, u"Degradado"},
    {30030, u"Vista previa"},
    {30031, u"Color de primer plano"},
    {30032, u"Color de fondo"},
    {30033, u"Colores predeterminados"},
    {30034, u"Intercambiar colores"},
    {30035, u"Opacidad"},
    {30036, u"Suavizar"},
    {30037, u"Paleta"},
    {30038, u"Tono"},
    {30039, u"Sombreado"},
    {30040, u"Cuadrícula de píxeles"},
    {30041, u"Imágenes"},
    {30050, u"Idioma:"},
    {30060, u"No se pueden guardar la configuración ni los archivos recientes."},
    // Text dialog, beyond the documented texts
    {30100, u"Color..."},
    // File commands
    {30200, u"No se puede abrir \"%s\":\n%s"},
    {30201, u"No se puede guardar \"%s\":\n%s"},
    {30202, u"El archivo \"%s\" ya no existe. Se quita de la lista de archivos recientes."},
    {30203, u"Error"},
    {30204, u"\"%s\" ya existe. ¿Desea reemplazarlo?"},
    // Effects and custom filter dialogs
    {30400, u"El coeficiente de la columna %d, fila %d no es un número entero: \"%s\"."},
    {30401, u"%s no es un número: \"%s\"."},
    {30402, u"\"%s\" no puede ser el nombre de un archivo de filtro: el nombre no debe contener "
            u"\"/\" ni \"\\\" ni ser \"..\"."},
    {30403, u"No se pudo guardar el filtro."},
    {30404, u"No se pudo cargar el filtro."},
    {30405, u"Guardar filtro"},
    // the help window and its messages
    {30600, u"Ayuda de Vexlo"},
    {30601, u"Atrás"},
    {30602, u"Adelante"},
    {30603, u"No se encontró la carpeta de ayuda %1."},
    {30604, u"No se encontró la página de ayuda %1."},
    {30605, u"Contenido"},
    {30706, u"Imagen"},
};
// The check runs at compile time on the constexpr table, so a text added out of numeric order
// stops the build. New entries go where their number puts them, not at the end of a group, since
// the group comments are only labels. Numbers need not be contiguous: 30060 is followed by 30100,
// and 30605 by 30706.
static_assert(IsSortedTable(Texts), "texts must be sorted by number");

} // namespace

// This is the library's only exported function. The table sits in an anonymous namespace, so other
// code reaches the Spanish texts only by number, through here. The texts are stored as char16_t,
// the same type as Buffer, so nothing is converted between the table and the caller. Buffer and
// BufSize describe storage the caller owns. ResID is one of the table's numbers, for example 20014
// for the Save command and its hint.
VEXLO_LANG_EXPORT int GetResStr(int ResID, char16_t *Buffer, int BufSize)
{
    // Lookup and copying are left to CopyResText, called with this library's table, and its return
    // value is passed on unchanged. What happens for a number the table lacks (such as 1055,
    // between 1054 and 10202), or for a buffer shorter than the text, is decided there, not here.
    return CopyResText(Texts, ResID, Buffer, BufSize);
}
