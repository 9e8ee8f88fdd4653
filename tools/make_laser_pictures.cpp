#include "make_laser_pictures.h"

#include <cmath>
#include <cstdio>

#include "tools/ToolFactory.h"
#include "tools/bitmapTool.h"

namespace laser_pictures {
namespace {

const char* kTool = "make_data";

struct Canvas {
    int w, h;
    std::vector<uint8_t> px;
    Canvas(int width, int height) : w(width), h(height), px((size_t)width * height * 4, 255) {}
    // (x, y) with y counted from the top, as the picture is looked at.
    void set(int x, int y, int r, int g, int b) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint8_t* q = &px[((size_t)(h - 1 - y) * w + x) * 4];
        q[0] = (uint8_t)b, q[1] = (uint8_t)g, q[2] = (uint8_t)r, q[3] = 255;
    }
    void fill(int x0, int y0, int x1, int y1, int r, int g, int b) {
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) set(x, y, r, g, b);
    }
    void frame(int x0, int y0, int x1, int y1, int r, int g, int b) {
        fill(x0, y0, x1, y0 + 1, r, g, b);
        fill(x0, y1 - 1, x1, y1, r, g, b);
        fill(x0, y0, x0 + 1, y1, r, g, b);
        fill(x1 - 1, y0, x1, y1, r, g, b);
    }
};

// Colours in steps of 8 keep the runs long, so the packed text stays small.
int level(double v) {
    const int i = (int)std::lround(std::fmax(0, std::fmin(255, v)));
    return i / 8 * 8;
}

bool writePicture(const std::string& path, int w, int h, const std::vector<uint8_t>& pixels,
                  int type) {
    const float black[3] = {0, 0, 0};
    bitmapTool picture(0, 0, black, w, h, pixels.data());
    picture.m_type = type;
    if (!writeToolFile(path.c_str(), &picture, kToolRecordVersion)) {
        std::fprintf(stderr, "%s: error: cannot write %s\n", kTool, path.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::vector<uint8_t> machinePixels() {
    Canvas c(kMachineWidth, kMachineHeight);
    const int w = kMachineWidth, h = kMachineHeight;
    // The housing, dark grey with a lighter lid along its top.
    c.fill(0, 0, w, h, 70, 74, 80);
    c.fill(0, 0, w, 6, 120, 124, 130);
    c.frame(0, 0, w, h, 20, 20, 24);
    // The control panel behind the gauge (which the picture draws over
    // its upper left, from a sixth to two thirds of its height).
    c.fill(4, h / 6 - 2, w * 27 / 40 + 4, h * 2 / 3 + 2, 16, 16, 18);
    // The tube's end with its cooling fins on the right.
    const int tx0 = w * 29 / 40, tx1 = w - 6;
    c.fill(tx0, 10, tx1, h - 12, 150, 154, 160);
    for (int x = tx0 + 4; x < tx1 - 2; x += 6) c.fill(x, 12, x + 2, h - 14, 96, 100, 104);
    c.frame(tx0, 10, tx1, h - 12, 20, 20, 24);
    // A red power lamp and the nozzle where the beam leaves, 0.7 cm from
    // the left at the bottom edge.
    for (int y = -3; y <= 3; y++)
        for (int x = -3; x <= 3; x++)
            if (x * x + y * y <= 9) c.set(tx0 - 8 + x, h - 8 + y, 230, 30, 30);
    c.fill(14, h - 9, 27, h, 30, 30, 34);
    c.fill(17, h - 3, 24, h, 200, 40, 40);
    return c.px;
}

std::vector<uint8_t> sheetPixels(Material material) {
    Canvas c(kSheetWidth, kSheetHeight);
    for (int y = 0; y < kSheetHeight; y++)
        for (int x = 0; x < kSheetWidth; x++) {
            double r, g, b;
            if (material == kMaple) {
                // Pale wood, its grain wandering lengthwise in darker bands.
                const double wave = 9 * std::sin(x / 97.0) + 4 * std::sin(x / 23.0 + y / 61.0);
                const double grain = std::sin((y + wave) / 6.5) * std::sin((y + wave) / 41.0);
                const double d = grain > 0.55 ? 26 : grain > 0.2 ? 12 : 0;
                r = 236 - d, g = 206 - d * 1.1, b = 160 - d * 1.3;
            } else if (material == kBluePlastic) {
                // Clear blue acrylic with a broad sheen across it.
                const double t = (x + 0.6 * y) / (kSheetWidth + 0.6 * kSheetHeight);
                const double sheen = std::exp(-std::pow((t - 0.35) / 0.12, 2));
                r = 120 + 70 * sheen, g = 170 + 50 * sheen, b = 235 + 20 * sheen;
            } else {
                // Card: warm grey-brown with faint flutes running across.
                const double flute = std::fabs(std::sin(y * 3.14159265358979 / 16));
                const double d = flute > 0.92 ? 10 : 0;
                r = 214 - d, g = 194 - d, b = 160 - d;
            }
            c.set(x, y, level(r), level(g), level(b));
        }
    c.frame(0, 0, kSheetWidth, kSheetHeight, 90, 90, 90);
    return c.px;
}

bool writeLaserPictures(const std::string& folder) {
    static const char* const kSheets[3] = {"pict.txt", "maple.txt", "blue_plastic.txt"};
    if (!writePicture(folder + "laser.txt", kMachineWidth, kMachineHeight, machinePixels(),
                      kLaserToolType))
        return false;
    for (int m = 0; m < 3; m++)
        if (!writePicture(folder + kSheets[m], kSheetWidth, kSheetHeight,
                          sheetPixels((Material)m), kBitmapToolType))
            return false;
    return true;
}

}  // namespace laser_pictures
