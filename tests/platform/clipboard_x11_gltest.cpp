// Pictures through the real X clipboard, read back and written by another
// program (xclip).  Needs a display; the GL test binary runs under Xvfb.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/ClipboardDib.h"
#include "platform/DialogScript.h"
#include "platform/DibTestBlocks.h"
#include "platform/PlatformDialogs.h"
#include "support/RealClipboard.h"
#include "support/TestSupport.h"

namespace {

// A guard on hangs only: no timing is checked.
constexpr auto kPatience = std::chrono::seconds(30);

// Runs `argv` while GTK keeps serving clipboard requests; answers what the
// program wrote on its standard output and whether it ended with status 0.
bool runServingClipboard(const std::vector<std::string>& args, std::string& out) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    GPid pid = 0;
    gint outFd = -1;
    GError* error = nullptr;
    if (!g_spawn_async_with_pipes(nullptr, argv.data(), nullptr,
                                  GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD),
                                  nullptr, nullptr, &pid, nullptr, &outFd, nullptr, &error)) {
        ADD_FAILURE() << "cannot run " << args[0] << ": " << (error ? error->message : "");
        if (error) g_error_free(error);
        return false;
    }
    out.clear();
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    bool open = true;
    while (open && std::chrono::steady_clock::now() < deadline) {
        platform::pumpPlatformEvents();
        pollfd p{outFd, POLLIN, 0};
        if (poll(&p, 1, 5) > 0) {
            char buffer[4096];
            const ssize_t n = read(outFd, buffer, sizeof buffer);
            if (n > 0) out.append(buffer, (size_t)n);
            else open = false;
        }
    }
    close(outFd);
    if (open) kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    g_spawn_close_pid(pid);
    return !open && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Pumps GTK until `done` answers true or patience runs out.
bool pumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        platform::pumpPlatformEvents();
        if (done()) return true;
        g_usleep(5000);
    }
    return false;
}

// Another program (xclip) owning the clipboard with one file in one form.
class ForeignOwner {
public:
    ForeignOwner(const std::string& type, const std::string& path) {
        const char* argv[] = {"xclip", "-quiet", "-selection", "clipboard", "-t", type.c_str(), "-i",
                              path.c_str(), nullptr};
        m_started = g_spawn_async(nullptr, const_cast<char**>(argv), nullptr,
                                  GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                              G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
                                  nullptr, nullptr, &m_pid, nullptr);
    }
    ~ForeignOwner() {
        if (!m_started || m_reaped) return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        g_spawn_close_pid(m_pid);
    }
    // Waits until this process no longer owns the clipboard (GDK shows
    // another program's window as a foreign one).
    bool tookClipboard() {
        return m_started && pumpUntil([] {
                   GdkWindow* o = gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD);
                   return o == nullptr || gdk_window_get_window_type(o) == GDK_WINDOW_FOREIGN;
               });
    }
    // Waits until the program has ended (it ends when it loses the clipboard).
    bool ended() {
        m_reaped = pumpUntil([&] { return waitpid(m_pid, nullptr, WNOHANG) == m_pid; });
        if (m_reaped) g_spawn_close_pid(m_pid);
        return m_reaped;
    }

private:
    GPid m_pid = 0;
    bool m_started = false;
    bool m_reaped = false;
};

}  // namespace

