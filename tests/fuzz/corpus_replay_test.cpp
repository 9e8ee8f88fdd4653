// Replays the kept fuzz corpus (tests/fuzz/corpus/<reader>/) through the
// fuzz targets' own entry functions: every input that once failed, and a
// small seed set, must read without a failed check (and, in the sanitizer
// build, without a memory error).  Built with the normal compiler, so no
// fuzzer is needed to keep the old findings fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzEntries.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

const char* const kReaders[] = {"tile_record", "old_tile", "attribute_table", "bmp",
                                "tga",         "clipboard_dib", "wav",     "tool_file",
                                "tsplib",      "tour",          "isometry_level", "document",
                                "morph_paths", "laser_parameters", "laser_rectangles"};

std::vector<fs::path> corpusFiles(const std::string& reader) {
    std::vector<fs::path> files;
    const fs::path folder = fs::path(TILVANO_FUZZ_CORPUS) / reader;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

class CorpusReplay : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(CorpusReplay, EveryKeptInputReadsWithoutAFailedCheck) {
    const std::string reader = GetParam();
    const fuzz_entry::Entry entry = fuzz_entry::entryNamed(reader);
    ASSERT_NE(entry, nullptr);
    const std::vector<fs::path> files = corpusFiles(reader);
    EXPECT_GE(files.size(), 2u) << "the corpus of " << reader << " holds its seeds";
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<uint8_t> bytes = bytesOf(file);
        testing_support::AssertionRecorder rec;
        entry(bytes.data(), bytes.size());
        for (const auto& f : rec.failures())
            ADD_FAILURE() << "\"" << f.expression << "\" in " << f.source << " line " << f.line;
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, CorpusReplay, ::testing::ValuesIn(kReaders),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });
