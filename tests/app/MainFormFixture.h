// The main window under test: the real TMainForm on the offscreen platform
// with its settings and data in a fresh temporary home, helpers to put
// documents in, to press and drag on cells of the grid view and on tabs, to
// trigger actions by name, and a driver that answers the next modal dialog
// or message box.
#pragma once

#include "app/VXMain.h"
#include "controls/PixelBox.h"
#include "controls/XTabCtrl.h"
#include "document/VXClasses.h"
#include "document/VXVariables.h"
#include "platform/KeyState.h"
#include "tests/QtPrinters.h"
#include "tests/TempRegistry.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

class TMainFormTest : public TTempRegistryTest
{
protected:
    QTemporaryDir DataHome;
    QByteArray OldData;
    std::unique_ptr<TMainForm> Form;

    void SetUp() override
    {
        TTempRegistryTest::SetUp();
        OldData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", DataHome.path().toUtf8());
        DataFolder = DefaultDataFolder();
        EditorState = TEditorState{};
        PixelGrid = true;
        PixelSize = 25;
        HistoryList.clear();
        ResetKeyState();
        Form = std::make_unique<TMainForm>();
        Form->resize(1024, 768);
        Form->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        Form.reset();
        qputenv("XDG_DATA_HOME", OldData);
        TTempRegistryTest::TearDown();
    }

    // A new white document in a tab of its own, made current.
    TImageData *AddImage(int Width = 16, int Height = 16, const QString &Caption = QString())
    {
        const QString Name = Caption.isEmpty()
                                 ? QStringLiteral("Bild%1").arg(Form->Documents().Count() + 1)
                                 : Caption;
        TImageData *Data =
            Form->AddDocument(Name, std::make_unique<TImageData>(Width, Height, pf24bit));
        QApplication::processEvents();
        return Data;
    }

    QAction *Act(const char *Name) const
    {
        QAction *A = Form->Action(QString::fromLatin1(Name));
        EXPECT_NE(A, nullptr) << Name;
        return A;
    }
    // Triggers an action as its menu item would; false when it is disabled.
    bool Trigger(const char *Name)
    {
        QAction *A = Act(Name);
        if (A == nullptr || !A->isEnabled()) return false;
        A->trigger();
        QApplication::processEvents();
        return true;
    }

    // The centre of a cell of the grid view, in its own coordinates.
    QPoint CellPoint(int Col, int Row) const
    {
        const TRect R = Form->Part<TPixelBox>("PixelBox")->PixelToRect(Col, Row);
        return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }
    void PressCell(int Col, int Row, Qt::MouseButton Button = Qt::LeftButton,
                   Qt::KeyboardModifiers Keys = {})
    {
        QTest::mousePress(Form->Part<TPixelBox>("PixelBox"), Button, Keys, CellPoint(Col, Row));
    }
    void MoveToCell(int Col, int Row, Qt::MouseButton Held = Qt::LeftButton)
    {
        SendMove(Form->Part<TPixelBox>("PixelBox"), CellPoint(Col, Row), Held);
    }
    void ReleaseCell(int Col, int Row, Qt::MouseButton Button = Qt::LeftButton,
                     Qt::KeyboardModifiers Keys = {})
    {
        QTest::mouseRelease(Form->Part<TPixelBox>("PixelBox"), Button, Keys, CellPoint(Col, Row));
    }
    // Press, moves through every given cell, release at the last.
    void DragCells(const std::vector<TPoint> &Cells, Qt::MouseButton Button = Qt::LeftButton)
    {
        PressCell(Cells.front().X, Cells.front().Y, Button);
        for (size_t i = 1; i < Cells.size(); ++i)
            MoveToCell(Cells[i].X, Cells[i].Y, Button);
        ReleaseCell(Cells.back().X, Cells.back().Y, Button);
    }

    // A mouse move with a button held (QTest's own move sends none held).
    static void SendMove(QWidget *W, QPoint P, Qt::MouseButton Held)
    {
        QMouseEvent Move(QEvent::MouseMove, QPointF(P), QPointF(W->mapToGlobal(P)), Qt::NoButton,
                         Qt::MouseButtons(Held), Qt::NoModifier);
        QApplication::sendEvent(W, &Move);
    }

    // The centre of tab Index of the document strip.
    QPoint TabPoint(int Index) const
    {
        TXTabCtrl *T = Form->Part<TXTabCtrl>("XTabCtrl1");
        for (int X = 0; X < T->width(); ++X)
            if (T->MouseToTab({X, T->height() / 2}) == Index) {
                int Right = X;
                while (Right + 1 < T->width() &&
                       T->MouseToTab({Right + 1, T->height() / 2}) == Index)
                    ++Right;
                return {(X + Right) / 2, T->height() / 2};
            }
        ADD_FAILURE() << "no tab " << Index;
        return {};
    }

    // Runs Answer on the next modal dialog or message box once it is up,
    // while the code under test waits in its exec(). Gives up after 5 s.
    static void AnswerNextDialog(std::function<void(QWidget *)> Answer)
    {
        auto *Timer = new QTimer;
        auto Started = std::make_shared<QElapsedTimer>();
        Started->start();
        QObject::connect(Timer, &QTimer::timeout, [Timer, Answer, Started] {
            if (QWidget *W = QApplication::activeModalWidget()) {
                Timer->stop();
                Timer->deleteLater();
                Answer(W);
            } else if (Started->elapsed() > 5000) {
                Timer->stop();
                Timer->deleteLater();
                ADD_FAILURE() << "no dialog appeared";
            }
        });
        Timer->start(10);
    }

    // The document's tab captions in order.
    QStringList TabCaptions() const { return Form->Part<TXTabCtrl>("XTabCtrl1")->Tabs().Texts(); }
};
