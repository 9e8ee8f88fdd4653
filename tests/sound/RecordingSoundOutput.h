// A sound output that records what would have played (tests).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/SoundOutput.h"

struct RecordedSound {
    int channels;
    int framesPerSecond;
    int bitsPerSample;
    std::string samples;
};

class RecordingSoundOutput : public SoundOutput {
public:
    explicit RecordingSoundOutput(std::vector<RecordedSound>* log) : m_log(log) {}
    bool play(const WavSound& s, std::shared_ptr<const std::vector<uint8_t>> bytes) override {
        // The samples must lie inside the bytes the output keeps alive.
        const uint8_t* begin = bytes->data();
        if (s.samples < begin || s.samples + s.sampleBytes > begin + bytes->size()) return false;
        m_log->push_back({s.channels, s.framesPerSecond, s.bitsPerSample,
                          std::string((const char*)s.samples, s.sampleBytes)});
        return true;
    }
    void waitUntilIdle() override {}

private:
    std::vector<RecordedSound>* m_log;
};
