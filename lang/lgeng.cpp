// English language library. Commands that appear on the tool bar carry a hint
// after "|"; texts that also serve as a window title or as a whole caption
// (dialog titles, menus, buttons) carry none.
#include "LangLibrary.h"

namespace {

constexpr TResText Texts[] = {
    {1001, u"&OK"},
    {1002, u"&Cancel"},
    {1053, u"Confirmation"},
    {1054, u"Input"},
    // Print preview
    {10202, u"Print Preview"},
    {10203, u"Zoom: %d %%"},
    {10204, u"Page %d of %d"},
    {10205, u"&Options ...|Change the print options"},
    {10206, u"&Print ...|Print the pages"},
    {10207, u"&Close|Close the print preview"},
    {10210, u"Page %d"},
    {10211, u"First page"},
    {10212, u"Previous page"},
    {10213, u"Next page"},
    {10214, u"Last page"},
    {10215, u"Zoom in"},
    {10216, u"Zoom out"},
    {10217, u"Actual size"},
    {10218, u"Whole page"},
    {10219, u"Edit layout"},
    {10220, u"Save PDF File"},
    {10221, u"PDF files (*.pdf)"},
    {10222, u"Cannot write the file \"%s\": %s"},
    {10223, u"Cannot start the printer \"%s\"."},
    // About box
    {10250, u"%s for %s (Build %s)"},
    {10251, u"Copyright © %s %s. All rights reserved."},
    {10252, u"This program is provided without any warranty. You use it at your own risk."},
    {10256, u"Contact:"},
    {10257, u"Web:"},
    {10258, u"About ..."},
    {10259, u"&Close"},
    // Main window: File menu
    {20010, u"&File"},
    {20011, u"New"},
    {20012, u"New from Clipboard|Create a new image from the picture on the clipboard"},
    {20013, u"Open...|Open an image file"},
    {20014, u"Save|Save the image"},
    {20015, u"Save As...|Save the image under a new name"},
    {20016, u"Save All|Save all changed images"},
    {20017, u"Close|Close the image"},
    {20018, u"Close All|Close all images"},
    {20019, u"Lock|Protect the image from changes"},
    {20020, u"Print|Print the image"},
    {20021, u"Exit|Quit the program"},
    // Edit menu
    {20030, u"&Edit"},
    {20031, u"Undo|Undo the last change"},
    {20032, u"Redo|Redo the last undone change"},
    {20033, u"Cut|Cut the selection to the clipboard"},
    {20034, u"Copy|Copy the selection to the clipboard"},
    {20035, u"Paste|Paste the picture from the clipboard"},
    {20036, u"Delete|Delete the selection"},
    {20037, u"Select All|Select the whole image"},
    {20038, u"Crop|Crop the image to the selection"},
    {20039, u"Copy To...|Save the selection as a file"},
    {20040, u"Paste From...|Paste a picture from a file"},
    // View menu
    {20050, u"&View"},
    {20051, u"Grid|Show or hide the pixel grid"},
    {20052, u"Zoom In|Enlarge the pixels"},
    {20053, u"Zoom Out|Reduce the pixels"},
    // Image menu; 20073, 20080 and 20081 are also the titles of their dialogs
    {20070, u"&Image"},
    {20071, u"Rotate Left|Rotate the image a quarter turn to the left"},
    {20072, u"Rotate Right|Rotate the image a quarter turn to the right"},
    {20073, u"Rotate"},
    {20074, u"Flip Vertically|Turn the image upside down"},
    {20075, u"Flip Horizontally|Swap the left and right sides of the image"},
    {20076, u"Move Left|Move the image one pixel to the left"},
    {20077, u"Move Right|Move the image one pixel to the right"},
    {20078, u"Move Up|Move the image one pixel up"},
    {20079, u"Move Down|Move the image one pixel down"},
    {20080, u"Change Colors"},
    {20081, u"Change Size"},
    // Effects menu; the effects with a dialog use their text as its title
    {20090, u"Effe&cts"},
    {20091, u"Mean|Soften the image with the mean of each pixel's neighbours"},
    {20092, u"Gaussian|Blur the image with a Gaussian filter"},
    {20093, u"Sharpening|Sharpen the image"},
    {20094, u"Embossing|Emboss the image"},
    {20095, u"Edge detection|Show the edges of the image"},
    {20096, u"Brightening/Darkening..."},
    {20097, u"Contrast..."},
    {20098, u"Block..."},
    {20099, u"Color saturation..."},
    {20100, u"Invert|Invert the colors"},
    {20101, u"Grayscale|Turn the image into shades of gray"},
    {20102, u"Split blur..."},
    {20103, u"Color noise..."},
    {20104, u"Colorize..."},
    {20105, u"Disabled|Make the image look like a disabled button picture"},
    {20106, u"Custom...|Apply a filter of your own"},
    {20107, u"Monochrome|Turn the image into black and white"},
    {20108, u"Vignette..."},
    // Extras and Help menus; 20131 is also the title of the settings dialog
    {20130, u"&Tools"},
    {20131, u"Settings..."},
    {20150, u"&Help"},
    {20151, u"Contents|Open the help"},
    {20152, u"About...|Show the program's version and maker"},
    // File commands
    {20160, u"%s has been changed. Save it?"},
    {20161, u"Untitled"},
    // New image, change size and change colours dialogs
    {20201, u"Size"},
    {20202, u"Custom"},
    {20203, u"Width:"},
    {20204, u"Height:"},
    {20205, u"Square"},
    {20210, u"Colors"},
    {20211, u"True Color (24 bit)"},
    {20212, u"True Color (32 bit)"},
    {20250, u"Current width, height: "},
    // Free rotation dialog
    {20300, u"Angle:"},
    {20301, u"Smooth"},
    // Settings dialog
    {20350, u"General"},
    {20351, u"Pixel size:"},
    {20352, u"Pixel grid"},
    // Text dialog
    {20400, u"Text"},
    {20401, u"Text:"},
    {20402, u"Font"},
    // Trim image dialog
    {20550, u"Trim Image"},
    // Custom filter dialog
    {20602, u"The file already exists. Overwrite it?"},
    {20603, u"File name:"},
    // Main window: tool tips and accessible names of the tool buttons and of the
    // controls without a caption; 30050 is the language choice of the settings
    // dialog
    {30000, u"Select"},
    {30001, u"Color Picker"},
    {30002, u"Pencil"},
    {30003, u"Brush"},
    {30004, u"Line"},
    {30005, u"Curve"},
    {30006, u"Rectangle"},
    {30007, u"Rounded Rectangle"},
    {30008, u"Ellipse"},
    {30009, u"Polygon"},
    {30010, u"Fill"},
    {30011, u"Text"},
    {30020, u"Selection mode"},
    {30021, u"Pen width"},
    {30022, u"Fill and outline"},
    {30023, u"Brush shape"},
    {30024, u"Corners"},
    {30025, u"Gradient"},
    {30030, u"Preview"},
    {30031, u"Foreground color"},
    {30032, u"Background color"},
    {30033, u"Default colors"},
    {30034, u"Swap colors"},
    {30035, u"Alpha"},
    {30036, u"Smooth"},
    {30037, u"Palette"},
    {30038, u"Hue"},
    {30039, u"Shade"},
    {30040, u"Pixel grid"},
    {30041, u"Images"},
    {30050, u"Language:"},
    // Text dialog, beyond the documented texts
    {30100, u"Color..."},
    // File commands
    {30200, u"Cannot open \"%s\":\n%s"},
    {30201, u"Cannot save \"%s\":\n%s"},
    {30202, u"The file \"%s\" no longer exists. It is removed from the list of recent files."},
    {30203, u"Error"},
    {30204, u"\"%s\" already exists. Replace it?"},
    // Effects and custom filter dialogs
    {30400, u"The coefficient in column %d, row %d is not a whole number: \"%s\"."},
    {30401, u"%s is not a number: \"%s\"."},
    {30402, u"\"%s\" cannot name a filter file: the name must not contain \"/\" or \"\\\" and must "
            u"not be \"..\"."},
    {30403, u"The filter could not be saved."},
    {30404, u"The filter could not be loaded."},
    {30405, u"Save filter"},
};
static_assert(IsSortedTable(Texts), "texts must be sorted by number");

} // namespace

VEXLO_LANG_EXPORT int GetResStr(int ResID, char16_t *Buffer, int BufSize)
{
    return CopyResText(Texts, ResID, Buffer, BufSize);
}
