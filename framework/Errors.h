// Error objects with numbers, as reported by the framework's classes.
#pragma once

#include <QString>

class TError
{
public:
    virtual ~TError() = default;

    int Number() const { return FNumber; }

    // The base records nothing; derived errors give these their meaning.
    virtual void MakeError(bool IsErr, int ErrCode);
    virtual QString ErrorInfo(int ErrCode) const;
    virtual QString LastErrorInfo() const;

protected:
    int FNumber = 0; // 0 = no error
};

// Error numbers of a library manager.
enum : int
{
    leNone = 0,
    leNotLoaded = 1,  // a function was requested while no library is loaded
    leLoadFailed = 2, // loading the library failed
    leNoFunction = 3  // the library has no function of the requested name
};

class TLibraryError : public TError
{
public:
    void MakeError(bool IsErr, int ErrCode) override;
    // The text for |ErrCode|; empty for 0 and for numbers without a text.
    QString ErrorInfo(int ErrCode) const override;
    QString LastErrorInfo() const override;
};
