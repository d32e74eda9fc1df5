/*
 * Keeps one current user for the whole program and a lazily created manager that reads and edits
 * it, fires OnChange after each real change and enables form widgets by comparing their Tag with
 * the user's level.
 */
#include "framework/UserManager.h"

#include "framework/FormComponents.h"

#include <QWidget>
#include <algorithm>
#include <memory>

namespace {

// Lives outside the manager, so freeing and recreating the manager keeps the user; a newly created
// manager starts with no OnChange handler.
TUser CurrentUser; // empty name, ulAdmin, empty password until set
std::unique_ptr<TUserManager> ProgramUserManager;

} // namespace

QString UserLevelName(TUserLevel Level)
{
    switch (Level) {
    case ulAdmin:
        return QStringLiteral("Admin");
    case ulLocalAdmin:
        return QStringLiteral("LocalAdmin");
    case ulAdminUser:
        return QStringLiteral("AdminUser");
    case ulStandardUser:
        return QStringLiteral("StandardUser");
    case ulSimpleUser:
        return QStringLiteral("SimpleUser");
    }
    // A value outside the enumeration gives an empty name.
    return {};
}

TUser TUserManager::User() const
{
    return CurrentUser;
}

void TUserManager::SetUser(const TUser &Value)
{
    if (Value == CurrentUser) return;
    CurrentUser = Value;
    Changed();
}

QString TUserManager::UserName() const
{
    return CurrentUser.Name;
}

void TUserManager::SetUserName(const QString &Value)
{
    if (Value == CurrentUser.Name) return;
    CurrentUser.Name = Value;
    Changed();
}

TUserLevel TUserManager::UserLevel() const
{
    return CurrentUser.Level;
}

void TUserManager::SetUserLevel(TUserLevel Value)
{
    if (Value == CurrentUser.Level) return;
    CurrentUser.Level = Value;
    Changed();
}

QString TUserManager::UserPassword() const
{
    return CurrentUser.Password;
}

void TUserManager::SetUserPassword(const QString &Value)
{
    if (Value == CurrentUser.Password) return;
    CurrentUser.Password = Value;
    Changed();
}

void TUserManager::SetCtrlLevels(QWidget *Form) const
{
    if (Form == nullptr) return;
    const int Level = CurrentUser.Level;
    ForEachComponent(Form, [Level](QObject *Component) {
        if (auto *Control = qobject_cast<QWidget *>(Component)) {
            // A widget without a Tag reads as 0 and is enabled only for ulAdmin; at ulStandardUser
            // (3), tag 2 is disabled and tag 4 enabled.
            const int Tag = std::clamp(Control->property("Tag").toInt(), 0, 4);
            Control->setEnabled(Tag >= Level);
        }
    });
}

void TUserManager::Changed()
{
    // OnChange may be unset; then a change is silent.
    if (OnChange) OnChange(this);
}

TUserManager &UserManager()
{
    if (!ProgramUserManager) ProgramUserManager = std::make_unique<TUserManager>();
    return *ProgramUserManager;
}

void FreeUserManager()
{
    ProgramUserManager.reset();
}
