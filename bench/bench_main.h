#pragma once

#include "application.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

// Runs the program's benchmarks on a QApplication with the toolkit's application started.
// setUp makes the forms they use and gives back what ends them.
// NOTE: the forms' widgets must go while Qt is still up, so the ending runs before it goes.
inline int RunBenchmarks(int argc, char** argv, const std::function<std::function<void()>()>& setUp)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    TApplication application;
    Application->Initialize(argc, argv);
    const std::function<void()> end = setUp();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    end();
    return 0;
}
