// vexlo-effects-man, a build tool: writes the manual page of vexlo-cli with its
// EFFECTS section made from the effect table, so the page cannot drift from
// what the program takes. Usage: vexlo-effects-man TEMPLATE OUT
#include "raster/VXEffects.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Roff text: a minus sign that is not a hyphen, for numbers and names alike.
std::string Roff(std::string_view Text)
{
    std::string Out;
    for (char C : Text) {
        if (C == '-' || C == '\\') Out += '\\';
        Out += C;
    }
    return Out;
}

std::string EffectsSection()
{
    std::ostringstream S;
    std::string Plain;
    for (const TEffectDef &E : Effects())
        if (E.ArgCount() == 0)
            Plain += std::string(Plain.empty() ? "" : ", ") + "\\fB" + Roff(E.Name) + "\\fR";
    S << "Without arguments: " << Plain << ".\n";
    S << "Numbers are those of the editor's effect dialog; with \\fB\\-\\-raw\\fR the\n"
         "effect routine's own argument is taken where it differs.\n";
    for (const TEffectDef &E : Effects()) {
        if (E.ArgCount() == 0) continue;
        S << ".TP\n.BI " << Roff(E.Name) << " \"";
        if (E.Color != TEffectColor::None) S << " RRGGBB";
        if (E.Number) S << ' ' << E.Number->Name;
        S << "\"\n";
        if (E.Color != TEffectColor::None) S << "The colour" << (E.Number ? "; " : ".\n");
        if (E.Number) {
            S << Roff(E.Number->Meaning) << ".\n";
            if (E.Number->ArgMeaning)
                S << "With \\fB\\-\\-raw\\fR: " << Roff(E.Number->ArgMeaning) << ".\n";
        }
    }
    return S.str();
}

} // namespace

int main(int Argc, char **Argv)
{
    if (Argc != 3) {
        std::cerr << "usage: vexlo-effects-man TEMPLATE OUT\n";
        return 2;
    }
    std::ifstream In(Argv[1]);
    std::ostringstream Page;
    std::string Line;
    bool Filled = false;
    while (std::getline(In, Line)) {
        Page << Line << '\n';
        if (Line == ".SH EFFECTS") {
            Page << EffectsSection();
            Filled = true;
        }
    }
    if (!In.eof() || !Filled) {
        std::cerr << Argv[1] << ": unreadable, or without an EFFECTS section\n";
        return 1;
    }
    std::ofstream Out(Argv[2]);
    Out << Page.str();
    return Out.good() ? 0 : 1;
}
