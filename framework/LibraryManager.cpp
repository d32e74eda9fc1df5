/*
 * Wraps one library handle. The name given to the constructor or SetDllName decides what is
 * loaded, Load and Unload keep FDLLHandle in step with that name, and each load and each look-up
 * records its outcome in FError.
 */
#include "framework/LibraryManager.h"

TLibraryManager::TLibraryManager(const QString &DllName)
    : FError(std::make_unique<TLibraryError>()), FDllName(DllName)
{
    if (!FDllName.isEmpty()) Load();
}

TLibraryManager::~TLibraryManager()
{
    Unload();
}

void TLibraryManager::SetDllName(const QString &Value)
{
    if (Value == FDllName) return;
    FDllName = Value;
    Unload();
    if (!FDllName.isEmpty()) Load();
}

void TLibraryManager::Load()
{
    // Unloading first means a reload never leaves the earlier handle loaded.
    Unload();
    FDLLHandle = LoadLibrary(FDllName, &FLoadFailure);
    FError->MakeError(FDLLHandle == nullptr, leLoadFailed);
}

void TLibraryManager::Unload()
{
    FreeLibrary(FDLLHandle);
    // Nulling the handle keeps a later Unload, such as the one in the destructor, from freeing it
    // a second time.
    FDLLHandle = nullptr;
}

bool TLibraryManager::GetProcAddr(const QString &ProcName, void *&ProcAddr)
{
    ProcAddr = nullptr;
    if (FDLLHandle == nullptr) {
        FError->MakeError(true, leNotLoaded);
        return false;
    }
    // The export name is passed to the loader as UTF-8.
    ProcAddr = GetProcAddress(FDLLHandle, ProcName.toUtf8().constData());
    FError->MakeError(ProcAddr == nullptr, leNoFunction);
    return ProcAddr != nullptr;
}

QString TLibraryManager::GetLastError() const
{
    // The loader's own reason names the file, which says more than the number.
    if (FError->Number() == leLoadFailed && !FLoadFailure.isEmpty()) return FLoadFailure;
    return FError->LastErrorInfo();
}
