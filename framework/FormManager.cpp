/*
 * Keeps one window's control table and applies its texts and user levels to the window's named
 * components. Raw lines from SetData stay unparsed until Loaded; after that, SetData converts them
 * at once, and AddCtrl rows are stored already parsed. Each manager links itself into one
 * program-wide list at construction and unlinks at destruction. The static setters change a shared
 * value and then broadcast through that list to each manager's OnChange, which by default
 * re-applies texts or levels.
 */
#include "framework/FormManager.h"

#include "framework/FormComponents.h"
#include "framework/ResourceManager.h"
#include "framework/Utils.h"

#include <QPointer>
#include <QWidget>

namespace {

// Shared by every manager; empty until SetRegistryKey sets it.
QString ProgramRegistryKey;
// Head of the singly linked list of live managers, in construction order.
TFormManager *ChainHead = nullptr;

int LevelFromName(const QString &Name)
{
    // Names are matched exactly against each level's name; an unknown name falls to ulAdmin.
    for (int Level = ulAdmin; Level <= ulSimpleUser; ++Level)
        if (Name == UserLevelName(static_cast<TUserLevel>(Level))) return Level;
    return ulAdmin;
}

} // namespace

std::optional<TFormLine> ParseFormLine(const QString &Line)
{
    if (!Line.contains(u'\t')) return std::nullopt;
    QStringList Pieces; // an empty piece after a trailing tab does not count
    SplitStr(Line, QStringLiteral("\t"), Pieces);
    // Exactly three pieces are needed: name<TAB>42<TAB>SimpleUser parses, name<TAB>42 does not.
    if (Pieces.size() != 3) return std::nullopt;
    bool Ok = false;
    int ResID = CleanIntStr(Pieces[1]).toInt(&Ok);
    if (!Ok) ResID = 0; // a number too large for an integer means no text
    return TFormLine{Pieces[0], TFormItem{ResID, LevelFromName(Pieces[2])}};
}

TFormManager::TFormManager(QWidget *AOwner) : QObject(AOwner), FOwner(AOwner)
{
    setObjectName(QStringLiteral("FormManager1"));
    // Broadcasts reach the manager only through OnChange, so replacing it stops Change from
    // running.
    OnChange = [this](QObject *Sender, int ChangeID) { Change(Sender, ChangeID); };
    // Appends at the tail, keeping the list in construction order.
    TFormManager **Link = &ChainHead;
    while (*Link)
        Link = &(*Link)->FNext;
    *Link = this;
}

TFormManager::~TFormManager()
{
    // Unlinks by rewriting whichever pointer refers to this manager, the head included.
    for (TFormManager **Link = &ChainHead; *Link; Link = &(*Link)->FNext)
        if (*Link == this) {
            *Link = FNext;
            break;
        }
}

void TFormManager::SetData(const QStringList &Lines)
{
    FStrings.clear();
    for (const QString &Line : Lines)
        FStrings.push_back({Line, std::nullopt});
    // Before Loaded the lines stay raw, so that Loaded converts them once.
    if (FLoaded) ConvertTable();
}

QStringList TFormManager::Strings() const
{
    QStringList Result;
    for (const TLine &Line : FStrings)
        Result << Line.Text;
    return Result;
}

void TFormManager::Assign(const QStringList &Source)
{
    SetData(Source);
}

void TFormManager::Assign(const TFormManager &Source)
{
    // Copies the rows as they are, converted or not, without converting or applying anything.
    if (&Source != this) FStrings = Source.FStrings;
}

void TFormManager::AssignTo(QStringList &Dest) const
{
    Dest = Strings();
}

void TFormManager::ConvertTable()
{
    std::vector<TLine> Converted;
    for (TLine &Line : FStrings) {
        // Parsed rows are kept; raw lines are parsed, and malformed ones are dropped.
        if (Line.Item) { // added by AddCtrl before loading
            Converted.push_back(std::move(Line));
        } else if (const std::optional<TFormLine> Parsed = ParseFormLine(Line.Text)) {
            Converted.push_back({Parsed->Name, Parsed->Item});
        }
    }
    FStrings = std::move(Converted);
}

void TFormManager::Loaded()
{
    // Repeated calls do nothing, so texts and levels are applied here only once.
    if (FLoaded) return;
    FLoaded = true;
    ConvertTable();
    if (FAutoRes) SetStringResources();
    if (FAutoLevel) SetCtrlLevels();
}

void TFormManager::AddCtrl(const QString &AName, int AResID, TUserLevel AUserLevel)
{
    // Stored as a parsed row, so lookups find it even before Loaded.
    FStrings.push_back({AName, TFormItem{AResID, AUserLevel}});
    if (FAutoRes) SetStringResources();
    if (FAutoLevel) SetCtrlLevels();
}

void TFormManager::DelCtrl(const QString &AName)
{
    // Only the first parsed row with that name, compared without case, is removed; raw lines never
    // match.
    for (auto It = FStrings.begin(); It != FStrings.end(); ++It)
        if (It->Item && It->Text.compare(AName, Qt::CaseInsensitive) == 0) {
            FStrings.erase(It);
            return;
        }
}

