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
// box in window pixels, the largest difference in one colour channel and
// how many of them are out of tolerance: a differing pixel is within
// tolerance when the kept frame shows its very colour at the pixel itself or
// at one of its eight neighbours (an edge moved by at most a pixel).  It
// exits with 1 when a pixel is out of tolerance or a frame is missing; with
// --exact, when any pixel differs.
//
//   design_frame_compare --compare DIR --exact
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
#include "FrameTolerance.h"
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

using frame_tolerance::Difference;

// The out-of-tolerance pixels in the window's outermost two pixels, where an
// earlier drawing may have lost the parts of wide lines whose centre line
// lay just outside the window.
long outOfToleranceAtWindowEdge(const std::vector<unsigned char>& a,
                                const std::vector<unsigned char>& b) {
    const int w = scene::kWidth, h = scene::kHeight;
    long n = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            if (!(x < 2 || y < 2 || x >= w - 2 || y >= h - 2)) continue;
            const size_t k = ((size_t)y * w + x) * 3;
            if (std::memcmp(&a[k], &b[k], 3) == 0) continue;
            if (!frame_tolerance::colourWithinOnePixel(a, b, w, h, x, y)) n++;
        }
    return n;
}

int run(bool write, const std::string& folder, bool exact) {
    int frames = 0, differing = 0, outOfTolerance = 0, missing = 0;
    long differingPixels = 0, outPixels = 0, edgePixels = 0;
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
                const Difference d =
                    frame_tolerance::compareFrames(kept, pixels, scene::kWidth, scene::kHeight);
                const long atWindowEdge = d.outOfTolerance ? outOfToleranceAtWindowEdge(kept, pixels) : 0;
                if (d.pixels == 0) continue;
                differing++;
                differingPixels += d.pixels;
                if (d.outOfTolerance) outOfTolerance++;
                outPixels += d.outOfTolerance;
                edgePixels += atWindowEdge;
                std::printf("%-40s %ld pixels differ in x %d..%d, y %d..%d (rows from the "
                            "bottom), largest channel difference %d, %ld out of tolerance (%ld "
                            "at the window's edge)\n",
                            name, d.pixels, d.x0, d.x1, d.y0, d.y1, d.largest, d.outOfTolerance,
                            atWindowEdge);
            }
            current_tile = nullptr;
        }
    }
    if (write)
        std::printf("%d frames written to %s\n", frames, folder.c_str());
    else
        std::printf("%d frames compared: %d differ (%ld pixels in all), %d out of tolerance "
                    "(%ld pixels, %ld of them at the window's edge), %d missing\n",
                    frames, differing, differingPixels, outOfTolerance, outPixels, edgePixels,
                    missing);
    if (missing) return 1;
    return (exact ? differing : outOfTolerance) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool write = argc >= 2 && std::strcmp(argv[1], "--write") == 0;
    const bool compare = argc >= 2 && std::strcmp(argv[1], "--compare") == 0;
    const bool exact = argc == 4 && compare && std::strcmp(argv[3], "--exact") == 0;
    if (!(argc == 3 && (write || compare)) && !exact) {
        std::fprintf(stderr, "usage: %s --write DIR | --compare DIR [--exact]\n", argv[0]);
        return 2;
    }
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    const int window = scene::openWindow("Tilvano design frames");
    if (!window) return 2;
    const int result = run(write, argv[2], exact);
    glutDestroyWindow(window);
    return result;
}
