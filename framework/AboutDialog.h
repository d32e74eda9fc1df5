// The about box: TAboutDialog holds what it shows (picture, addresses,
// build, systems, copyright) and shows TAboutForm modally on Execute.
#pragma once

#include <QDialog>
#include <QObject>
#include <QPixmap>

class QLabel;
class QPushButton;
class QWidget;
class TFormManager;

class TAboutDialog : public QObject
{
public:
    explicit TAboutDialog(QObject *Owner = nullptr);

    QPixmap Bitmap; // shown at the left; none when null
    QString Http;   // an https address
    QString Mail;   // an e-mail address
    QString Build;
    QString SystemInfo;
    QString CopyrightYear;
    QString CopyrightName;

    // Shows the box modally over Parent and frees it when it closes.
    void Execute(QWidget *Parent);
};

class TAboutForm : public QDialog
{
    Q_OBJECT
public:
    // Fills the box from Dialog and sizes it by the picture.
    TAboutForm(const TAboutDialog &Dialog, QWidget *Parent);

    QWidget *Panel1 = nullptr;
    QLabel *Image1 = nullptr;
    QWidget *Panel2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr; // the e-mail address
    QLabel *Label11 = nullptr;
    QLabel *Label12 = nullptr; // the web address
    QPushButton *Button1 = nullptr;
    TFormManager *FormManager1 = nullptr;

    // Open the two fixed addresses, and nothing else.
    void Label10Click();
    void Label12Click();

private:
    QString FMail, FHttp;
};