TEST(XClipboard, PicturesTravelThroughTheXClipboard) {
    if (!testing_support::startPlatformForClipboard()) GTEST_SKIP() << "no X display";
    testing_support::RealClipboard real;

    // 1. Our picture, read back by ourselves.
    const int w = 5, h = 3;
    std::vector<uint8_t> picture((size_t)w * h * 4);
    for (size_t i = 0; i < picture.size(); i++) picture[i] = i % 4 == 3 ? 255 : (uint8_t)(i * 11);
    ASSERT_TRUE(putClipboardBitmap(w, h, picture.data()));
    EXPECT_TRUE(isClipboardBitmapAvailable());
    int gw = 0, gh = 0;
    std::vector<uint8_t> got;
    ASSERT_TRUE(getClipboardBitmap(gw, gh, got));
    EXPECT_EQ(gw, w);
    EXPECT_EQ(gh, h);
    EXPECT_EQ(got, picture);

    // 2. Another program sees a BMP file (file header + our DIB) and a PNG.
    std::string targets, bmp, png;
    ASSERT_TRUE(runServingClipboard({"xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"}, targets));
    EXPECT_NE(targets.find("image/bmp"), std::string::npos) << targets;
    EXPECT_NE(targets.find("image/png"), std::string::npos) << targets;
    ASSERT_TRUE(runServingClipboard({"xclip", "-selection", "clipboard", "-t", "image/bmp", "-o"}, bmp));
    ASSERT_EQ(bmp.size(), 14u + 40 + h * platform::dib24Stride(w));
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    std::vector<uint8_t> dib;
    ASSERT_EQ(platform::bmpFileToDib(reinterpret_cast<const uint8_t*>(bmp.data()), bmp.size(), dib),
              platform::DibStatus::Ok);
    platform::DibPicture decoded;
    ASSERT_EQ(platform::decodeDib(dib.data(), dib.size(), decoded), platform::DibStatus::Ok);
    EXPECT_EQ(decoded.pixels, picture);
    ASSERT_TRUE(runServingClipboard({"xclip", "-selection", "clipboard", "-t", "image/png", "-o"}, png));
    EXPECT_EQ(png.substr(0, 4), "\x89PNG");

    // 3. A picture another program owns: an 8-bit top-down BMP.
    dib_test::Dib foreign;
    foreign.bitCount = 8;
    foreign.width = 2;
    foreign.height = -2;
    foreign.coloursUsed = 3;
    foreign.afterHeader = dib_test::colourTable(3);
    foreign.rows = {2, 1, 0, 0, 0, 2, 0, 0};
    const std::vector<uint8_t> file = dib_test::bmpFile(foreign.block(), 14 + 40 + 12);
    const std::string bmpPath = testing_support::tempPath("foreign.bmp");
    testing_support::writeWholeFile(bmpPath, std::string(file.begin(), file.end()));
    {
        ForeignOwner owner("image/bmp", bmpPath);
        ASSERT_TRUE(owner.tookClipboard());
        EXPECT_TRUE(isClipboardBitmapAvailable());
        ASSERT_TRUE(getClipboardBitmap(gw, gh, got));
        ASSERT_EQ(gw, 2);
        ASSERT_EQ(gh, 2);
        ASSERT_EQ(got.size(), 16u);
        // Stored order: the first row (indices 2, 1) first.
        EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.begin() + 4),
                  (std::vector<uint8_t>{2, 253, 2 ^ 0x5a, 255}));
        EXPECT_EQ(std::vector<uint8_t>(got.begin() + 4, got.begin() + 8),
                  (std::vector<uint8_t>{1, 254, 1 ^ 0x5a, 255}));
        // Taking the clipboard back ends the other program's ownership.
        ASSERT_TRUE(putClipboardBitmap(w, h, picture.data()));
        EXPECT_TRUE(owner.ended()) << "xclip kept the clipboard";
    }

    // 4. A picture offered only as PNG (our own PNG from step 2) is read
    //    through GTK's loaders and comes back as it went out.
    const std::string pngPath = testing_support::tempPath("foreign.png");
    testing_support::writeWholeFile(pngPath, png);
    {
        ForeignOwner owner("image/png", pngPath);
        ASSERT_TRUE(owner.tookClipboard());
        ASSERT_TRUE(getClipboardBitmap(gw, gh, got));
        EXPECT_EQ(gw, w);
        EXPECT_EQ(gh, h);
        EXPECT_EQ(got, picture);
        ASSERT_TRUE(putClipboardBitmap(w, h, picture.data()));
        EXPECT_TRUE(owner.ended()) << "xclip kept the clipboard";
    }

    // 5. Text on the clipboard is no picture.
    const std::string textPath = testing_support::tempPath("foreign.txt");
    testing_support::writeWholeFile(textPath, "just words");
    {
        ForeignOwner owner("UTF8_STRING", textPath);
        ASSERT_TRUE(owner.tookClipboard());
        EXPECT_FALSE(isClipboardBitmapAvailable());
        testing::internal::CaptureStdout();
        EXPECT_FALSE(getClipboardBitmap(gw, gh, got));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "no bitmap on clipboard\n");
        EXPECT_TRUE(got.empty());
        ASSERT_TRUE(putClipboardBitmap(w, h, picture.data()));
        EXPECT_TRUE(owner.ended()) << "xclip kept the clipboard";
        EXPECT_TRUE(isClipboardBitmapAvailable());
    }
    std::remove(bmpPath.c_str());
    std::remove(pngPath.c_str());
    std::remove(textPath.c_str());
}
