// The morph paths file reader: the header with either line end, the letter
// case refused, any version number, no paths, other tool types left out, a
// version line without a number refused, the paths written again byte for
// byte, and a corpus of damaged files that gives null or morph paths only.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/DialogScript.h"
#include "screens/MorphPathsFile.h"
#include "geometry/TileGeometry.h"
#include "support/TestSupport.h"
#include "tools/CToolStack.h"
#include "tools/PencilTools.h"
#include "tools/ToolFactory.h"
#include "tools/polyLineTool.h"

using morph_paths::readMorphPathsFile;

namespace {

std::string slurp(const std::string& path) {
    std::string out;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

void spill(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The tool section as the tool stack's writer writes it.
std::string toolSection(CToolStack& stack) {
    std::string name = testing_support::tempPath("morphsectionXXXXXX");
    const int fd = mkstemp(&name[0]);
    FILE* f = fdopen(fd, "w");
    EXPECT_TRUE(stack.writeToolStack(f));
    std::fclose(f);
    std::string out = slurp(name);
    std::remove(name.c_str());
    return out;
}

const float kWhite[3] = {1, 1, 1};

morphPathPoly* bentPath(float x, float y) {
    morphPathPoly* p = new morphPathPoly(x, y, kWhite, 3, false, false);
    const TilePoint pts[3] = {{x, y}, {x + 0.1f, y + 0.2f}, {x + 0.3f, y + 0.1f}};
    p->setPoints(3, false, pts, kCornerPoint);
    return p;
}

class MorphPathsFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = testing_support::freshTempFolder("morphpaths");
        platform::DialogScript::enable();
        platform::DialogScript::clear();
    }
    void TearDown() override {
        const std::string cmd = "rm -rf '" + m_folder + "'";
        (void)std::system(cmd.c_str());
    }
    std::string file(const char* n) const { return m_folder + "/" + n; }
    // Two bent morph paths, written as the format lays them out.
    std::string fixture(const char* header = "Morph Parameters\n", const char* version = "1\n") {
        CToolStack stack;
        stack.pushTool(bentPath(0.1f, 0.1f));
        stack.pushTool(bentPath(-0.2f, 0.3f));
        return std::string(header) + version + toolSection(stack);
    }
    // Reads the bytes as a file; the stack (or null) and standard output.
    std::unique_ptr<CToolStack> read(const std::string& bytes, std::string* out = nullptr) {
        spill(file("paths.txt"), bytes);
        testing::internal::CaptureStdout();
        std::unique_ptr<CToolStack> stack(readMorphPathsFile(file("paths.txt")));
        const std::string printed = testing::internal::GetCapturedStdout();
        if (out) *out = printed;
        return stack;
    }
    static bool onlyLockedMorphPaths(CToolStack& s) {
        for (int i = 0; i < s.getToolCount(); i++) {
            CDrawTool* t = s.getTool(i);
            if (!t || t->getType() != kMorphPathPolyType || !dynamic_cast<morphPathPoly*>(t)) return false;
        }
        return true;
    }

    std::string m_folder;
};

}  // namespace

TEST_F(MorphPathsFile, HeadersAndVersionsAsTheFormatAllows) {
    const struct {
        const char* header;
        const char* version;
        bool read;
        const char* printed;
    } cases[] = {
        {"Morph Parameters\n", "1\n", true, ""},
        {"Morph Parameters\r\n", "1\r\n", true, ""},
        {"Morph Parameters\n", "7\n", true, ""},
        {"Morph Parameters\n", "-3\n", true, ""},
        {"morph parameters\n", "1\n", false, "not morph Parameters file\n"},
        {"MORPH PARAMETERS\n", "1\n", false, "not morph Parameters file\n"},
        {"Morph Parameters \n", "1\n", false, "not morph Parameters file\n"},
        {"Morph Parameters\n", "one\n", false, nullptr},
        {"Morph Parameters\n", "1.5\n", false, nullptr},
        {"Morph Parameters\n", "\n", false, nullptr},
    };
    for (const auto& c : cases) {
        std::string printed;
        auto stack = read(fixture(c.header, c.version), &printed);
        EXPECT_EQ(stack != nullptr, c.read) << c.header << c.version;
        if (stack) {
            EXPECT_EQ(stack->getToolCount(), 2);
            EXPECT_TRUE(onlyLockedMorphPaths(*stack));
        }
        if (c.printed) {
            EXPECT_EQ(printed, c.printed) << c.header;
        }
        if (!c.read) {
            EXPECT_FALSE(printed.empty()) << "a refusal says so";
        }
    }
    EXPECT_TRUE(platform::DialogScript::log().empty()) << "no message box";
}

TEST_F(MorphPathsFile, ZeroPathsGiveAnEmptyStackAndAMissingFileNull) {
    auto stack = read("Morph Parameters\n1\n0\n");
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->getToolCount(), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(readMorphPathsFile(file("none.txt")), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "unable to open   morph paths: " + file("none.txt") + "\n");
}

TEST_F(MorphPathsFile, OtherToolTypesAreLeftOutWithALine) {
    CToolStack mixed;
    mixed.pushTool(bentPath(0.1f, 0.1f));
    polyLineTool* line = new polyLineTool(0, 0, kWhite, 2, false, false);
    line->setP2(0.5f, 0.5f);
    mixed.pushTool(line);
    flatPolytool* flat = new flatPolytool(0, 0, kWhite, 3, false, false);
    flat->setP2(0.4f, 0);
    mixed.pushTool(flat);
    mixed.pushTool(bentPath(0.3f, 0.2f));
    std::string printed;
    auto stack = read("Morph Parameters\n1\n" + toolSection(mixed), &printed);
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->getToolCount(), 2);
    EXPECT_TRUE(onlyLockedMorphPaths(*stack));
    EXPECT_NE(printed.find("tool 2 "), std::string::npos) << printed;
    EXPECT_NE(printed.find("tool 3 "), std::string::npos) << printed;
}

TEST_F(MorphPathsFile, PathsReadAreWrittenAgainByteForByte) {
    const std::string bytes = fixture();
    auto stack = read(bytes);
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ("Morph Parameters\n1\n" + toolSection(*stack), bytes);
}

TEST_F(MorphPathsFile, DamagedFilesGiveNullOrMorphPathsOnly) {
    const std::string good = fixture();
    std::vector<std::string> corpus;
    for (size_t n = 0; n < good.size(); n++) corpus.push_back(good.substr(0, n));
    const char edits[] = {'\0', '-', '9', 'x', '\n', ' ', '.', 'e'};
    for (size_t i = 0; i < good.size(); i += 3)
        for (char e : edits) {
            std::string b = good;
            b[i] = e;
            corpus.push_back(b);
        }
    const std::string header = "Morph Parameters\n1\n";
    for (const char* count : {"-1", "501", "2147483647", "-2147483648", "99999999999", "1"})
        corpus.push_back(header + count + "\n" + good.substr(good.find('\n', header.size()) + 1));
    // Another tool type's record under a morph path's count.
    CToolStack other;
    other.pushTool(new polyLineTool(0, 0, kWhite, 2, false, false));
    corpus.push_back(header + toolSection(other));
    int read_ = 0;
    for (const std::string& bytes : corpus) {
        auto stack = read(bytes);
        if (!stack) continue;
        read_++;
        EXPECT_TRUE(onlyLockedMorphPaths(*stack));
        EXPECT_LE(stack->getToolCount(), CToolStack::kMaxTools);
    }
    EXPECT_GT(read_, 0);
}
