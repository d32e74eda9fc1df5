// Dialogs and message boxes as the window manager frames them: a title and a
// close button, never minimise or maximise buttons (a dialog belongs to its
// owner window). Without this the X11 window managers offer all buttons.
#pragma once

class QDialog;

// Watches every dialog the program shows, Qt's own ones included; once per
// program, from the main window.
void InstallDialogFrames();
// The frame of one dialog, before it is first shown.
void SetDialogFrame(QDialog *Dialog);
// Marks a dialog whose size follows from its contents: it is shown at that
// size (its minimum, or what its texts need) and cannot be resized.
void KeepFixedSize(QDialog *Dialog);
