#include "app/VXReadPicture.h"

#include "framework/ResourceManager.h"
#include "framework/TextNumbers.h"
#include "framework/Utils.h"
#include "platform/Bitmap.h"
#include "platform/ReadControl.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <exception>
#include <thread>

std::function<void()> BeforePictureRead;

namespace {

// Shorter reads finish before any window could be seen.
constexpr int ProgressDelayMs = 400;

// Every decoder's work is bounded by the file's bytes and the picture's
// pixels, so a picture of the editor's own sizes from a small file takes a few
// milliseconds: it is read at once, without a thread's hand-over, which costs
// more than the read on a busy machine.
bool IsQuickRead(const QString &FileName, TImageFileType Type)
{
    if (BeforePictureRead) return false; // a test holds the read
    if (QFileInfo(FileName).size() > 1024 * 1024) return false;
    try {
        const TImageHeader Header = ReadImageFileHeader(FileName, Type);
        return qint64(Header.Width) * Header.Height <= 256 * 256;
    } catch (const EImageFileError &) {
        return false; // the full read says why, in its own words
    }
}

// The small modal window of a long read: the file's name, a bar and Cancel
// (Escape cancels too).
class TReadProgressWindow : public QDialog
{
public:
    TReadProgressWindow(QWidget *Parent, const QString &FileName) : QDialog(Parent)
    {
        setObjectName(QStringLiteral("ReadProgressWindow"));
        setWindowTitle(QApplication::applicationDisplayName());
        setModal(true);
        auto *Layout = new QVBoxLayout(this);
        auto *Label = new QLabel(
            FormatText(GetResStringDef(txOpeningFile, QStringLiteral("„%s“ wird geöffnet …")),
                       {QFileInfo(FileName).fileName()}),
            this);
        Label->setObjectName(QStringLiteral("ReadProgressLabel"));
        Layout->addWidget(Label);
        Bar = new QProgressBar(this);
        Bar->setRange(0, 100);
        Bar->setAccessibleName(Label->text());
        Layout->addWidget(Bar);
        auto *Cancel = new QPushButton(GetResStringDef(1002, QStringLiteral("&Abbrechen")), this);
        Cancel->setObjectName(QStringLiteral("ReadProgressCancel"));
        Layout->addWidget(Cancel, 0, Qt::AlignRight);
        connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
        setMinimumWidth(320);
    }
    QProgressBar *Bar = nullptr;
};

} // namespace

bool ReadPictureWithProgress(QWidget *Parent, TBitmap &Bitmap, const QString &FileName,
                             TImageFileType Type)
{
    if (IsQuickRead(FileName, Type)) {
        ReadImageFile(Bitmap, FileName, Type);
        return true;
    }
    TReadControl Control;
    std::atomic<int> Percent{0};
    Control.Progress = [&Percent](int Value) { Percent = Value; };
    TBitmap Result;
    std::exception_ptr Error;
    QEventLoop Loop;
    bool Done = false;
    std::thread Worker([&] {
        try {
            if (BeforePictureRead) BeforePictureRead();
            ReadImageFile(Result, FileName, Type, nullptr, &Control);
        } catch (...) {
            Error = std::current_exception();
        }
        QMetaObject::invokeMethod(
            &Loop,
            [&] {
                Done = true;
                Loop.quit();
            },
            Qt::QueuedConnection);
    });
    // Should anything below throw, the read is stopped and waited for.
    struct TJoin
    {
        std::thread &Worker;
        TReadControl &Control;
        ~TJoin()
        {
            if (!Worker.joinable()) return;
            Control.Cancel = true;
            Worker.join();
        }
    } Join{Worker, Control};
    // The window repaints but takes no input until the progress window is up,
    // so no other command starts in the middle of this one.
    QTimer::singleShot(ProgressDelayMs, &Loop, &QEventLoop::quit);
    Loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!Done) {
        TReadProgressWindow Window(Parent, FileName);
        QObject::connect(&Window, &QDialog::rejected, &Loop, [&] {
            Control.Cancel = true;
            Loop.quit();
        });
        QTimer Update;
        QObject::connect(&Update, &QTimer::timeout, &Window,
                         [&] { Window.Bar->setValue(Percent.load()); });
        Update.start(100);
        Window.show();
        Loop.exec();
        Window.hide();
        // A cancelled read ends at its next read from the file.
        while (!Done)
            Loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    Worker.join();
    if (Control.Cancel) return false;
    if (Error) std::rethrow_exception(Error);
    Bitmap.Swap(Result);
    return true;
}
