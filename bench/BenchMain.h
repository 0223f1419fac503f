#pragma once
// The main() of the benchmark programs: the registered benchmarks run inside a QApplication.
#include "ui/Program.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace bench {

inline int runRegistered(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Windows measured as the program shows them: its fonts, translations and ending rule.
inline int runWindowBenchmarks(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::initApplication(app);
    return runRegistered(argc, argv);
}

// Files and queries measured without a screen unless the caller names a platform.
inline int runOffscreenBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runRegistered(argc, argv);
}

} // namespace bench
