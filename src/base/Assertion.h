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

// The program's own handler: prints the failure and asks the installed
// prompt whether to abort; Abort ends the program.
void defaultAssertionHandler(const AssertionFailure& failure, void* context);

// Asks the person at the screen about a failure whose text is given;
// answers true for Abort.  The platform layer, which owns the message
// boxes, installs its own when it is linked in; without one the failure is
// only printed and the program goes on.
using AssertionPrompt = bool (*)(const char* text);
void setAssertionPrompt(AssertionPrompt prompt);

// Called by TV_ASSERT; reports to the installed handler.
void assertionFailed(const char* expression, const char* source, int line);

// Formats the text shown to the user for a failure.
void formatAssertion(const AssertionFailure& failure, char* out, int outSize);

// While alive, failed checks are counted instead of reported: for trying
// something on a scratch copy (a tile from a file, say) to learn whether it
// would trip a check, without anyone seeing a box.  Scopes nest.
class CountedChecks {
public:
    CountedChecks();
    ~CountedChecks();
    CountedChecks(const CountedChecks&) = delete;
    CountedChecks& operator=(const CountedChecks&) = delete;
    int failures() const { return m_failures; }
    // The first failure seen, for a message (empty expression when none).
    const AssertionFailure& first() const { return m_first; }

private:
    static void count(const AssertionFailure& failure, void* self);
    int m_failures = 0;
    AssertionFailure m_first{"", "", 0};
    AssertionHandler m_previous = nullptr;
    void* m_previousContext = nullptr;
};

// The file name of a source path, without its folders: what the message
// shows, so that it names the file that holds the failed check.
const char* sourceFileName(const char* path);

}  // namespace tv

// Checks an invariant; the message names the source file and line the check
// stands in.  The second argument, a module name that older checks pass, is
// no longer shown: a hand-written name can point at the wrong file.  The
// expression is evaluated once.
#define TV_ASSERT(expr, module)                                                      \
    ((expr) ? (void)0                                                                \
            : ((void)(module), ::tv::assertionFailed(#expr, ::tv::sourceFileName(__FILE__), \
                                                     __LINE__)))
