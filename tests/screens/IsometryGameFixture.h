// The game screen of a fresh manager with the shipped levels' data folder,
// its sounds caught by a recorder: the start the game's logic tests share.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../app/ShellTestFixture.h"
#include "../sound/RecordingSoundOutput.h"
#include "base/DataFolder.h"
#include "base/ViewMapping.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumIsoemtryScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "sound/CSoundPlayer.h"

class IsometryGameFixture : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_savedFolder = getDataFolder();
        setDataFolder(TILVANO_BUILD_DATA_FOLDER);
        platform::DialogScript::clear();
        sound_player.setOutput(std::unique_ptr<SoundOutput>(new RecordingSoundOutput(&m_sounds)));
        view_cm_scale = 0.01f;
        m.showIsometryScreen();
    }
    void TearDown() override {
        m.showMainMenu();
        // The recorder must not outlive this test's log.
        static std::vector<RecordedSound> afterwards;
        sound_player.setOutput(std::unique_ptr<SoundOutput>(new RecordingSoundOutput(&afterwards)));
        // The test run keeps the script on for every test.
        platform::DialogScript::clear();
        setDataFolder(m_savedFolder.c_str());
        ShellTest::TearDown();
    }
    CMuseumIsoemtryScreen& g() { return *static_cast<CMuseumIsoemtryScreen*>(m.getScreen(7)); }
    // What a display does for the play: the view fitted to the level, the
    // copy lookup and the palette (left of the playing area).
    void refresh() {
        g().setViewRect(1, 0, 5, 3);
        g().fitViewToTessellation(m.getCurrentTile());
        g().computeViewMatrices();
        g().recordCopies(m.getCurrentTile());
        g().ensurePalette();
    }

    CMuseumScreenManager m;
    std::vector<RecordedSound> m_sounds;
    std::string m_savedFolder;
};
