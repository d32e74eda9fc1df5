// The question at start-up after a run that did not end cleanly: which of the
// documents it left recovery copies of to open again.
#pragma once

#include "document/VXRecovery.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

class TRecoverForm : public QDialog
{
    Q_OBJECT
public:
    enum TChoice
    {
        rcLater,   // closed: the copies are offered again next time
        rcRestore, // Chosen() are restored, the others offered again next time
        rcDiscard, // every copy listed is removed
    };
    TRecoverForm(const std::vector<TRecoveryOrphan> &Orphans, QWidget *Parent = nullptr);

    TChoice Choice() const { return FChoice; }
    // Indexes into the orphans, in list order.
    std::vector<int> Chosen() const;

    QLabel *Label1 = nullptr;
    QTreeWidget *CopyList = nullptr; // a row per copy: picture, name, time; checkable
    QPushButton *RestoreAllButton = nullptr;
    QPushButton *RestoreSelectedButton = nullptr;
    QPushButton *DiscardButton = nullptr;

private:
    void Finish(TChoice Choice, bool All);
    TChoice FChoice = rcLater;
};
