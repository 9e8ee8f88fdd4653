// Writes the generated files of the data folder through the program's own
// writers; the build runs it.
//
//   make_data --out DIR
//
// Every file is written to a temporary name and renamed over the old one,
// and the same program always writes the same bytes.  A file that cannot
// be written fails the run with a message and exit status 1.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>
#include <memory>
#include <string>

#include "tools/HandDrawings.h"
#include "sample_designs.h"
#include "make_showcase_data.h"
#include "make_isometry_levels.h"
#include "make_laser_pictures.h"
#include "tools/ToolFactory.h"
#include "tools/bitmapTool.h"
#include "tools/polyLineTool.h"
#include "BucketPicture.h"
#include "make_laser_tool_pictures.h"

namespace {

const char* kTool = "make_data";

bool writeHandDrawings(const std::string& folder) {
    for (int i = 0; i < kHandDrawingCount; i++) {
        const HandDrawing which = (HandDrawing)i;
        std::unique_ptr<polyLineTool> drawing(makeHandDrawing(which));
        const std::string path = folder + handDrawingFileName(which);
        if (!drawing || !writeToolFile(path.c_str(), drawing.get(), kToolRecordVersion)) {
            std::fprintf(stderr, "%s: error: cannot write %s\n", kTool, path.c_str());
            return false;
        }
    }
    return true;
}

// The animation screen's camera button: a grey camera body with a dark
// lens and a viewfinder on white, 88 by 66 pixels (3.1 by 2.3 cm on screen).
bool writeCameraPicture(const std::string& folder) {
    const int w = 88, h = 66;
    std::vector<uint8_t> pixels((size_t)w * h * 4);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t grey = 255;
            const bool body = x >= 8 && x < 80 && y >= 14 && y < 58;
            const bool finder = x >= 30 && x < 50 && y >= 6 && y < 14;
            const float dx = x - 44.0f, dy = y - 36.0f, r = std::sqrt(dx * dx + dy * dy);
            if (body || finder) grey = 150;
            if (body && r < 16) grey = r < 11 ? 40 : 90;
            uint8_t* p = &pixels[((size_t)y * w + x) * 4];
            p[0] = p[1] = p[2] = grey;
            p[3] = 255;
        }
    const float black[3] = {0, 0, 0};
    bitmapTool picture(0, 0, black, w, h, pixels.data());
    const std::string path = folder + "camera.txt";
    if (!writeToolFile(path.c_str(), &picture, kToolRecordVersion)) {
        std::fprintf(stderr, "%s: error: cannot write %s\n", kTool, path.c_str());
        return false;
    }
    return true;
}

// The laser-cut screen's zoom buttons: a magnifying glass with a plus or a
// minus in its lens.
bool writeZoomPictures(const std::string& folder) {
    const int w = 26, h = 26;
    for (int plus = 0; plus < 2; plus++) {
        std::vector<uint8_t> pixels((size_t)w * h * 4);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                const float dx = x - 10.5f, dy = y - 10.5f, r = std::sqrt(dx * dx + dy * dy);
                const bool ring = r >= 7 && r < 9.2f;
                const bool handle = x >= 16 && y >= 16 && std::abs(x - y) < 3 && x < 25;
                const bool bar = std::abs(dy) < 1.5f && std::abs(dx) < 5;
                const bool stem = plus && std::abs(dx) < 1.5f && std::abs(dy) < 5;
                uint8_t* p = &pixels[((size_t)y * w + x) * 4];
                const uint8_t grey = ring || handle || bar || stem ? 20 : 255;
                p[0] = p[1] = p[2] = grey;
                p[3] = 255;
            }
        const float black[3] = {0, 0, 0};
        bitmapTool picture(0, 0, black, w, h, pixels.data());
        const std::string path = folder + (plus ? "zoomplus.txt" : "zoomminus.txt");
        if (!writeToolFile(path.c_str(), &picture, kToolRecordVersion)) {
            std::fprintf(stderr, "%s: error: cannot write %s\n", kTool, path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s --out DIR\n", kTool);
            return 1;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: %s --out DIR\n", kTool);
        return 1;
    }
    if (out.back() != '/') out += '/';
    if (!bucket_picture::writeBucketPicture(out)) {
        std::fprintf(stderr, "%s: error: cannot write %sbucket.txt\n", kTool, out.c_str());
        return 1;
    }
    const bool ok = writeCameraPicture(out) && writeZoomPictures(out) &&
                    laser_pictures::writeLaserToolPictures(out) && writeHandDrawings(out) && writeSoundEffects(out) &&
                    writeExampleTiles(out) && writeInfoPages(out) &&
                    sample_designs::writeSampleDesigns(out) && writeIsometryLevels(out) &&
                    laser_pictures::writeLaserPictures(out);
    return ok ? 0 : 1;
}
