// Shared by the Hershey font tests: font state kept apart per test, small
// font files made from a table of glyphs, and outside programs run with an
// argument vector.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <locale.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/DataFolder.h"
#include "draw/HersheyFont.h"
#include "support/SanitizerHooks.h"
#include "support/TestSupport.h"

namespace hershey_test {

// Where Debian's hershey-fonts-data keeps its .jhf files.
inline const std::string kJhfFolder = "/usr/share/hershey-fonts/";
// The data folder the build fills.
inline const std::string kBuildDataFolder = TILVANO_BUILD_DATA_FOLDER;

// While alive, tests may point the data folder and the selection anywhere;
// afterwards both are restored and the glyph table is emptied, so the next
// test starts with no font loaded.
class ScopedHersheyState {
public:
    ScopedHersheyState() : m_folder(getDataFolder()), m_selected(selectedHersheyFont) { reset(); }
    ~ScopedHersheyState() {
        setDataFolder(m_folder.c_str());
        selectedHersheyFont = m_selected;
        reset();
    }
    ScopedHersheyState(const ScopedHersheyState&) = delete;
    ScopedHersheyState& operator=(const ScopedHersheyState&) = delete;

    static void reset() {
        freeHersheyGlyphs(hersheyGlyphs);
        loadedHersheyFont = -1;
    }

private:
    std::string m_folder;
    int m_selected;
};

// The text of a 128-line font file: the given glyphs by code, every other
// code the blank "JZ".
inline std::string fontText(const std::map<int, std::string>& glyphs) {
    std::string text;
    for (int code = 0; code < kHersheyGlyphCount; ++code) {
        auto it = glyphs.find(code);
        text += (it == glyphs.end() ? std::string("JZ") : it->second) + "\n";
    }
    return text;
}

// A glyph of n stroke points in one stroke, bearings "JZ".
inline std::string glyphOfPoints(int n) {
    std::string g = "JZ";
    for (int i = 0; i < n; ++i) {
        g += (char)('A' + i % 26);
        g += (char)('A' + (i / 26) % 26);
    }
    return g;
}

// A fresh folder under the test's temporary folder, ending with '/'.
inline std::string makeTempFolder(const std::string& name) {
    std::string dir = testing_support::tempPath(name);
    EXPECT_EQ(mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST, true) << dir;
    return dir + "/";
}

struct ProgramResult {
    int status = -1;     // exit status, or -1 when it did not exit normally
    std::string output;  // standard output and standard error together
};

// Runs a program with an argument vector (no shell) and collects its output.
inline ProgramResult runProgram(const std::vector<std::string>& args) {
    ProgramResult result;
    int fds[2];
    if (args.empty() || pipe(fds) != 0) return result;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return result;
    }
    char buf[4096];
    for (;;) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        result.output.append(buf, (size_t)n);
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// What `write` writes into a file, as text.
inline std::string captureOutput(const std::function<void(FILE*)>& write) {
    FILE* f = std::tmpfile();
    if (!f) return "";
    write(f);
    std::fflush(f);
    std::rewind(f);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

// A desktop locale with a decimal comma, compiled into a test folder (the
// machine need not have it generated).  Null when it cannot be made.
inline locale_t makeCommaLocale(const std::string& folder) {
    ProgramResult made = runProgram({"localedef", "-i", "de_DE", "-f", "UTF-8", folder + "de_DE.UTF-8"});
    EXPECT_EQ(made.status, 0) << made.output;
    setenv("LOCPATH", folder.c_str(), 1);
    // glibc keeps the locale path it read from LOCPATH for the rest of the run.
    if (__lsan_disable)
        __lsan_disable();
    locale_t comma = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", (locale_t)0);
    if (__lsan_enable)
        __lsan_enable();
    unsetenv("LOCPATH");
    return comma;
}

}  // namespace hershey_test
