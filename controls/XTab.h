// The page strip of the print preview: classic raised tabs; a change of the
// tab list keeps the selection while it still names a tab.
#pragma once

#include "controls/XTabBase.h"

class TXTab : public TXTabBase
{
    Q_OBJECT
public:
    explicit TXTab(QWidget *Parent = nullptr);

protected:
    void DrawTabShape(TCanvas &Canvas, const TRect &R) override;
    void TabsChanged() override;
};
