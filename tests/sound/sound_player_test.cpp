// The sound player: what plays, what is refused, and what reaches ALSA.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/DataFolder.h"
#include "sound/CSoundPlayer.h"
#include "sound/RecordingSoundOutput.h"
#include "sound/WavFile.h"
#include "support/TestSupport.h"

namespace {

// The position here is the slot number the tests pass to playSound, so the order matters: slot 2
// has to be Frog.wav, the name the missing-effect test expects in its message.
const char* const kEffects[] = {"pop.wav", "HawkScreech.wav", "Frog.wav", "Elephant.wav"};

// Copies the samples into a string of its own, because wav.samples points into the local bytes,
// which are gone when this returns. A file that fails to parse marks the test as failed but
// doesn't stop it here.
std::string effectSamples(const char* name) {
    const std::string bytes =
        testing_support::readWholeFile(std::string(TILVANO_BUILD_DATA_FOLDER) + name);
    WavSound wav;
    EXPECT_TRUE(parseWav((const uint8_t*)bytes.data(), bytes.size(), wav)) << name;
    return std::string((const char*)wav.samples, wav.sampleBytes);
}

class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedFolder = getDataFolder();
        setDataFolder(TILVANO_BUILD_DATA_FOLDER);
        m_player.setOutput(std::unique_ptr<SoundOutput>(new RecordingSoundOutput(&m_played)));
    }
    void TearDown() override { setDataFolder(m_savedFolder.c_str()); }

    std::string m_savedFolder;
    // Declared before m_player so that it is destroyed after it: the player's output was given
    // this vector's address.
    std::vector<RecordedSound> m_played;
    CSoundPlayer m_player;
};

}  // namespace

TEST_F(SoundPlayerTest, IndicesWithoutAFileAnswerZeroAndPlayNothing) {
    // The effects fill slots 0 to 3, so 4 is the first index past them. The negative ones would
    // reach before the start of a table if only the upper end were checked.
    for (int index : {4, 9, -1, 10, -1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(m_player.playSound(index), 0);
    }
    EXPECT_TRUE(m_played.empty());
}

TEST_F(SoundPlayerTest, EachEffectPlaysExactlyItsFilesSamples) {
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(kEffects[i]);
        EXPECT_EQ(m_player.playSound(i), 1);
        // ASSERT rather than EXPECT, since back() below is undefined on an empty vector. The count
        // i + 1 also shows that each play adds exactly one recording.
        ASSERT_EQ(m_played.size(), (size_t)i + 1);
        EXPECT_EQ(m_played.back().samples, effectSamples(kEffects[i]));
        EXPECT_EQ(m_played.back().bitsPerSample, 16);
        EXPECT_GT(m_played.back().samples.size(), 1000u);
    }
}

TEST_F(SoundPlayerTest, WithSoundOffNothingPlays) {
    // A fresh player starts with sound on, so one toggle turns it off and the second, further
    // down, turns it on again.
    m_player.toggleSound();
    EXPECT_FALSE(m_player.isSoundOn());
    EXPECT_EQ(m_player.playSound(0), 0);
    EXPECT_EQ(m_player.playSoundFile("pop.wav"), 0);
    EXPECT_TRUE(m_played.empty());
    m_player.toggleSound();
    EXPECT_EQ(m_player.playSoundFile("pop.wav"), 1);
    EXPECT_EQ(m_played.size(), 1u);
}

TEST_F(SoundPlayerTest, ATilesSoundNameMustBeAPlainFileName) {
    // The name comes from a tile file: it may not reach outside the data folder.
    for (const char* name : {"", "../pop.wav", "..", "sub/pop.wav", "/etc/passwd", "a\\b.wav",
                             "pop.wav/", "..pop.wav"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(isPlainSoundFileName(name));
        EXPECT_EQ(m_player.playSoundFile(name), 0);
    }
    EXPECT_EQ(m_player.playSoundFile(nullptr), 0);
    EXPECT_TRUE(m_played.empty());
    // The accepting case: without it, a check that refused every name would pass.
    EXPECT_TRUE(isPlainSoundFileName("Frog.wav"));
}

TEST_F(SoundPlayerTest, AMissingEffectIsReportedAtEveryPlay) {
    // The slash is needed because the folder and the file name are joined as they stand, as the
    // expected line below shows.
    const std::string empty = testing_support::tempPath("no_sounds") + "/";
    std::filesystem::create_directories(empty);
    setDataFolder(empty.c_str());
    testing::internal::CaptureStdout();
    EXPECT_EQ(m_player.playSound(2), 0);
    EXPECT_EQ(m_player.playSound(2), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string line = "file error: " + empty + "Frog.wav\n";
    // The line is expected twice: the second play tries the file again and reports it again.
    EXPECT_EQ(out, line + line);
    // Once the file is there it plays: a failed load is tried again.
    setDataFolder(TILVANO_BUILD_DATA_FOLDER);
    EXPECT_EQ(m_player.playSound(2), 1);
}

// The ALSA output, through ALSA's tee plugin into a file on the null device:
// the bytes ALSA received are exactly the WAV's samples.
TEST(AlsaSoundOutput, EachEffectReachesAlsaAsTheWavsSamples) {
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        const std::string raw = testing_support::tempPath(std::string(name) + ".raw");
        // Removes what an earlier run may have left, so the bytes compared below come from this
        // play.
        std::remove(raw.c_str());
        CSoundPlayer player;
        player.setOutput(makeAlsaSoundOutput("tee:null,'" + raw + "',raw"));
        const std::string saved = getDataFolder();
        setDataFolder(TILVANO_BUILD_DATA_FOLDER);
        // Finds the slot by its name. Every name in kEffects must be in the player's table, since
        // the search ends only on a match.
        int slot = 0;
        while (std::string(CSoundPlayer::soundFileName(slot)) != name) slot++;
        EXPECT_EQ(player.playSound(slot), 1);
        // The raw file can be compared only once the output has finished with the samples;
        // playSound may return before that.
        player.output().waitUntilIdle();
        setDataFolder(saved.c_str());
        EXPECT_EQ(testing_support::readWholeFile(raw), effectSamples(name));
    }
}

TEST(AlsaSoundOutput, WithoutADeviceThePlayReturnsAndPrintsNothing) {
    for (const char* device : {"hw:77,0", "plughw:99", "no_such_device"}) {
        SCOPED_TRACE(device);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        {
            // The player lives in an inner block so that it and its output are destroyed before
            // the captured text is read, and anything printed while closing counts too.
            CSoundPlayer player;
            player.setOutput(makeAlsaSoundOutput(device));
            const std::string saved = getDataFolder();
            setDataFolder(TILVANO_BUILD_DATA_FOLDER);
            // The return values are left open: what is checked is that the calls come back and
            // nothing is printed.
            player.playSound(0);
            player.playSound(3);
            player.output().waitUntilIdle();
            setDataFolder(saved.c_str());
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
}
