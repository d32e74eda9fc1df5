// The numbers of the program's texts in the language libraries, by name, so
// that code says which text it shows. The numbers themselves never change:
// every library answers them.
#pragma once

enum TTextNumber : int
{
    // Main window: the status bar's panels
    txStatusSizeBpp = 30042, // "%dx%d - %dBpp"
    txStatusPixel = 30043,   // "Pix: %d, %d"
    txStatusColor = 30044,   // "Col: $%s"
    txStatusArea = 30045,    // "Size: %d, %d"
    txStatusZoom = 30046,    // "Zoom: %d:1"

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
};
