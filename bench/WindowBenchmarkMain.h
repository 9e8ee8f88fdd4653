// The main of every benchmark that draws: one 1280 x 730 GLUT window for
// all of its cases, the reference frame measured in it, then Google
// Benchmark's own run, every frame also reported as a ratio to the
// reference (ReferenceFrame.h).
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <functional>

#include "DesignViewScene.h"
#include "ReferenceFrame.h"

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
    const double referenceSeconds = reference_frame::measureSeconds();
    reference_frame::registerReferenceBenchmark();
    if (beforeRun) beforeRun();
    const int result = reference_frame::runReportingRatios(argc, argv, referenceSeconds);
    if (afterRun) afterRun();
    glutDestroyWindow(window);
    return result;
}
