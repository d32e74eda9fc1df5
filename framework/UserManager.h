// The program-wide current user and the user levels that enable controls.
#pragma once

#include "framework/NotifyEvent.h"

#include <QObject>
#include <QString>

class QWidget;

// From most to least privileged.
enum TUserLevel : int
{
    ulAdmin = 0,
    ulLocalAdmin = 1,
    ulAdminUser = 2,
    ulStandardUser = 3,
    ulSimpleUser = 4
};

// The names used in stored control tables: "Admin" ... "SimpleUser".
QString UserLevelName(TUserLevel Level);

struct TUser
{
    QString Name;
    TUserLevel Level = ulAdmin;
    QString Password;

    bool operator==(const TUser &) const = default;
};

class TUserManager : public QObject
{
public:
    TUser User() const;
    // Replaces the whole user; fires OnChange only when a part differs.
    void SetUser(const TUser &Value);
    QString UserName() const;
    void SetUserName(const QString &Value);
    TUserLevel UserLevel() const;
    void SetUserLevel(TUserLevel Value);
    QString UserPassword() const;
    void SetUserPassword(const QString &Value);

    // Enables each widget of Form by its "Tag" property (limited to 0..4):
    // enabled when the tag is at least the current level.
    void SetCtrlLevels(QWidget *Form) const;

    TNotifyEvent OnChange;

private:
    void Changed();
};

// The program-wide user manager; created on first use.
TUserManager &UserManager();
// Frees the user manager (the current user itself is kept).
void FreeUserManager();
