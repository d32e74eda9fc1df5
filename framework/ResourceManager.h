// Numbered texts from a language library, and the program-wide look-up with a
// built-in default that all code uses for its texts.
#pragma once

#include "framework/LibraryManager.h"

#include <QString>
#include <memory>

// The export of a language library: writes the text of ResID into Buffer (at
// most BufSize UTF-16 characters) and returns the count, or 0 or less for none.
using TGetResStr = int (*)(int ResID, char16_t *Buffer, int BufSize);

class TResourceManager
{
public:
    static constexpr int BufferSize = 4096;

    TResourceManager();
    ~TResourceManager();
    TResourceManager(const TResourceManager &) = delete;
    TResourceManager &operator=(const TResourceManager &) = delete;

    // Opens the library FileName (a bare name in the program's folder) unless it
    // is already the current one, then looks up its "GetResStr".
    void OpenResourceDll(const QString &FileName);
    void CloseResourceDll();
    // The text of ResID; empty when there is no library, no export or no text.
    QString GetResourceStr(int ResID) const;

    bool HasTexts() const { return FGetResStr != nullptr; }
    const TLibraryManager &LibraryManager() const { return *FLibraryManager; }

private:
    std::unique_ptr<TLibraryManager> FLibraryManager;
    TGetResStr FGetResStr = nullptr;
};

// The program-wide resource manager. Created on first use with the library of
// the current language open (see CreateLanguageManagers).
TResourceManager &ResourceManager();

// The text of ResID from the current language library, or Default when that
// text is empty.
QString GetResStringDef(int ResID, const QString &Default);
// The same text as a window title (GetTitlePart): a command's caption, without
// its hint, accelerator marks and ellipsis, names the dialog it opens.
QString GetResTitleDef(int ResID, const QString &Default);
