// Where the sound player's sounds go.  The program plays through ALSA
// (AlsaSoundOutput, the only user of the ALSA library); tests put a
// recorder in its place to see what would have played.
//
// `play` never waits for the sound: it hands the samples over and returns.
// A new sound ends the one still playing.  The bytes stay alive through the
// shared pointer for as long as the output needs them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sound/WavFile.h"

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts playing `sound`, whose samples lie inside `bytes`.  Answers
    // whether the sound was taken (a device that fails later stays silent).
    virtual bool play(const WavSound& sound, std::shared_ptr<const std::vector<uint8_t>> bytes) = 0;
    // Waits until nothing plays or waits to play (tests, and the end of
    // the program).
    virtual void waitUntilIdle() = 0;
};

// The environment variable that names the ALSA device ("default" when
// unset), e.g. tee:null,'/tmp/out.raw',raw to catch the samples in a file.
const char* const kSoundDeviceVariable = "TILVANO_SOUND_DEVICE";

// Plays through ALSA on a worker thread of its own; without a device (or
// with a device that refuses the format) it stays silent and prints
// nothing: ALSA's own error printing is switched off.
std::unique_ptr<SoundOutput> makeAlsaSoundOutput(const std::string& device);
