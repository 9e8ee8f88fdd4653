// Internal invariant checks.
//
// A failed check names the expression, the source and the line, and asks
// the person at the screen whether to abort or to go on.  Tests install a
// recording handler so that "this asserts" can be checked without anyone
// pressing a button.
#pragma once

namespace tv {

struct AssertionFailure {
    const char* expression;
    const char* source;
    int line;
};

// Decides what happens on a failed check.  Returning normally means
// "ignore and go on"; the default handler may end the program instead.
using AssertionHandler = void (*)(const AssertionFailure& failure, void* context);

// Installs a handler and returns the previous one (with its context).
void setAssertionHandler(AssertionHandler handler, void* context,
                         AssertionHandler* previous = nullptr, void** previousContext = nullptr);

// The program's own handler: prints the failure and shows a message with
// Abort and Ignore; Abort ends the program.
void defaultAssertionHandler(const AssertionFailure& failure, void* context);

// Called by TV_ASSERT; reports to the installed handler.
void assertionFailed(const char* expression, const char* source, int line);

// Formats the text shown to the user for a failure.
void formatAssertion(const AssertionFailure& failure, char* out, int outSize);

}  // namespace tv

// Checks an invariant; `source` names the module in the message
// (for example "tile source/heesch_base").  The expression is evaluated once.
#define TV_ASSERT(expr, source) \
    ((expr) ? (void)0 : ::tv::assertionFailed(#expr, (source), __LINE__))
