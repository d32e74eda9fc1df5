/*
 * Passes each read on to Source, failing once Cancel is set, and calls Progress only when the
 * whole percent of Source read grows.
 */
#include "platform/ReadControl.h"

TControlledDevice::TControlledDevice(QIODevice &Source, TReadControl &Control)
    : FSource(Source), FControl(Control)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // Starts this device where Source already stands, so pos() agrees with it.
    QIODevice::seek(Source.pos());
}

bool TControlledDevice::seek(qint64 Pos)
{
    return QIODevice::seek(Pos) && FSource.seek(Pos);
}

qint64 TControlledDevice::readData(char *Data, qint64 MaxSize)
{
    if (FControl.Cancel.load(std::memory_order_relaxed)) {
        setErrorString(QStringLiteral("the read was cancelled"));
        return -1;
    }
    const qint64 Got = FSource.read(Data, MaxSize);
    const qint64 Size = FSource.size();
    // An empty or unknown size counts as fully read.
    const int Percent = Size > 0 ? int(FSource.pos() * 100 / Size) : 100;
    if (Percent > FPercent) {
        FPercent = Percent;
        if (FControl.Progress) FControl.Progress(Percent);
    }
    return Got;
}
