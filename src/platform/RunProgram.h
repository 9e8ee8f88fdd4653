// Running an outside program: an argument vector (never a shell string),
// in a folder of its choosing, waited for; and a private temporary folder
// for its files that is removed with everything in it.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct ProgramRun {
    bool started = false;  // false: the program could not be run at all
    bool exited = false;   // ended by itself (not by a signal)
    int status = -1;       // its exit status when it exited
    bool succeeded() const { return started && exited && status == 0; }
};

// Runs argv[0] (a path; no search of PATH) with the arguments, its working
// folder `folder` (unchanged when empty), its standard error into the file
// `stderrPath` when given, and waits for it.
ProgramRun runProgram(const std::vector<std::string>& argv, const std::string& folder,
                      const std::string& stderrPath = std::string());

// A fresh folder only this user can enter, under $TMPDIR or /tmp; removed
// with its contents when the object goes.  path() is empty when it could
// not be made.
class PrivateTempFolder {
public:
    explicit PrivateTempFolder(const char* prefix);
    ~PrivateTempFolder();
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;
    const std::string& path() const { return m_path; }
    // The path of a file inside the folder.
    std::string file(const char* name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// The folder of the running executable, ending with '/' ("./" when unknown).
std::string programFolder();

}  // namespace platform
