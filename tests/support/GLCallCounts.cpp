/*
 * Takes the program's glRenderMode calls, adds one to an atomic counter for each switch into
 * feedback or selection mode, and passes the call on; two getters return the totals.
 */
#include "support/GLCallCounts.h"

#include <GL/glew.h>

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<unsigned long> g_feedback{0}, g_selection{0};

}  // namespace

// Found before the GL library's own: the program's calls land here.
extern "C" GLint glRenderMode(GLenum mode) {
    using RenderMode = GLint (*)(GLenum);
    // RTLD_NEXT skips this definition, which would otherwise call itself. The lookup runs once.
    static const RenderMode real = reinterpret_cast<RenderMode>(dlsym(RTLD_NEXT, "glRenderMode"));
    if (!real) {
        std::fprintf(stderr, "glRenderMode: the GL library's entry is not found\n");
        std::abort();
    }
    if (mode == GL_FEEDBACK) g_feedback++;
    if (mode == GL_SELECT) g_selection++;
    return real(mode);
}

namespace testing_support {

unsigned long feedbackModeEntries() { return g_feedback.load(); }
unsigned long selectionModeEntries() { return g_selection.load(); }

}  // namespace testing_support
