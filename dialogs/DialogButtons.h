// The OK and cancel pair at the foot of the dialogs.
#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;
class QPushButton;

// "&Ok" as Button1 (the default button, accepts) and Cancel as Button2
// (rejects), each at least 75 x 25, in a box for the caller to place.
QDialogButtonBox *MakeOkCancelButtons(QDialog *Dialog, QPushButton *&Ok, QPushButton *&Cancel,
                                      const QString &CancelCaption = QStringLiteral("&Abbruch"));
