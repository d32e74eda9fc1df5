// System colours from the application palette. Apart from Types.cpp because
// it needs Qt Gui, which the batch tool's BMP path does without.
#include "platform/Types.h"

#include <QGuiApplication>
#include <QPalette>

// Maps each system colour index listed in Types.h to a role of the current application palette,
// read afresh on each call. Indices not handled below get the window colour.
TColor SystemColorToRGB(int Index)
{
    QPalette Pal = QGuiApplication::palette();
    QColor C;
    switch (Index) {
    // Scroll bar (0) and button face (15) share the button colour.
    case 0:
    case 15:
        C = Pal.color(QPalette::Button);
        break;
    case 5:
        C = Pal.color(QPalette::Base);
        break;
    case 6:
    // Window frame (6) and dark 3D shadow (21) share the shadow colour.
    case 21:
        C = Pal.color(QPalette::Shadow);
        break;
    case 8:
        C = Pal.color(QPalette::Text);
        break;
    case 12:
        C = Pal.color(QPalette::Dark);
        break;
    case 13:
        C = Pal.color(QPalette::Highlight);
        break;
    case 14:
        C = Pal.color(QPalette::HighlightedText);
        break;
    case 16:
        C = Pal.color(QPalette::Mid);
        break;
    case 17:
        // Gray text is the text colour of the disabled colour group.
        C = Pal.color(QPalette::Disabled, QPalette::Text);
        break;
    case 18:
        C = Pal.color(QPalette::ButtonText);
        break;
    case 20:
        C = Pal.color(QPalette::Light);
        break;
    case 22:
        C = Pal.color(QPalette::Midlight);
        break;
    default:
        C = Pal.color(QPalette::Window);
        break;
    }
    // Alpha is dropped, and the channels are packed red in the low byte.
    return RGB(C.red(), C.green(), C.blue());
}
