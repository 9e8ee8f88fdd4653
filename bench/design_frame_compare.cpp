// Whole frames of the design view, kept and compared: a check that a change
// to the drawing code leaves the picture as it was.
//
//   design_frame_compare --write DIR     draws every frame and keeps it in DIR
//   design_frame_compare --compare DIR   draws every frame again and compares
//                                        it with the one kept in DIR
//
// The frames are every tile type with its own tile, with 600 points on one
// wave per edge and with 600 points on a hundred waves per edge, at zoom 1
// and 3, the tessellation shown with the point tool's markers, 1280 x 730.
// Each is kept as the raw RGB rows, compressed.  The comparison prints, for
// every frame that differs, the number of pixels that differ, their bounding
// box in window pixels and the largest difference in one colour channel;
// it exits with 1 when a frame differs or is missing.
//
// scripts/compare-design-frames.sh builds this program against an earlier
// commit and the working tree and runs both halves.  Needs an X display:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/design_frame_compare ...
#include <malloc.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DesignViewScene.h"
#include "tile/HeeschFactory.h"

namespace {

namespace scene = design_view_scene;

const size_t kFrameBytes = (size_t)scene::kWidth * scene::kHeight * 3;

std::vector<unsigned char> readFrame() {
    return tile_drawing_test::readWindowRGB(scene::kWidth, scene::kHeight);
}

bool writeFrame(const std::string& path, const std::vector<unsigned char>& pixels) {
    gzFile f = gzopen(path.c_str(), "wb1");
    if (!f) return false;
    const bool ok = gzwrite(f, pixels.data(), (unsigned)pixels.size()) == (int)pixels.size();
    return gzclose(f) == Z_OK && ok;
}

bool loadFrame(const std::string& path, std::vector<unsigned char>& pixels) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) return false;
    pixels.assign(kFrameBytes, 0);
    const int got = gzread(f, pixels.data(), (unsigned)pixels.size());
    gzclose(f);
    return got == (int)pixels.size();
}

struct Difference {
    long pixels = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int largest = 0;
};

Difference compareFrames(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    Difference d;
    for (int y = 0; y < scene::kHeight; y++)
        for (int x = 0; x < scene::kWidth; x++) {
            const size_t k = ((size_t)y * scene::kWidth + x) * 3;
            int most = 0;
            for (int ch = 0; ch < 3; ch++) {
                const int delta = std::abs((int)a[k + ch] - (int)b[k + ch]);
                if (delta > most) most = delta;
            }
            if (most == 0) continue;
            d.pixels++;
            if (most > d.largest) d.largest = most;
            if (x < d.x0) d.x0 = x;
            if (y < d.y0) d.y0 = y;
            if (x > d.x1) d.x1 = x;
            if (y > d.y1) d.y1 = y;
        }
    return d;
}

int run(bool write, const std::string& folder) {
    int frames = 0, differing = 0, missing = 0;
    const float zooms[] = {1, 3};
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        const HeeschTypeInfo* info = getHeeschTypeInfo(i);
        if (!info || !info->create) continue;
        for (int kind = scene::kDefaultTile; kind <= scene::kJaggedTile; kind++) {
            std::unique_ptr<CHeeschBase> tile = scene::makeTile(info->code, kind);
            if (!tile) continue;
            for (float zoom : zooms) {
                scene::setView(zoom);
                scene::showInDesignView(tile.get());
                scene::drawFrame();
                const std::vector<unsigned char> pixels = readFrame();
                char name[96];
                std::snprintf(name, sizeof name, "%d_%s_zoom%d.rgb.gz", info->code,
                              scene::tileKindName(kind), (int)zoom);
                const std::string path = folder + "/" + name;
                frames++;
                if (write) {
                    if (!writeFrame(path, pixels)) {
                        std::fprintf(stderr, "could not write %s\n", path.c_str());
                        return 2;
                    }
                    continue;
                }
                std::vector<unsigned char> kept;
                if (!loadFrame(path, kept)) {
                    std::printf("%-40s missing\n", name);
                    missing++;
                    continue;
                }
                const Difference d = compareFrames(kept, pixels);
                if (d.pixels == 0) continue;
                differing++;
                std::printf("%-40s %ld pixels differ in x %d..%d, y %d..%d (rows from the "
                            "bottom), largest channel difference %d\n",
                            name, d.pixels, d.x0, d.x1, d.y0, d.y1, d.largest);
            }
            current_tile = nullptr;
        }
    }
    if (write)
        std::printf("%d frames written to %s\n", frames, folder.c_str());
    else
        std::printf("%d frames compared: %d differ, %d missing\n", frames, differing, missing);
    return (differing || missing) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "--write") != 0 && std::strcmp(argv[1], "--compare") != 0)) {
        std::fprintf(stderr, "usage: %s --write|--compare DIR\n", argv[0]);
        return 2;
    }
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    const int window = scene::openWindow("Tilvano design frames");
    if (!window) return 2;
    const int result = run(std::strcmp(argv[1], "--write") == 0, argv[2]);
    glutDestroyWindow(window);
    return result;
}
