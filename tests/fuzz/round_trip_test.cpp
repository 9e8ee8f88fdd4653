// Every design the program writes opens again and writes the same bytes:
// each accepted input of the kept fuzz corpora and each shipped design,
// level and data drawing is opened as the program opens it, shown, saved,
// opened and saved again, and the two saves must be byte for byte the same;
// the designs and levels also through the full-window screens' open and
// save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../app/ShellTestFixture.h"
#include "draw/CTransformColorMaps.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/RoundTrip.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumScreenManager.h"
#include "support/TestSupport.h"
#include "tile/heesch_record.h"

namespace fs = std::filesystem;

namespace {

const std::string kData = TILVANO_BUILD_DATA_FOLDER;

std::vector<fs::path> filesIn(const fs::path& folder, bool recursive) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    if (recursive) {
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file()) files.push_back(e.path());
    } else {
        for (const auto& e : fs::directory_iterator(folder))
            if (e.is_regular_file()) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool isDesign(const std::string& bytes) {
    return bytes.compare(0, std::strlen(kTileFileMagic), kTileFileMagic) == 0;
}

// The shipped data: designs and levels (tessellation files) and the
// drawings kept as tool files; the fonts and texts are neither.
struct ShippedFile {
    fs::path path;
    bool design;
    bool level;
};

std::vector<ShippedFile> shippedFiles() {
    std::vector<ShippedFile> out;
    for (const fs::path& p : filesIn(kData, true)) {
        if (p.extension() != ".txt") continue;
        const std::string bytes = bytesOf(p);
        const bool level = p.parent_path().filename() == "isom_levels";
        if (isDesign(bytes)) {
            out.push_back({p, true, level});
        } else {
            const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
            if (round_trip::toolFile(data, bytes.size()).accepted) out.push_back({p, false, false});
        }
    }
    return out;
}

using BytesRoundTrip = round_trip::Outcome (*)(const uint8_t*, size_t);

round_trip::Outcome levelDocument(const uint8_t* data, size_t size) {
    return round_trip::document(data, size, true);
}

round_trip::Outcome plainDocument(const uint8_t* data, size_t size) {
    return round_trip::document(data, size, false);
}

// Runs every file of a corpus; answers how many were accepted.
int checkCorpus(const char* reader, BytesRoundTrip roundTrip) {
    int accepted = 0;
    for (const fs::path& file : filesIn(fs::path(TILVANO_FUZZ_CORPUS) / reader, false)) {
        const std::string bytes = bytesOf(file);
        const round_trip::Outcome o =
            roundTrip(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        if (!o.accepted) continue;
        accepted++;
        EXPECT_TRUE(o.same()) << reader << "/" << file.filename().string() << ": "
                              << o.difference();
    }
    return accepted;
}

}  // namespace

TEST(RoundTrip, EveryAcceptedInputOfTheKeptCorporaSavesTheSameBytesTwice) {
    const struct {
        const char* reader;
        BytesRoundTrip roundTrip;
    } corpora[] = {
        {"tile_record", round_trip::tileRecord},  {"tool_file", round_trip::toolFile},
        {"morph_paths", round_trip::morphPaths},  {"isometry_level", levelDocument},
        {"document", plainDocument},              {"old_tile", round_trip::importedTile},
    };
    for (const auto& c : corpora) EXPECT_GE(checkCorpus(c.reader, c.roundTrip), 2) << c.reader;
}

TEST(RoundTrip, EveryAcceptedLaserParameterFileSavesTheSameBytesTwice) {
    // The entry itself writes, reads and writes again every file it accepts.
    const fuzz_entry::Entry entry = fuzz_entry::entryNamed("laser_parameters");
    ASSERT_NE(entry, nullptr);
    for (const fs::path& file : filesIn(fs::path(TILVANO_FUZZ_CORPUS) / "laser_parameters", false)) {
        const std::string bytes = bytesOf(file);
        testing_support::AssertionRecorder rec;
        entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        EXPECT_TRUE(rec.failures().empty()) << file.filename().string();
    }
}

TEST(RoundTrip, EveryShippedDesignLevelAndDrawingSavesTheSameBytesTwice) {
    int designs = 0, levels = 0, drawings = 0;
    for (const ShippedFile& f : shippedFiles()) {
        const round_trip::Outcome o = f.design ? round_trip::documentFile(f.path.string(), f.level)
                                               : [&] {
                                                     const std::string b = bytesOf(f.path);
                                                     return round_trip::toolFile(
                                                         reinterpret_cast<const uint8_t*>(b.data()),
                                                         b.size());
                                                 }();
        EXPECT_TRUE(o.accepted) << f.path.string();
        EXPECT_TRUE(o.same()) << f.path.string() << ": " << o.difference();
        (f.level ? levels : f.design ? designs : drawings)++;
    }
    // The sample designs of the choice screens and the main menu, the
    // twelve levels, and the info pages and hand drawings.
    EXPECT_GE(designs, 40);
    EXPECT_EQ(levels, 12);
    EXPECT_GE(drawings, 10);
}

namespace {

class RoundTripScreens : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_colours.copySettingsFrom(colorVariants);
        m_folder = testing_support::freshTempFolder("round_trip");
    }
    void TearDown() override {
        const std::string cmd = "rm -rf '" + m_folder + "'";
        (void)std::system(cmd.c_str());
        colorVariants.copySettingsFrom(m_colours);
        ShellTest::TearDown();
    }
    // Opens the file on the screens, saves it with Save As; the saved bytes.
    std::string openAndSave(const std::string& path, const std::string& saveAs) {
        if (!m.openTileFile(path.c_str())) return std::string();
        platform::DialogScript::push(platform::Answer::Ok, saveAs);
        if (m.saveTile(true) != 1) return std::string();
        return bytesOf(saveAs);
    }

    CMuseumScreenManager m;
    std::string m_folder;
    CTransformColorMaps m_colours;
};

}  // namespace

TEST_F(RoundTripScreens, EveryShippedAndKeptDesignSavesTheSameBytesTwiceOnTheScreens) {
    m.showTileEditScreen();
    struct Input {
        std::string path;
        bool shipped;  // a shipped file must open; a kept fuzz input may be refused
    };
    std::vector<Input> inputs;
    for (const ShippedFile& f : shippedFiles())
        if (f.design) inputs.push_back({f.path.string(), true});
    for (const char* reader : {"document", "isometry_level"})
        for (const fs::path& p : filesIn(fs::path(TILVANO_FUZZ_CORPUS) / reader, false))
            inputs.push_back({p.string(), false});
    int shipped = 0, kept = 0;
    for (const Input& in : inputs) {
        const std::string first = openAndSave(in.path, m_folder + "/first.txt");
        if (first.empty()) {
            EXPECT_FALSE(in.shipped) << in.path;
            continue;
        }
        const std::string second = openAndSave(m_folder + "/first.txt", m_folder + "/second.txt");
        round_trip::Outcome o;
        o.accepted = true;
        o.design = true;
        o.first = first;
        o.second = second;
        EXPECT_TRUE(o.same()) << in.path << ": " << o.difference();
        (in.shipped ? shipped : kept)++;
    }
    EXPECT_GE(shipped, 52);
    EXPECT_GE(kept, 2);
}
