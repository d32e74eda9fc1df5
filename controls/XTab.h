// The page strip of the print preview: classic raised tabs; a change of the
// tab list keeps the selection while it still names a tab.
#pragma once

#include "controls/XTabBase.h"
#include "framework/TabStripTexts.h"

class TXTab : public TXTabBase, public TTabStripTexts
{
    Q_OBJECT
public:
    explicit TXTab(QWidget *Parent = nullptr);

    // What the form manager uses to put translated texts on the tabs.
    int TabCount() const override { return Tabs().Count(); }
    int TabIndex() const override { return TXTabBase::TabIndex(); }
    void SetTabIndex(int Value) override { TXTabBase::SetTabIndex(Value); }
    void SetTabText(int Index, const QString &Text) override { Tabs().SetString(Index, Text); }

protected:
    void DrawTabShape(TCanvas &Canvas, const TRect &R) override;
    void TabsChanged() override;
};
