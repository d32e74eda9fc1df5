// Drawing routines of the page tab strip: classic raised tabs with cut
// corners. Text, arrow buttons and pictures are shared with XTabUtls.
#pragma once

#include "controls/XTabUtls.h"

void DrawClassicTab(TCanvas &Canvas, const TRect &R, TXTabsPos Pos);
