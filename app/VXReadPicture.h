// Reading a picture file for the editor off the GUI thread: the window keeps
// painting meanwhile, and a read that takes a while can be cancelled.
#pragma once

#include "platform/ImageFiles.h"

#include <functional>

class QWidget;
class TBitmap;

// Reads FileName as Type into Bitmap on a worker thread and returns once the
// read has ended, in the order of the calls. The caller's window keeps
// processing events (input waits while no progress window is up); after
// 400 ms a modal window "Opening NAME..." with Cancel appears. Returns false
// when the user cancelled (Bitmap is then unchanged); a file that cannot be
// read throws EImageFileError as ReadImageFile does. A picture of up to
// 256 x 256 pixels from a file of up to 1 MB is read at once on the calling
// thread: it takes milliseconds whatever the file holds.
bool ReadPictureWithProgress(QWidget *Parent, TBitmap &Bitmap, const QString &FileName,
                             TImageFileType Type);

// For tests: called on the worker thread before each read, so that a test
// can hold a read until it has looked at the window.
extern std::function<void()> BeforePictureRead;
