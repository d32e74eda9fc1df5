// The form manager: one per window. It keeps the window's control table (text
// number and user level per control name), applies the current language's
// texts and the current user's levels to the window, stores language, window
// placement and dialog options in the registry, and joins the program-wide
// chain of form managers through which language, user and registry-key
// changes reach every open window.
//
// A window creates its manager, hands it the stored table with SetData (lines
// "name<TAB>number<TAB>level") once its widgets exist, and calls Loaded().
#pragma once

#include "framework/LanguageManager.h"
#include "framework/NotifyEvent.h"
#include "framework/UserManager.h"
#include "platform/Registry.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

struct TFormItem
{
    int ResID = 0;   // text number; 0 or less: no text
    int LevelID = 0; // least privileged TUserLevel that may use the control
};

// Change identifiers of a broadcast.
enum : int
{
    fcRegistryKey = 0,
    fcLanguage = 1,
    fcUser = 2
};

using TFormNotifyEvent = std::function<void(QObject *Sender, int ChangeID)>;
using TFormLevelEvent = std::function<void(QObject *Sender, QWidget *Control, bool Enabled)>;

class TFormManager : public QObject
{
public:
    explicit TFormManager(QWidget *AOwner);
    ~TFormManager() override;

    // The stored control table, converted by Loaded().
    void SetData(const QStringList &Lines);
    // The table's lines: control names once converted.
    QStringList Strings() const;
    void Assign(const QStringList &Source);
    void Assign(const TFormManager &Source);
    void AssignTo(QStringList &Dest) const;

    // Converts the table, then applies texts and levels as enabled. Acts once.
    void Loaded();
    bool IsLoaded() const { return FLoaded; }

    void AddCtrl(const QString &AName, int AResID, TUserLevel AUserLevel);
    void DelCtrl(const QString &AName);
    int GetCtrlResID(const QString &AName) const;
    TUserLevel GetCtrlUserLevel(const QString &AName) const;
    bool IsCtrlEnabled(const QString &AName) const;

    void SetStringResources();
    void SetCtrlLevels();

    bool AutoRes() const { return FAutoRes; }
    void SetAutoRes(bool Value) { FAutoRes = Value; }
    bool AutoLevel() const { return FAutoLevel; }
    void SetAutoLevel(bool Value) { FAutoLevel = Value; }
    QWidget *Owner() const { return FOwner; }
    TFormManager *Next() const { return FNext; }

    // Program-wide values shared by every form manager.
    static QString RegistryKey();
    static void SetRegistryKey(const QString &Value); // broadcasts 0 when it differs
    static TLanguage Language();
    static void SetLanguage(TLanguage Value); // always broadcasts 1
    static TUser User();
    static void SetUser(const TUser &Value); // always broadcasts 2
    static TFormManager *FirstManager();

    // Language under the registry key (current user, then local machine).
    static TLanguage ReadLanguage();
    static void WriteLanguage(TLanguage ALanguage);
    // Window placement directly under the registry key, or under its sub-key Key.
    // A stored rectangle is moved, and shrunk where it must be, onto the
    // screen it overlaps most, so that all of the window can be reached.
    static void ReadPlacement(QWidget *Form);
    static void WritePlacement(QWidget *Form);
    static void ReadPlacementEx(const QString &Key, QWidget *Form);
    static void WritePlacementEx(const QString &Key, QWidget *Form);
    // Share (0..1) of the primary screen's free area, centred, and at least
    // the window's minimum size: where a window goes before anything is stored.
    static void PlaceCentred(QWidget *Form, double Share);

    // Dialog options under the registry key's sub-key "Options".
    static bool ReadOption(const QString &Valuename, bool Default);
    static int ReadOption(const QString &Valuename, int Default);
    static double ReadOption(const QString &Valuename, double Default);
    static long double ReadOption(const QString &Valuename, long double Default);
    static QString ReadOption(const QString &Valuename, const QString &Default);
    static QString ReadOption(const QString &Valuename, const char *Default);
    static bool ReadOptionEx(HKEY Key, const QString &Valuename, bool Default);
    static int ReadOptionEx(HKEY Key, const QString &Valuename, int Default);
    static double ReadOptionEx(HKEY Key, const QString &Valuename, double Default);
    static long double ReadOptionEx(HKEY Key, const QString &Valuename, long double Default);
    static QString ReadOptionEx(HKEY Key, const QString &Valuename, const QString &Default);
    static QString ReadOptionEx(HKEY Key, const QString &Valuename, const char *Default);
    static void WriteOption(const QString &Valuename, bool Value);
    static void WriteOption(const QString &Valuename, int Value);
    static void WriteOption(const QString &Valuename, double Value);
    static void WriteOption(const QString &Valuename, long double Value);
    static void WriteOption(const QString &Valuename, const QString &Value);
    static void WriteOption(const QString &Valuename, const char *Value);
    static void WriteOptionEx(HKEY Key, const QString &Valuename, bool Value);
    static void WriteOptionEx(HKEY Key, const QString &Valuename, int Value);
    static void WriteOptionEx(HKEY Key, const QString &Valuename, double Value);
    static void WriteOptionEx(HKEY Key, const QString &Valuename, long double Value);
    static void WriteOptionEx(HKEY Key, const QString &Valuename, const QString &Value);
    static void WriteOptionEx(HKEY Key, const QString &Valuename, const char *Value);

    // Receives broadcasts; bound to the manager's own handler at construction.
    TFormNotifyEvent OnChange;
    // When set, replaces the enabling done by SetCtrlLevels.
    TFormLevelEvent OnLevelChange;
    TNotifyEvent OnLanguageChange;
    TNotifyEvent OnUserChange;

private:
    struct TLine
    {
        QString Text;                  // the raw line, or the name once converted
        std::optional<TFormItem> Item; // set once converted
    };

    static void Broadcast(QObject *Sender, int ChangeID);
    void Change(QObject *Sender, int ChangeID);
    void ConvertTable();
    const TFormItem *FindItem(const QString &AName) const;

    TFormManager *FNext = nullptr;
    bool FAutoRes = true;
    bool FAutoLevel = true;
    std::vector<TLine> FStrings;
    bool FLoaded = false;
    QWidget *FOwner = nullptr;
};

// The load-time reading of one table line: the control name and its entry, or
// nothing for a malformed line.
struct TFormLine
{
    QString Name;
    TFormItem Item;
};
std::optional<TFormLine> ParseFormLine(const QString &Line);
// A table line for a control shown to every user with the text ResID.
QString FormLine(const QString &Name, int ResID);
