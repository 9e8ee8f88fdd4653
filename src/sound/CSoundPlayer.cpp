/*
 * Turns a slot index or a file name into samples handed to a SoundOutput. playSound() keeps a
 * slot's bytes after the first successful read, while playSoundFile() reads its file on every
 * call. Both end in playBytes(), which parses the WAV and has output() make the ALSA output if
 * none is set.
 */
#include "sound/CSoundPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/DataFolder.h"

CSoundPlayer sound_player;

namespace {

const char* const kSoundFiles[CSoundPlayer::kSoundSlots] = {
    "pop.wav", "HawkScreech.wav", "Frog.wav", "Elephant.wav", nullptr,
    nullptr,   nullptr,           nullptr,    nullptr,        nullptr};

// Sound effects are a few seconds at most; a larger file is no effect.
const long kMaxSoundFileBytes = 64L << 20;

SoundBytes readFileBytes(const std::string& path, bool reportMissing) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (reportMissing) std::printf("file error: %s\n", path.c_str());
        return nullptr;
    }
    std::shared_ptr<std::vector<uint8_t>> bytes(new std::vector<uint8_t>);
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    // The size is checked before the buffer grows to it; the seek back is needed because the file
    // position stands at the end.
    ok = ok && size >= 0 && size <= kMaxSoundFileBytes && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        bytes->resize((size_t)size);
        // An empty file counts as read and gives an empty vector, which parseWav() then refuses as
        // too short.
        ok = size == 0 || std::fread(bytes->data(), 1, (size_t)size, f) == (size_t)size;
    }
    std::fclose(f);
    if (!ok) {
        if (reportMissing) std::printf("file error: %s\n", path.c_str());
        return nullptr;
    }
    return bytes;
}

}  // namespace

SoundBytes readWholeFile(const char* name) {
    return readFileBytes(std::string(getDataFolder()) + (name ? name : ""), true);
}

bool isPlainSoundFileName(const char* name) {
    if (!name || !*name) return false;
    // Two dots in a row are refused anywhere, so "a..wav" fails as well.
    if (std::strcmp(name, ".") == 0 || std::strstr(name, "..")) return false;
    for (const char* p = name; *p; p++)
        if (*p == '/' || *p == '\\' || (unsigned char)*p < 32) return false;
    return true;
}

CSoundPlayer::CSoundPlayer() = default;

CSoundPlayer::~CSoundPlayer() {
    // The worker ends before the sounds it may still be playing go.
    m_output.reset();
}

const char* CSoundPlayer::soundFileName(int index) {
    return index >= 0 && index < kSoundSlots ? kSoundFiles[index] : nullptr;
}

void CSoundPlayer::setOutput(std::unique_ptr<SoundOutput> output) { m_output = std::move(output); }

SoundOutput& CSoundPlayer::output() {
    if (!m_output) {
        const char* device = std::getenv(kSoundDeviceVariable);
        // A variable set to the empty string counts as unset.
        m_output = makeAlsaSoundOutput(device && *device ? device : "default");
    }
    return *m_output;
}

int CSoundPlayer::playBytes(const SoundBytes& bytes) {
    WavSound wav;
    if (!bytes || !parseWav(bytes->data(), bytes->size(), wav)) return 0;
    // The parsed samples point into `bytes`, so the shared pointer goes along to keep them alive
    // while they play.
    return output().play(wav, bytes) ? 1 : 0;
}

int CSoundPlayer::playSound(int index) {
    if (index < 0 || index >= kSoundSlots || !m_bSoundOn || !kSoundFiles[index]) return 0;
    // Only a failed read leaves the slot null and is read again; bytes that parseWav() refuses
    // stay in the slot and are parsed anew.
    if (!m_sounds[index]) m_sounds[index] = readWholeFile(kSoundFiles[index]);
    return playBytes(m_sounds[index]);
}

int CSoundPlayer::playSoundFile(const char* name) {
    if (!m_bSoundOn || !isPlainSoundFileName(name)) return 0;
    return playBytes(readFileBytes(std::string(getDataFolder()) + name, false));
}
