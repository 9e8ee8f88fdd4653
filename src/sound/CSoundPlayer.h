// The sound effects: short WAV files of the data folder, read into memory
// on first use and kept, and WAV files a tile names.  Everything plays
// asynchronously (the animation tick never waits) and nothing plays while
// the switch is off.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sound/SoundOutput.h"

using SoundBytes = std::shared_ptr<const std::vector<uint8_t>>;

// The bytes of data folder + name, or null when the file cannot be read;
// then "file error: " and the path are printed as one line on standard
// output.
SoundBytes readWholeFile(const char* name);

// Whether a sound name read from a file may be used: a plain file name
// inside the data folder (not empty, no '/', no "..", no control
// characters).
bool isPlainSoundFileName(const char* name);

class CSoundPlayer {
public:
    static const int kSoundSlots = 10;
    enum { kPop = 0, kHawkScreech = 1, kFrog = 2, kElephant = 3 };

    CSoundPlayer();
    ~CSoundPlayer();

    // 1 when the sound was handed to the output, 0 when the index lies
    // outside 0..9, the index has no file, the file cannot be read or is no
    // playable WAV, or sound is off.  A file that failed is tried again on
    // the next play.
    int playSound(int index);
    // Plays data folder + name (a plain file name, see isPlainSoundFileName)
    // when sound is on; no fallback sound.  Answers like playSound.
    int playSoundFile(const char* name);
    void toggleSound() { m_bSoundOn = !m_bSoundOn; }
    bool isSoundOn() const { return m_bSoundOn; }

    // The output sounds go to; made on first use (ALSA, on the device that
    // kSoundDeviceVariable names).  Tests put a recorder in (the player
    // takes ownership; null goes back to the ALSA default).
    void setOutput(std::unique_ptr<SoundOutput> output);
    SoundOutput& output();
    // The file name of a slot, null for slots without one.
    static const char* soundFileName(int index);

private:
    int playBytes(const SoundBytes& bytes);

    bool m_bSoundOn = true;
    SoundBytes m_sounds[kSoundSlots];
    std::unique_ptr<SoundOutput> m_output;
};

extern CSoundPlayer sound_player;
