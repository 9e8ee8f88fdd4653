/*
 * Runs an outside program as a child process and reports how it ended, makes a temporary folder
 * that goes with its object, and finds the folder of the executable. runProgram forks, lets the
 * child set up its folder and standard error before execv, and reads the result from the wait
 * status.
 */
#include "platform/RunProgram.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/DataFolder.h"

namespace platform {

ProgramRun runProgram(const std::vector<std::string>& argv, const std::string& folder,
                      const std::string& stderrPath) {
    ProgramRun run;
    if (argv.empty() || argv[0].empty()) return run;
    // Everything the child needs is made before the fork: after it only
    // calls that are safe in a child of a threaded process are made.
    std::vector<char*> args;
    // The pointers lead into the caller's strings, which outlive the call; execv takes them as
    // non-const but does not change them.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const char* dir = folder.empty() ? nullptr : folder.c_str();
    const char* errPath = stderrPath.empty() ? nullptr : stderrPath.c_str();
    const pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        // _exit skips the exit handlers and the stdio buffers the child has copied from its
        // parent.
        if (dir && chdir(dir) != 0) _exit(126);
        if (errPath) {
            // The copy made by dup2 does not inherit O_CLOEXEC, so the program keeps its standard
            // error while the extra descriptor closes at execv.
            const int fd = open(errPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(126);
        }
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    pid_t got;
    // A signal can interrupt the wait; without the retry the child would be left unreaped.
    while ((got = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (got != pid) return run;
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : -1;
    // 126 and 127 are what the child answers when it cannot start the program.
    run.started = !(run.exited && (run.status == 126 || run.status == 127));
    return run;
}

PrivateTempFolder::PrivateTempFolder(const char* prefix) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + (prefix ? prefix : "tilvano") +
                          "-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data())) m_path = buf.data();  // mkdtemp makes it 0700
}

PrivateTempFolder::~PrivateTempFolder() {
    if (m_path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string programFolder() {
    const std::string exe = program_path;
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string("./") : exe.substr(0, slash + 1);
}

}  // namespace platform
