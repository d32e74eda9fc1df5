// The main of every benchmark of the main window: offscreen unless a window
// system is asked for (QT_QPA_PLATFORM=xcb on an X server shows what the flush
// to a real screen costs), with settings, data and recovery copies in a
// throw-away home, never the user's.
#pragma once

#include "document/VXVariables.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The throw-away home of the running benchmark.
inline QString BenchHome;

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
