/*
 * Fetches numbered texts through the GetResStr export of the language library, which a
 * TLibraryManager loads by file name. OpenResourceDll swaps the library and looks the export up
 * again. With no library or no export every text reads as empty, and GetResStringDef then gives
 * the caller's default.
 */
#include "framework/ResourceManager.h"
#include "framework/Utils.h"

#include <algorithm>

TResourceManager::TResourceManager() : FLibraryManager(std::make_unique<TLibraryManager>())
{
}

TResourceManager::~TResourceManager() = default;

void TResourceManager::OpenResourceDll(const QString &FileName)
{
    FLibraryManager->SetDllName(FileName);
    void *Proc = nullptr;
    FLibraryManager->GetProcAddr(QStringLiteral("GetResStr"), Proc);
    // When the look-up fails, Proc is null, so the texts read as empty until another library is
    // opened.
    FGetResStr = reinterpret_cast<TGetResStr>(Proc);
}

void TResourceManager::CloseResourceDll()
{
    FLibraryManager->SetDllName(QString());
    FGetResStr = nullptr;
}

QString TResourceManager::GetResourceStr(int ResID) const
{
    if (FGetResStr == nullptr) return {};
    char16_t Buffer[BufferSize];
    const int Count = FGetResStr(ResID, Buffer, BufferSize);
    // A count of zero or below gives an empty text, and a count above BufferSize is cut to the
    // buffer.
    if (Count <= 0) return {};
    return QString::fromUtf16(Buffer, std::min(Count, BufferSize));
}

QString GetResStringDef(int ResID, const QString &Default)
{
    const QString Text = ResourceManager().GetResourceStr(ResID);
    return Text.isEmpty() ? Default : Text;
}

QString GetResTitleDef(int ResID, const QString &Default)
{
    return GetTitlePart(GetResStringDef(ResID, Default));
}
