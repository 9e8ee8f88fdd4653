/*
 * Plays one sound at a time through ALSA on a worker thread. play() fills a single pending slot
 * and wakes run(), which takes the sound out and gives it to playNow() with the mutex released, so
 * callers are not held up by the device. m_mutex guards the slot and the three flags. m_wake tells
 * the worker of a new sound or the end, and m_idle tells waitUntilIdle() that nothing is pending
 * or playing.
 */
#include <alsa/asoundlib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "sound/SoundOutput.h"

namespace {

// ALSA prints its errors on standard error unless told otherwise; a
// machine without a sound card would print on every sound.
void silentAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

struct PendingSound {
    WavSound sound;
    std::shared_ptr<const std::vector<uint8_t>> bytes;
};

class AlsaSoundOutput : public SoundOutput {
public:
    explicit AlsaSoundOutput(const std::string& device) : m_device(device) {
        snd_lib_error_set_handler(silentAlsaErrors);
        // Started in the body, not the initialiser list: m_worker is declared before the mutex,
        // the conditions and the flags that run() uses at once.
        m_worker = std::thread([this] { run(); });
    }
    ~AlsaSoundOutput() override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
            // Ends the write loop before its next piece, so that join() need not wait for the
            // whole sound.
            m_cancel = true;
        }
        m_wake.notify_all();
        m_worker.join();
    }

    bool play(const WavSound& sound, std::shared_ptr<const std::vector<uint8_t>> bytes) override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Replaces a sound still waiting, which is then never played: only the newest counts.
            m_pending.reset(new PendingSound{sound, std::move(bytes)});
            m_cancel = true;  // the sound playing now ends
        }
        m_wake.notify_all();
        return true;
    }

    void waitUntilIdle() override {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_idle.wait(lock, [this] { return !m_pending && !m_playing; });
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_quit || m_pending; });
            // Checked before the slot is emptied, so a sound still pending at the end is dropped
            // unplayed.
            if (m_quit) break;
            std::unique_ptr<PendingSound> next = std::move(m_pending);
            // Cleared under the same lock that takes the sound, so a play() coming after it sets
            // the flag again and its cancel is not lost.
            m_cancel = false;
            m_playing = true;
            lock.unlock();
            playNow(*next);
            // Lets go of the bytes before the worker reports itself idle.
            next.reset();
            lock.lock();
            m_playing = false;
            if (!m_pending) m_idle.notify_all();
        }
        m_playing = false;
        m_idle.notify_all();
    }

    bool cancelled() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_cancel;
    }

    void playNow(const PendingSound& p) {
        snd_pcm_t* pcm = nullptr;
        if (snd_pcm_open(&pcm, m_device.c_str(), SND_PCM_STREAM_PLAYBACK, 0) < 0) {
            snd_config_update_free_global();
            return;
        }
        const WavSound& s = p.sound;
        const snd_pcm_format_t format =
            s.bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
        if (snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, (unsigned)s.channels,
                               (unsigned)s.framesPerSecond, 1, 200000) >= 0) {
            const size_t frameBytes = (size_t)s.bytesPerFrame();
            const size_t frames = s.frameCount();
            size_t done = 0;
            // Short pieces, so that a newer sound can end this one soon.
            const size_t piece = (size_t)s.framesPerSecond / 20 + 1;
            bool ok = true;
            while (done < frames && ok && !cancelled()) {
                // At 22050 frames a second a piece is 22050 / 20 + 1 = 1103 frames, about 50 ms;
                // the last piece is whatever remains.
                const size_t n = frames - done < piece ? frames - done : piece;
                snd_pcm_sframes_t w =
                    snd_pcm_writei(pcm, s.samples + done * frameBytes, (snd_pcm_uframes_t)n);
                // A recovered error gives 0, so `done` stays and the same piece is written again;
                // an error that cannot be recovered stays negative and ends the loop.
                if (w < 0) w = snd_pcm_recover(pcm, (int)w, 1);
                if (w < 0)
                    ok = false;
                else
                    done += (size_t)w;
            }
            // Draining lets the frames already queued play to their end; dropping discards them,
            // so that a newer sound starts without waiting for them.
            if (ok && !cancelled())
                snd_pcm_drain(pcm);
            else
                snd_pcm_drop(pcm);
        }
        snd_pcm_close(pcm);
        // ALSA keeps its parsed configuration until told to free it.
        snd_config_update_free_global();
    }

    std::string m_device;
    std::thread m_worker;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::unique_ptr<PendingSound> m_pending;
    bool m_playing = false;
    bool m_cancel = false;
    bool m_quit = false;
};

}  // namespace

std::unique_ptr<SoundOutput> makeAlsaSoundOutput(const std::string& device) {
    return std::unique_ptr<SoundOutput>(new AlsaSoundOutput(device));
}
