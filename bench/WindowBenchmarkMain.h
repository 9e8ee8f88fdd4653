// The main of every benchmark that draws: one 1280 x 730 GLUT window for
// all of its cases, then Google Benchmark's own run.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <functional>

#include "DesignViewScene.h"

// beforeRun runs once the window exists (to register cases that need GL),
// afterRun before the window goes (to free GL objects).
inline int runWindowBenchmarks(int argc, char** argv, const char* title,
                               const std::function<void()>& beforeRun = {},
                               const std::function<void()>& afterRun = {}) {
    // The software renderer allocates its binning memory for every frame and
    // frees it again; with glibc's default trim threshold the freed top of
    // the heap goes back to the kernel each time and faults back in on the
    // next frame, which then costs several times the drawing itself.  Keep
    // it, as a long-running program ends up doing.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    const int window = design_view_scene::openWindow(title);
    if (!window) return 1;
    if (beforeRun) beforeRun();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (afterRun) afterRun();
    glutDestroyWindow(window);
    return 0;
}
