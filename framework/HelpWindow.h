// The help window: the HTML pages of the help folder in a browser with back,
// forward and contents, links followed between pages of that folder only.
#pragma once

#include <QWidget>

class QTextBrowser;
class QToolButton;
class QUrl;

class THelpForm : public QWidget
{
    Q_OBJECT
public:
    explicit THelpForm(QWidget *Parent = nullptr);

    // Shows the page at the absolute path Page; the folder holding the help
    // pages (two levels up: <folder>/<language>/<page>) bounds the links.
    void ShowPage(const QString &Page);
    // Applies the current language's texts to the window's own controls.
    void ApplyTexts();

    QTextBrowser *Browser = nullptr;
    QToolButton *BackButton = nullptr;
    QToolButton *ForwardButton = nullptr;
    QToolButton *ContentsButton = nullptr;

private:
    void LinkClicked(const QUrl &Link);
    QString FRoot;     // the help folder; pages outside it are not opened
    QString FContents; // the page ShowPage was given last
};
