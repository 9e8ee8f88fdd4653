// Shared test helpers: recording of assertions and scripted dialogs.
#pragma once

#include <string>
#include <vector>

#include "base/Assertion.h"

namespace testing_support {

struct RecordedAssertion {
    std::string expression;
    std::string source;
    int line;
};

// While alive, failed assertions are recorded here instead of failing the
// test.  Outside such a scope an assertion fails the running test.
class AssertionRecorder {
public:
    AssertionRecorder();
    ~AssertionRecorder();
    AssertionRecorder(const AssertionRecorder&) = delete;
    AssertionRecorder& operator=(const AssertionRecorder&) = delete;

    const std::vector<RecordedAssertion>& failures() const { return m_failures; }
    size_t count() const { return m_failures.size(); }
    bool sawExpression(const std::string& expression) const;

private:
    static void handler(const tv::AssertionFailure& f, void* self);
    std::vector<RecordedAssertion> m_failures;
    tv::AssertionHandler m_previous;
    void* m_previousContext;
};

// While alive, dialogs answer from the script, starting from no queued
// replies and an empty log; when it ends, the replies and the log are
// dropped and the script is on or off as before, also when a failed
// assertion ends the test early.
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

private:
    bool m_wasEnabled;
};

// The folder the tests' scratch files go in: $TMPDIR, which
// scripts/test.sh points at a folder of the run's own that it removes at
// its end, or /tmp.
std::string tempFolder();
// A fresh path in the test's temporary folder, named after the process.
// Whatever the test made there under such a name (the path itself, and
// what was written beside it with the name as its start) is removed when
// the test ends.
std::string tempPath(const std::string& name);
// A new empty folder named as tempPath names a path, `prefix` followed by
// six characters that make it unique; "" when it could not be made.
std::string freshTempFolder(const std::string& prefix);
// Reads a whole file into a string ("" when missing).
std::string readWholeFile(const std::string& path);
void writeWholeFile(const std::string& path, const std::string& text);
// The tour solver program, built beside the test programs.
std::string solverProgram();

}  // namespace testing_support
