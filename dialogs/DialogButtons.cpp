/*
 * Builds the OK and cancel pair in a button box owned by the dialog, returns both buttons through
 * the reference parameters, and wires the box's accepted and rejected signals to the dialog's
 * accept and reject.
 */
#include "dialogs/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox *MakeOkCancelButtons(QDialog *Dialog, QPushButton *&Ok, QPushButton *&Cancel,
                                      const QString &CancelCaption)
{
    auto *Box = new QDialogButtonBox(Dialog);
    Ok = Box->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    // Names that a form manager's data rows use, as in the change-colours dialog.
    Ok->setObjectName(QStringLiteral("Button1"));
    Ok->setDefault(true);
    Cancel = Box->addButton(CancelCaption, QDialogButtonBox::RejectRole);
    Cancel->setObjectName(QStringLiteral("Button2"));
    for (QPushButton *B : {Ok, Cancel})
        B->setMinimumSize(75, 25);
    QObject::connect(Box, &QDialogButtonBox::accepted, Dialog, &QDialog::accept);
    QObject::connect(Box, &QDialogButtonBox::rejected, Dialog, &QDialog::reject);
    return Box;
}
