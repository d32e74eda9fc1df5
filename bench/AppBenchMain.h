// What the benchmarks of the main window share: their main, offscreen unless
// a window system is asked for (QT_QPA_PLATFORM=xcb on an X server shows what
// the flush to a real screen costs), with settings, data and recovery copies
// in a throw-away home, never the user's; and the window they measure.
#pragma once

#include "app/VXMain.h"
#include "document/VXVariables.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

// The throw-away home of the running benchmark.
inline QString BenchHome;

// The main window at 1024 x 768, shown.
inline std::unique_ptr<TMainForm> MakeWindow()
{
    auto Form = std::make_unique<TMainForm>();
    Form->resize(1024, 768);
    Form->show();
    QApplication::processEvents();
    return Form;
}

inline int RunAppBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir Home;
    BenchHome = Home.path();
    qputenv("XDG_CONFIG_HOME", (BenchHome + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (BenchHome + "/data").toUtf8());
    qputenv("XDG_STATE_HOME", (BenchHome + "/state").toUtf8());
    QApplication App(argc, argv);
    DataFolder = DefaultDataFolder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
