// The sample designs the data generator writes into the build's data
// folder: every file reads, holds the type its name spells, tiles the plane
// and is written back byte for byte.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CUndoStack.h"
#include "app/TessellationFile.h"
#include "draw/CTransformColorMaps.h"
#include "platform/DialogScript.h"
#include "platform/FolderListing.h"
#include "support/TestSupport.h"
#include "support/TilingCheck.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"

using platform::DialogScript;

namespace {

const std::string kData = TILVANO_BUILD_DATA_FOLDER;

// The type code a file name spells: the type name itself, or one of the
// names the mirror types go by.
int codeForName(const std::string& file) {
    // Cuts the last four characters, so "TTTT.txt" gives "TTTT". The caller passes a bare file
    // name, since a folder in front would stay in the stem and match nothing.
    const std::string stem = file.substr(0, file.size() - 4);
    static const struct {
        const char* name;
        int code;
    } kOther[] = {{"4C_prime", 3160},        {"4C3_prime", 3170}, {"4C4_prime", 3140},
                  {"4C_double_prime", 3180}, {"4G_prime", 3150},  {"TCTCC", 5020},
                  {"triangle", 3020},        {"quadrilateral", 4010}, {"pentagon", 5020},
                  {"hexagon", 6010},         {"quad_mirror", 4140}};
    // These names are tried before the registered types, and two names may share a code: TCTCC and
    // pentagon both give 5020.
    for (const auto& o : kOther)
        if (stem == o.name) return o.code;
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        const int code = getHeeschTypeInfo(i)->code;
        char name[kHeeschTypeNameSize];
        getHeeschTypeName(code, name);
        if (stem == name) return code;
    }
    return 0;
}

class SampleDesigns : public ::testing::Test {
protected:
    // Runs even when a failed ASSERT ended the test early. The file goes before the folder,
    // because rmdir removes only an empty one; after a test that wrote nothing std::remove just
    // fails, which is ignored.
    void TearDown() override {
        // No reader complained in a message box.
        EXPECT_TRUE(DialogScript::log().empty());
        std::remove((m_tmp + "/again.txt").c_str());
        rmdir(m_tmp.c_str());
    }

    // Reads, checks the type and the tiling, writes it back and compares.
    void checkFile(const std::string& path, int code, bool wantArt) {
        SCOPED_TRACE(path);
        TessellationDocument doc;
        std::string error;
        // A failed ASSERT returns from checkFile only, so the caller's loop still goes on to the
        // next file.
        ASSERT_TRUE(readTessellationDocument(path.c_str(), doc, false, colorVariants, &error))
            << error;
        ASSERT_TRUE(doc.tile);
        EXPECT_EQ(doc.version, kTessellationFileVersion);
        EXPECT_EQ(doc.tile->getTileType(), code);
        doc.tile->updateTile();
        EXPECT_TRUE(testing_support::tilingIsSound(*doc.tile));
        if (wantArt) {
            EXPECT_GT(doc.tools->getToolCount(), 0);
            EXPECT_GT(doc.tile->getEditUndoCount(), 0);
        }
        // The writer is not passed the document's colours, so they are put into the global
        // colorVariants for the call.
        CTransformColorMaps saved;
        saved.copySettingsFrom(colorVariants);
        colorVariants.copySettingsFrom(*doc.colours);
        const int written = writeTessellationFile(doc.tile.get(), *doc.tools, doc.undoOrder,
                                                  (m_tmp + "/again.txt").c_str(), nullptr);
        // Restored before the result is asserted: a failed ASSERT returns at once and would leave
        // this document's colours to later tests.
        colorVariants.copySettingsFrom(saved);
        ASSERT_EQ(written, 1);
        EXPECT_EQ(testing_support::readWholeFile(m_tmp + "/again.txt"), testing_support::readWholeFile(path));
    }

    testing_support::ScriptedDialogs m_scripted;
    // gtest builds a new fixture for each test, so this initialiser runs once per test; the files
    // checked within one test overwrite the same again.txt.
    std::string m_tmp = testing_support::freshTempFolder("samples");
};

}  // namespace

TEST_F(SampleDesigns, MuseumFilesHoldTheirTypes) {
    std::vector<std::string> paths;
    ASSERT_TRUE(platform::listFolderTxtFiles(kData + "Museum", paths));
    // 36 tile types and five base shapes.
    EXPECT_EQ(paths.size(), 41u);
    for (const std::string& path : paths) {
        const std::string name = path.substr(path.find_last_of('/') + 1);
        const int code = codeForName(name);
        ASSERT_NE(code, 0) << name;
        checkFile(path, code, false);
    }
}

TEST_F(SampleDesigns, TypeFilesAreReshapedAndColouredBaseShapesArePlain) {
    for (const char* name : {"TTTT.txt", "C3C3C3C3C3C3.txt", "MGGMGG.txt", "quadrilateral.txt"}) {
        SCOPED_TRACE(name);
        TessellationDocument doc;
        ASSERT_TRUE(readTessellationDocument((kData + "Museum/" + name).c_str(), doc, false,
                                             colorVariants));
        const bool plain = std::strcmp(name, "quadrilateral.txt") == 0;
        // The two sides must agree: for TTTT.txt plain is false and at least one edit is expected;
        // for quadrilateral.txt it is true and none may be there.
        EXPECT_EQ(doc.tile->getEditUndoCount() > 0, !plain);
        float c[1][3];
        doc.tile->getFillColors(c, 1);
        EXPECT_FALSE(c[0][0] == 1 && c[0][1] == 1 && c[0][2] == 0);  // not the default yellow
    }
}

TEST_F(SampleDesigns, SlidesHaveArtHistoryAndSound) {
    std::vector<std::string> paths;
    ASSERT_TRUE(platform::listFolderTxtFiles(kData + "mainMenuSlides", paths));
    EXPECT_GE(paths.size(), 14u);
    for (const std::string& path : paths) {
        TessellationDocument doc;
        ASSERT_TRUE(readTessellationDocument(path.c_str(), doc, false, colorVariants));
        // A slide's name is not matched to a code; the type just read is handed over, so the type
        // check there confirms that two reads agree.
        checkFile(path, doc.tile->getTileType(), true);
    }
}

TEST_F(SampleDesigns, BubbleFileCountsItsLines) {
    std::ifstream in(kData + "MainBubbleTxt.txt");
    // If the file does not open, the extraction leaves -1, which no line count equals, so the test
    // fails.
    int count = -1;
    in >> count;
    std::string line;
    // Takes the rest of the count's own line; otherwise the loop would count it as one line too
    // many.
    std::getline(in, line);
    int lines = 0;
    while (std::getline(in, line)) {
        EXPECT_LT(line.size(), 255u);
        lines++;
    }
    EXPECT_EQ(lines, count);
    EXPECT_GE(count, 14);
    EXPECT_LE(count, 20);
}
