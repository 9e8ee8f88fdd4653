#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/DialogScript.h"

namespace testing_support {

AssertionRecorder::AssertionRecorder() {
    tv::setAssertionHandler(&AssertionRecorder::handler, this, &m_previous, &m_previousContext);
}

AssertionRecorder::~AssertionRecorder() { tv::setAssertionHandler(m_previous, m_previousContext); }

void AssertionRecorder::handler(const tv::AssertionFailure& f, void* self) {
    static_cast<AssertionRecorder*>(self)->m_failures.push_back(
        RecordedAssertion{f.expression, f.source, f.line});
}

bool AssertionRecorder::sawExpression(const std::string& expression) const {
    for (const auto& f : m_failures)
        if (f.expression == expression) return true;
    return false;
}

ScriptedDialogs::ScriptedDialogs() : m_wasEnabled(platform::DialogScript::isEnabled()) {
    platform::DialogScript::enable();
    platform::DialogScript::clear();
}

ScriptedDialogs::~ScriptedDialogs() {
    platform::DialogScript::clear();
    m_wasEnabled ? platform::DialogScript::enable() : platform::DialogScript::disable();
}

std::string tempFolder() {
    const char* dir = std::getenv("TMPDIR");
    return (dir && *dir) ? dir : "/tmp";
}

namespace {
std::string tempPrefix() { return "tilvano_test_" + std::to_string(getpid()) + "_"; }
}  // namespace

std::string tempPath(const std::string& name) { return tempFolder() + "/" + tempPrefix() + name; }

std::string freshTempFolder(const std::string& prefix) {
    std::string name = tempPath(prefix + "XXXXXX");
    return mkdtemp(&name[0]) ? name : std::string();
}

std::string solverProgram() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return "linkern";
    const std::string path(self, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/') + 1) + "linkern";
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeWholeFile(const std::string& path, const std::string& text) {
    // A new file each time: a file cut short and written again in place is
    // written out to the disk when it is closed (ext4 does so to keep a
    // replaced file whole), and the damage loops write thousands of them.
    std::remove(path.c_str());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

namespace {
// Outside an AssertionRecorder an assertion is a test failure.
void failingHandler(const tv::AssertionFailure& f, void*) {
    ADD_FAILURE() << "unexpected assertion \"" << f.expression << "\" in " << f.source << " line "
                  << f.line;
}

// A test binary never waits on a person: a dialog that would open on the
// screen while the script is off fails the running test with its text.
void refusedDialog(const platform::DialogRecord& r) {
    ADD_FAILURE() << "a real " << r.kind << " dialog would have opened (the dialog script is off): \""
                  << r.caption << "\": " << r.text;
}

class Environment : public ::testing::Environment {
public:
    void SetUp() override {
        tv::setAssertionHandler(failingHandler, nullptr);
        platform::DialogScript::enable();
        platform::DialogScript::setRealDialogsRefused(refusedDialog);
    }
};

// The tests of one binary may run in one process (the suite runs them in a
// few shards): every test must leave the process's shared state as it found
// it.  Checked after each test; what a test changed fails that test and is
// put back, so the tests after it start as in a fresh process.
class SharedStateCheck : public ::testing::EmptyTestEventListener {
    struct Snapshot {
        bool scriptEnabled = false;
        bool realClipboard = false;
        bool echo = false;
        platform::DialogScript::RefusedDialog refuse = nullptr;
        tv::AssertionHandler handler = nullptr;
        void* handlerContext = nullptr;
        std::string locale;
        std::vector<std::string> environment;
        std::string folder;
    };

    static Snapshot take() {
        Snapshot s;
        s.scriptEnabled = platform::DialogScript::isEnabled();
        s.realClipboard = platform::DialogScript::usesRealClipboard();
        s.echo = platform::DialogScript::echoes();
        s.refuse = platform::DialogScript::realDialogsRefused();
        tv::setAssertionHandler(failingHandler, nullptr, &s.handler, &s.handlerContext);
        tv::setAssertionHandler(s.handler, s.handlerContext);
        const char* locale = std::setlocale(LC_ALL, nullptr);
        s.locale = locale ? locale : "";
        for (char** e = environ; *e; ++e) s.environment.push_back(*e);
        std::sort(s.environment.begin(), s.environment.end());
        char folder[4096];
        if (getcwd(folder, sizeof folder)) s.folder = folder;
        return s;
    }

    void OnTestStart(const ::testing::TestInfo&) override { m_before = take(); }

    void OnTestEnd(const ::testing::TestInfo&) override {
        const Snapshot after = take();
        // Queued replies nobody took would answer the next test's dialogs.
        const size_t leftReplies = platform::DialogScript::queued();
        // The log and the in-memory clipboard are records of what the test
        // did: they start empty in the next test as in a fresh process.
        platform::DialogScript::clear();
        platform::ScriptedClipboard::clear();
        std::string changed;
        if (after.scriptEnabled != m_before.scriptEnabled) {
            changed += " the dialog script was turned " + std::string(after.scriptEnabled ? "on" : "off") + ";";
            m_before.scriptEnabled ? platform::DialogScript::enable() : platform::DialogScript::disable();
        }
        if (after.realClipboard != m_before.realClipboard) {
            changed += " the real-clipboard choice;";
            platform::DialogScript::setRealClipboard(m_before.realClipboard);
        }
        if (after.echo != m_before.echo) {
            changed += " the echo of dialog records;";
            platform::DialogScript::setEcho(m_before.echo);
        }
        if (after.refuse != m_before.refuse) {
            changed += " the refusal of real dialogs;";
            platform::DialogScript::setRealDialogsRefused(m_before.refuse);
        }
        if (after.handler != m_before.handler || after.handlerContext != m_before.handlerContext) {
            changed += " the assertion handler;";
            tv::setAssertionHandler(m_before.handler, m_before.handlerContext);
        }
        if (after.locale != m_before.locale) {
            changed += " the locale (" + m_before.locale + " -> " + after.locale + ");";
            std::setlocale(LC_ALL, m_before.locale.c_str());
        }
        if (after.environment != m_before.environment) {
            changed += " the environment:";
            restoreEnvironment(m_before.environment, after.environment, changed);
        }
        if (after.folder != m_before.folder) {
            changed += " the working folder (" + after.folder + ");";
            if (chdir(m_before.folder.c_str()) != 0) changed += " (not restored)";
        }
        if (leftReplies > 0)
            changed += " " + std::to_string(leftReplies) + " scripted dialog replies left unused;";
        if (!changed.empty()) ADD_FAILURE() << "the test changed shared state:" << changed;
    }

    static std::string nameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

    // Unsets what the test set and sets again what it changed or unset;
    // names each variable in `changed`.
    static void restoreEnvironment(const std::vector<std::string>& before,
                                   const std::vector<std::string>& after, std::string& changed) {
        std::set<std::string> names;
        for (const std::string& e : after)
            if (!std::binary_search(before.begin(), before.end(), e)) {
                names.insert(nameOf(e));
                unsetenv(nameOf(e).c_str());
            }
        for (const std::string& e : before)
            if (!std::binary_search(after.begin(), after.end(), e)) {
                names.insert(nameOf(e));
                setenv(nameOf(e).c_str(), e.c_str() + nameOf(e).size() + 1, 1);
            }
        for (const std::string& n : names) changed += " " + n;
        changed += ";";
    }

    Snapshot m_before;
};

// What a test made under tempPath's names is removed when it ends, also
// when it failed half way: no test's files outlive it.
class TempPathSweep : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        const std::string prefix = tempPrefix();
        std::vector<std::filesystem::path> made;
        std::error_code ec;
        std::filesystem::directory_iterator it(tempFolder(), ec), end;
        for (; !ec && it != end; it.increment(ec))
            if (it->path().filename().string().compare(0, prefix.size(), prefix) == 0)
                made.push_back(it->path());
        for (const auto& path : made) std::filesystem::remove_all(path, ec);
    }
};
}  // namespace

}  // namespace testing_support

int main(int argc, char** argv) {
    // Without a session bus GTK warns on every event; tests never need settings.
    setenv("GSETTINGS_BACKEND", "memory", 0);
    // Every test runs in the C locale, also those after the first that
    // starts GTK, which would otherwise take the locale of the environment.
    gtk_disable_setlocale();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new testing_support::Environment);
    // Appended after the result printer: listeners hear of a test's end in
    // reverse order, so the check's failure is in the result the printer
    // then shows for the test.
    ::testing::UnitTest::GetInstance()->listeners().Append(new testing_support::SharedStateCheck);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testing_support::TempPathSweep);
    return RUN_ALL_TESTS();
}
