/*
 * Gives the base error no behaviour; a library error keeps its last number and turns numbers into
 * fixed texts.
 */
#include "framework/Errors.h"

#include <cstdlib>

void TError::MakeError(bool, int)
{
}

QString TError::ErrorInfo(int) const
{
    return {};
}

QString TError::LastErrorInfo() const
{
    return {};
}

void TLibraryError::MakeError(bool IsErr, int ErrCode)
{
    // A cleared error stores 0 whatever ErrCode is.
    FNumber = IsErr ? ErrCode : 0;
}

QString TLibraryError::ErrorInfo(int ErrCode) const
{
    // The sign is ignored: -2 gives the same text as 2.
    switch (std::abs(ErrCode)) {
    case leNotLoaded:
        return QStringLiteral("No library is loaded.");
    case leLoadFailed:
        return QStringLiteral("The library could not be loaded.");
    case leNoFunction:
        return QStringLiteral("The library has no function of that name.");
    default:
        return {};
    }
}

QString TLibraryError::LastErrorInfo() const
{
    return ErrorInfo(FNumber);
}
