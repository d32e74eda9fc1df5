// The numbers of the program's texts in the language libraries, by name, so
// that code says which text it shows. The numbers themselves never change:
// every library answers them.
#pragma once

enum TTextNumber : int
{
    // Main window: the menus and their commands
    txFileMenu = 20010,
    txNew = 20011,
    txNewFromClipboard = 20012,
    txOpen = 20013,
    txSave = 20014,
    txSaveAs = 20015,
    txSaveAll = 20016,
    txClose = 20017,
    txCloseAll = 20018,
    txLock = 20019,
    txPrint = 20020,
    txExit = 20021,
    txEditMenu = 20030,
    txUndo = 20031,
    txRedo = 20032,
    txCut = 20033,
    txCopy = 20034,
    txPaste = 20035,
    txDelete = 20036,
    txSelectAll = 20037,
    txCrop = 20038,
    txCopyTo = 20039,
    txPasteFrom = 20040,
    txViewMenu = 20050,
    txGrid = 20051,
    txZoomIn = 20052,
    txZoomOut = 20053,
    txPictureMenu = 20070,
    txRotateLeft = 20071,
    txRotateRight = 20072,
    txRotateFree = 20073,
    txMirrorVert = 20074,
    txMirrorHorz = 20075,
    txMoveLeft = 20076,
    txMoveRight = 20077,
    txMoveTop = 20078,
    txMoveBottom = 20079,
    txChangeColors = 20080,
    txChangeSize = 20081,
    txEffectsMenu = 20090,
    txCustomFilter = 20106,
    txExtrasMenu = 20130,
    txSettings = 20131,
    txHelpMenu = 20150,
    txContent = 20151,
    txInfo = 20152,

    // Main window: messages and names
    txConfirm = 1053,           // "Bestätigung", the title of questions
    txSaveChanged = 20160,      // "%s wurde geändert. Speichern?"
    txUntitled = 20161,         // "Unbenannt"
    txDataFolderFailed = 30060, // settings and recent files cannot be saved
    txOpenFailed = 30200,       // "Die Datei "%s" kann nicht geöffnet werden:\n%s"
    txSaveFailed = 30201,       // "Die Datei "%s" kann nicht gespeichert werden:\n%s"
    txFileGone = 30202,         // a recent file that no longer exists
    txError = 30203,            // "Fehler"
    txReplaceFile = 30204,      // ""%s" ist bereits vorhanden. Ersetzen?"
    txHelpTitle = 30600,        // "Vexlo-Hilfe"

    // Main window: tool tips and accessible names of the controls without a
    // caption; the twelve tools in the order of the tool buttons
    txToolSelection = 30000,
    txToolColorPicker = 30001,
    txToolPencil = 30002,
    txToolBrush = 30003,
    txToolLine = 30004,
    txToolCurve = 30005,
    txToolRectangle = 30006,
    txToolRoundRect = 30007,
    txToolEllipse = 30008,
    txToolPolygon = 30009,
    txToolFill = 30010,
    txToolText = 30011,
    txSelectionModePicker = 30020,
    txPenWidthPicker = 30021,
    txBrushPenPicker = 30022,
    txBrushModePicker = 30023,
    txPolygonPicker = 30024,
    txGradientPicker = 30025,
    txPreviewName = 30030,
    txForeColorName = 30031,
    txBackColorName = 30032,
    txDefaultColors = 30033,
    txSwapColors = 30034,
    txAlphaName = 30035,
    txSmooth = 30036,
    txPaletteName = 30037,
    txHueName = 30038,
    txShadeName = 30039,
    txPixelGridName = 30040,
    txImagesName = 30041,

    // Main window: the status bar's panels
    txStatusSizeBpp = 30042,    // "%dx%d - %dBpp"
    txStatusPixel = 30043,      // "Pix: %d, %d"
    txStatusColor = 30044,      // "Col: %s", the colour as "#RRGGBB"
    txStatusArea = 30045,       // "Size: %d, %d"
    txStatusZoom = 30046,       // "Zoom: %d:1"
    txStatusColorAlpha = 30047, // "Col: %s, Alpha: %d", a 32-bit picture's pixel

