/*
 * Holds one process-wide failure handler with its context and passes it each failed check as
 * expression, source and line. When the handler returns, execution goes on after the check.
 */
#include "app/Assertion.h"

#include <cstdio>
#include <cstdlib>

#include "platform/PlatformDialogs.h"

namespace tv {
namespace {
AssertionHandler g_handler = defaultAssertionHandler;
void* g_context = nullptr;
}  // namespace

void setAssertionHandler(AssertionHandler handler, void* context,
                         AssertionHandler* previous, void** previousContext) {
    if (previous) *previous = g_handler;
    if (previousContext) *previousContext = g_context;
    // A null handler brings back the default one and drops `context`; the old pair was handed out
    // first, so a caller can restore it later.
    g_handler = handler ? handler : defaultAssertionHandler;
    g_context = handler ? context : nullptr;
}

void formatAssertion(const AssertionFailure& f, char* out, int outSize) {
    std::snprintf(out, outSize, "Assertion failed: %s\nFile: %s\nLine: %d",
                  f.expression, f.source, f.line);
}

void defaultAssertionHandler(const AssertionFailure& f, void*) {
    char text[1024];
    formatAssertion(f, text, sizeof text);
    std::printf("%s\n", text);
    // Flushed before the dialog because abort() need not write out buffered output.
    std::fflush(stdout);
    if (platform::messageBox("Assertion Failed", text, platform::Buttons::AbortIgnore) ==
        platform::Answer::Abort) {
        std::abort();
    }
}

void assertionFailed(const char* expression, const char* source, int line) {
    AssertionFailure failure{expression, source, line};
    g_handler(failure, g_context);
}

}  // namespace tv
