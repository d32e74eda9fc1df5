// What a page-tab strip offers so that the framework can fill its tab texts
// from text numbers without knowing the control. The strip implements it
// beside its widget base; the framework finds it with dynamic_cast.
#pragma once

#include <QString>

class TTabStripTexts
{
public:
    virtual ~TTabStripTexts() = default;

    virtual int TabCount() const = 0;
    // The selected tab, -1 for none.
    virtual int TabIndex() const = 0;
    virtual void SetTabIndex(int Value) = 0;
    // Renames tab Index (0 <= Index < TabCount()).
    virtual void SetTabText(int Index, const QString &Text) = 0;
};
