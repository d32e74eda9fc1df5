// One dynamic library of the program's folder, loaded by file name, and the
// look-up of its exports. Failures are recorded, never thrown.
#pragma once

#include "framework/Errors.h"
#include "platform/DynLib.h"

#include <QString>
#include <memory>

class TLibraryManager
{
public:
    explicit TLibraryManager(const QString &DllName = QString());
    ~TLibraryManager();
    TLibraryManager(const TLibraryManager &) = delete;
    TLibraryManager &operator=(const TLibraryManager &) = delete;

    QString DllName() const { return FDllName; }
    // A different name unloads the current library and loads the new one;
    // an empty name only unloads.
    void SetDllName(const QString &Value);
    bool IsLoaded() const { return FDLLHandle != nullptr; }

    // Looks ProcName up in the loaded library; ProcAddr is null on failure.
    bool GetProcAddr(const QString &ProcName, void *&ProcAddr);

    bool Error() const { return FError->Number() != leNone; }
    int ErrorNumber() const { return FError->Number(); }
    QString GetLastError() const;

private:
    void Load();
    void Unload();

    std::unique_ptr<TLibraryError> FError;
    QString FDllName;
    HMODULE FDLLHandle = nullptr;
    QString FLoadFailure; // the loader's reason for the last failed load
};
