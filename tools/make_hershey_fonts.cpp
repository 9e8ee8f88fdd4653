// Makes the Hershey font files of the data folder from the .jhf fonts of
// Debian's hershey-fonts-data package; the build runs it.
//
//   make_hershey_fonts --out DIR [--package NAME | --from DIR]
//
// The .jhf files and the copyright file are found through the package's own
// file list (dpkg -L), or in one folder with --from (tests).  Every source
// line is checked before anything is written; a bad line, a missing font or
// a missing package fails with a message and exit status 1.  The mapping of
// source lines onto character codes is in draw/HersheyFontFiles.h: source
// line k (k below 128) goes to code (32 + k) mod 128, and a code no line
// reaches gets the font's space glyph (source line 0).  Each output file is
// written to a temporary name and renamed, so a failed run leaves the
// previous files whole; the same input always gives the same bytes.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "draw/HersheyFontFiles.h"

namespace {

const char* kTool = "make_hershey_fonts";

int fail(const std::string& message) {
    std::fprintf(stderr, "%s: error: %s\n", kTool, message.c_str());
    return 1;
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return !in.bad();
}

bool writeFileReplacing(const std::string& path, const std::string& text, std::string& error) {
    std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        error = "cannot write " + temp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = (std::fclose(f) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

// Runs `dpkg -L package` and returns the files it lists.  False when dpkg
// cannot run or does not know the package.
bool packageFiles(const std::string& package, std::vector<std::string>& files) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        const char* argv[] = {"dpkg", "-L", package.c_str(), nullptr};
        execvp(argv[0], const_cast<char* const*>(argv));
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[4096];
    for (;;) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buf, (size_t)n);
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty()) files.push_back(line);
    return true;
}

std::string baseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, package = kHersheyFontPackage, fromDir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--out" || a == "--package" || a == "--from") && i + 1 < argc) {
            std::string v = argv[++i];
            (a == "--out" ? outDir : a == "--package" ? package : fromDir) = v;
        } else {
            return fail("usage: " + std::string(kTool) + " --out DIR [--package NAME | --from DIR]");
        }
    }
    if (outDir.empty()) return fail("no output folder given (--out DIR)");

    // Where each .jhf file and the copyright file are.
    std::map<std::string, std::string> jhfPaths;
    std::string copyrightPath;
    if (!fromDir.empty()) {
        for (const char* name : hersheyFontNames) {
            std::string jhf = jhfNameOfFontFile(name);
            jhfPaths[jhf] = fromDir + "/" + jhf;
        }
        copyrightPath = fromDir + "/copyright";
    } else {
        std::vector<std::string> files;
        if (!packageFiles(package, files))
            return fail("the Debian package " + package +
                        " is not installed (dpkg -L " + package +
                        " failed); the Hershey fonts are made from it. "
                        "Install it with scripts/install-deps.sh or apt-get install " + package);
        for (const std::string& f : files) {
            if (endsWith(f, ".jhf")) jhfPaths[baseName(f)] = f;
            if (endsWith(f, "/doc/" + package + "/copyright")) copyrightPath = f;
        }
        if (copyrightPath.empty())
            return fail("the package " + package + " lists no copyright file");
    }

    // Everything is read and checked before the first file is written.
    std::vector<std::string> texts;
    for (const char* name : hersheyFontNames) {
        std::string jhf = jhfNameOfFontFile(name);
        auto it = jhfPaths.find(jhf);
        if (it == jhfPaths.end()) return fail("the package " + package + " has no " + jhf);
        std::string text, error;
        if (!readFile(it->second, text)) return fail("cannot read " + it->second);
        std::vector<std::string> glyphs;
        if (!parseJhfFont(text, it->second, glyphs, error)) return fail(error);
        texts.push_back(hersheyFontFileText(glyphs));
    }
    std::string copyright, notice, error;
    if (!readFile(copyrightPath, copyright)) return fail("cannot read " + copyrightPath);
    if (!hersheyNoticeText(copyright, notice, error)) return fail(copyrightPath + ": " + error);

    for (int i = 0; i < kHersheyFontCount; ++i)
        if (!writeFileReplacing(outDir + "/" + hersheyFontNames[i], texts[i], error)) return fail(error);
    if (!writeFileReplacing(outDir + "/" + kHersheyNoticeFileName, notice, error)) return fail(error);
    return 0;
}
