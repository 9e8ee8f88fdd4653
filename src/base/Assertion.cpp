/*
 * Sends failed checks to one handler shared by the whole program, kept together with its context
 * pointer. CountedChecks installs its own static function with itself as the context and puts the
 * saved pair back when destroyed, so nested scopes must end in reverse order.
 */
#include "base/Assertion.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tv {
namespace {
AssertionHandler g_handler = defaultAssertionHandler;
void* g_context = nullptr;
AssertionPrompt g_prompt = nullptr;
}  // namespace

void setAssertionHandler(AssertionHandler handler, void* context,
                         AssertionHandler* previous, void** previousContext) {
    // The old pair is handed out before it is overwritten; a null handler brings back the default
    // one with a null context.
    if (previous) *previous = g_handler;
    if (previousContext) *previousContext = g_context;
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
    // Flushed before the prompt, since abort need not write out buffered text.
    std::fflush(stdout);
    if (g_prompt && g_prompt(text)) std::abort();
}

void setAssertionPrompt(AssertionPrompt prompt) { g_prompt = prompt; }

CountedChecks::CountedChecks() {
    setAssertionHandler(count, this, &m_previous, &m_previousContext);
}

CountedChecks::~CountedChecks() { setAssertionHandler(m_previous, m_previousContext); }

void CountedChecks::count(const AssertionFailure& failure, void* self) {
    CountedChecks& checks = *static_cast<CountedChecks*>(self);
    // Only the first failure finds the count at 0; later ones leave m_first alone.
    if (checks.m_failures++ == 0) checks.m_first = failure;
}

const char* sourceFileName(const char* path) {
    if (!path) return "";
    const char* name = std::strrchr(path, '/');
    return name ? name + 1 : path;
}

void assertionFailed(const char* expression, const char* source, int line) {
    AssertionFailure failure{expression, source, line};
    g_handler(failure, g_context);
}

}  // namespace tv
