// The strip of open documents: flat tabs; any change of its tab list clears
// the selection unless made between BeginUpdate and EndUpdate.
#pragma once

#include "controls/XTabBase.h"

class TXTabCtrl : public TXTabBase
{
    Q_OBJECT
public:
    explicit TXTabCtrl(QWidget *Parent = nullptr);

    // Stops the reset of TabIndex on list changes until EndUpdate; no nesting.
    void BeginUpdate();
    void EndUpdate(bool Redraw);

protected:
    void DrawTabShape(TCanvas &Canvas, const TRect &R) override;
    void TabsChanged() override;
};