const TFormItem *TFormManager::FindItem(const QString &AName) const
{
    for (const TLine &Line : FStrings)
        if (Line.Item && Line.Text.compare(AName, Qt::CaseInsensitive) == 0) return &*Line.Item;
    return nullptr;
}

int TFormManager::GetCtrlResID(const QString &AName) const
{
    const TFormItem *Item = FindItem(AName);
    // -1 marks a name with no row; a row's own number can be 0.
    return Item ? Item->ResID : -1;
}

TUserLevel TFormManager::GetCtrlUserLevel(const QString &AName) const
{
    const TFormItem *Item = FindItem(AName);
    return Item ? static_cast<TUserLevel>(Item->LevelID) : ulAdmin;
}

bool TFormManager::IsCtrlEnabled(const QString &AName) const
{
    const TFormItem *Item = FindItem(AName);
    // A name with no row is disabled. Levels run from ulAdmin up to ulSimpleUser, so a row at
    // ulSimpleUser is enabled for every level in that range and one at ulAdmin only at ulAdmin or
    // below.
    return Item && Item->LevelID >= UserManager().UserLevel();
}

void TFormManager::SetStringResources()
{
    if (FOwner == nullptr) return;
    // The window's own row, looked up by its object name, gives the title; an empty text leaves
    // the title unchanged.
    if (FOwner->isWindow()) {
        const TFormItem *Item = FindItem(FOwner->objectName());
        if (Item && Item->ResID > 0) {
            const QString Text = GetResStringDef(Item->ResID, QString());
            if (!Text.isEmpty()) FOwner->setWindowTitle(GetTitlePart(Text));
        }
    }
    ForEachComponent(FOwner, [this](QObject *Component) {
        // The manager itself and unnamed components have no row to match.
        if (Component == this || Component->objectName().isEmpty()) return;
        const TFormItem *Item = FindItem(Component->objectName());
        if (Item && Item->ResID > 0) ApplyResourceText(Component, Item->ResID, true);
    });
}

void TFormManager::SetCtrlLevels()
{
    if (FOwner == nullptr) return;
    // The user level is read once for the whole walk.
    const int Level = UserManager().UserLevel();
    ForEachComponent(FOwner, [this, Level](QObject *Component) {
        auto *Control = qobject_cast<QWidget *>(Component);
        if (Control == nullptr || Control->objectName().isEmpty()) return;
        const TFormItem *Item = FindItem(Control->objectName());
        if (Item == nullptr) return;
        const bool Enabled = Item->LevelID >= Level;
        // A handler set here takes over completely: this method then neither enables nor disables
        // the control.
        if (OnLevelChange)
            OnLevelChange(this, Control, Enabled);
        else
            Control->setEnabled(Enabled);
    });
}

void TFormManager::Change(QObject *, int ChangeID)
{
    // fcRegistryKey and unknown numbers are ignored here.
    switch (ChangeID) {
    case fcLanguage:
        if (FAutoRes) SetStringResources();
        if (OnLanguageChange) OnLanguageChange(this);
        break;
    case fcUser:
        if (FAutoLevel) SetCtrlLevels();
        if (OnUserChange) OnUserChange(this);
        break;
    default:
        break;
    }
}

void TFormManager::Broadcast(QObject *Sender, int ChangeID)
{
    // A receiver may close its window; managers gone meanwhile are skipped.
    std::vector<QPointer<TFormManager>> Chain;
    for (TFormManager *Manager = ChainHead; Manager; Manager = Manager->FNext)
        Chain.emplace_back(Manager);
    for (const QPointer<TFormManager> &Manager : Chain)
        if (Manager && Manager->OnChange) Manager->OnChange(Sender, ChangeID);
}

TFormManager *TFormManager::FirstManager()
{
    return ChainHead;
}

QString TFormManager::RegistryKey()
{
    return ProgramRegistryKey;
}

void TFormManager::SetRegistryKey(const QString &Value)
{
    if (Value == ProgramRegistryKey) return;
    ProgramRegistryKey = Value;
    Broadcast(nullptr, fcRegistryKey);
}

TLanguage TFormManager::Language()
{
    return LanguageManager().Language();
}

void TFormManager::SetLanguage(TLanguage Value)
{
    LanguageManager().SetLanguage(Value);
    // The shared value is set before the broadcast, so each handler already sees the new language.
    Broadcast(nullptr, fcLanguage);
}

TUser TFormManager::User()
{
    return UserManager().User();
}

void TFormManager::SetUser(const TUser &Value)
{
    UserManager().SetUser(Value);
    Broadcast(nullptr, fcUser);
}

QString FormLine(const QString &Name, int ResID)
{
    // FormLine("Ok", 42) gives Ok<TAB>42<TAB>SimpleUser, which ParseFormLine reads back as ResID
    // 42 and the level named SimpleUser, or ulAdmin if no level has that name.
    return QStringLiteral("%1\t%2\tSimpleUser").arg(Name).arg(ResID);
}
