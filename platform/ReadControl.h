// A read that another thread can stop and follow: the reader checks Cancel at
// every read from the file and reports how far it got. Without a control a
// read runs exactly as it always did.
#pragma once

#include <QIODevice>
#include <atomic>
#include <exception>
#include <functional>

struct TReadControl
{
    // Set from any thread; the read then ends at its next read from the file.
    std::atomic<bool> Cancel{false};
    // Called on the reading thread with 0 ... 100 whenever the share of the
    // file read so far grows by a whole percent.
    std::function<void(int Percent)> Progress;
};

// The outcome of a cancelled read, distinct from a damaged file
// (EImageFormatError, EImageFileError).
class EReadCancelled : public std::exception
{
public:
    const char *what() const noexcept override { return "the read was cancelled"; }
};

// Reads through Source for a decoder, checking Control before each read: once
// it is cancelled every read fails, so any decoder unwinds at once. Seeking
// goes to Source. Opened read-only and unbuffered on construction.
class TControlledDevice : public QIODevice
{
public:
    TControlledDevice(QIODevice &Source, TReadControl &Control);
    bool isSequential() const override { return false; }
    qint64 size() const override { return FSource.size(); }
    bool seek(qint64 Pos) override;

protected:
    qint64 readData(char *Data, qint64 MaxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice &FSource;
    TReadControl &FControl;
    int FPercent = -1;
};
