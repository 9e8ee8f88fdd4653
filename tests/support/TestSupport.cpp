#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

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

std::string tempPath(const std::string& name) {
    const char* dir = std::getenv("TMPDIR");
    std::string base = (dir && *dir) ? dir : "/tmp";
    return base + "/tilvano_test_" + std::to_string(getpid()) + "_" + name;
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeWholeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

namespace {
// Outside an AssertionRecorder an assertion is a test failure.
void failingHandler(const tv::AssertionFailure& f, void*) {
    ADD_FAILURE() << "unexpected assertion \"" << f.expression << "\" in " << f.source << " line "
                  << f.line;
}

class Environment : public ::testing::Environment {
public:
    void SetUp() override {
        tv::setAssertionHandler(failingHandler, nullptr);
        platform::DialogScript::enable();
    }
};
}  // namespace

}  // namespace testing_support

int main(int argc, char** argv) {
    // Without a session bus GTK warns on every event; tests never need settings.
    setenv("GSETTINGS_BACKEND", "memory", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new testing_support::Environment);
    return RUN_ALL_TESTS();
}