    // Main window: commands beyond the documented menus
    txFitView = 30150,
    txActualPixels = 30151,
    txKeyboardShortcuts = 30152,
    // The picture types of the file dialogs' filters
    txFilterAllPictures = 30153,
    txFilterBitmap = 30154,
    txFilterGif = 30155,
    txFilterJpeg = 30156,
    txFilterPng = 30157,
    // The colour panel's palette
    txPaletteMenu = 30158,
    txLoadPalette = 30159,
    txSavePalette = 30160,
    txPaletteFromImage = 30161,
    txDefaultPalette = 30162,
    txFilterGpl = 30163,
    txFilterPal = 30164,
    txFilterHex = 30165,
    txFilterAllPalettes = 30166,
    txFilterIcon = 30167,
    txFilterCursor = 30168,

    // New image and change size dialogs
    txTrueColor24 = 20211,
    txTrueColor32 = 20212,
    txAnchorGroup = 30260,
    txAnchorFirst = 30261, // the nine anchors in the order of AnchorNames

    // Effect dialog: the panels' labels (the effect table names them), the
    // colorize panel
    txGammaLabel = 30410,
    txAlphaLabel = 30411,
    txSizeLabel = 30412,
    txSaturationLabel = 30413,
    txSplitBlurLabel = 30414,
    txColorNoiseLabel = 30415,
    txVignetteLabel = 30416,
    txColorizeLabel = 30417,
    txColorizeRed = 30418,   // "R: %d"
    txColorizeGreen = 30419, // "G: %d"
    txColorizeBlue = 30420,  // "B: %d"

    // Custom filter dialog
    txCustomFilterTitle = 30430,
    txCustomFilterSettings = 30431,
    txCustomFilterCoefficients = 30432,
    txCustomFilterFile = 30433,
    txCustomFilterMatrix = 30434,
    txCustomFilterScale = 30435,
    txCustomFilterOffset = 30436,

    // Autosave and recovery
    txRecoverTitle = 30800,
    txRecoverIntro = 30801,
    txRecoverAll = 30802,
    txRecoverSelected = 30803,
    txRecoverDiscard = 30804,
    txRecoverDocument = 30805,
    txRecoverSaved = 30806,
    txRecoverOld = 30807, // "%s recovery copies ... older than 30 days. Remove them?"
    txRecoverDamaged = 30808,
    txAutosaveFailed = 30809,
    txAutosaveOff = 30810,
    txAutosaveSetting = 30811,
    txRecoverFailed = 30812, // "\"%s\" could not be restored:"

    // Reading a picture file
    txOpeningFile = 30820, // "Opening \"%s\"..."

    // Transparency
    txTransparentColor = 30840, // the transparent colour's swatch
    txConvertTo32Bit = 30841,   // the transparent colour in a 24-bit picture
    txNewTransparent = 30842,   // new-image dialog: a 32-bit image starts transparent

    // Icons: commands, page strip, icon sizes dialog, preview, theme export
    txIconSizes = 30900,
    txSetHotspot = 30901,
    txIconPreview = 30902,
    txExportIconTheme = 30903,
    txIconSizesPages = 30904,
    txIconSizesSize = 30905,
    txIconSizesFromPage = 30906,
    txIconSizesEmpty = 30907,
    txIconSizesAdd = 30908,
    txIconSizesRemove = 30909,
    txPageStripName = 30910,
    txPageName = 30911,      // "Page %d: %s"
    txStatusPage = 30912,    // "Page %d of %d"
    txSaveOnePage = 30913,   // "... only the current page (%s) is saved to \"%s\"."
    txIconThemeName = 30914, // "Name of the icon:"
    txIconThemeDone = 30915, // "%d pictures written to \"%s\"."
    txIconThemeBadName = 30916,
    txNewIcon = 30917,
    txNewIconSizes = 30918,
    txIconPreviewName = 30919,
};
