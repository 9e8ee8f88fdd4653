// Each picture is drawn pixel by pixel on white, 44 by 44 pixels, so that
// it sits inside a palette cell clear of the selection frame and the
// generator always writes the same bytes.  The tile is a yellow hexagon
// with a black outline, the art a blue spiral: the four attribute cells
// show them together, alone, or (scissors) not at all, and the two anchor
// cells show the tile's outline around a "0" or a "1".
#include "make_laser_tool_pictures.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tools/ToolFactory.h"
#include "tools/bitmapTool.h"

namespace laser_pictures {
namespace {

const int kSide = 44;
const double kPi = 3.14159265358979323846;

struct Rgb {
    uint8_t r, g, b;
};
const Rgb kBlack{0, 0, 0}, kYellow{250, 215, 50}, kBlue{30, 60, 210}, kGrey{120, 120, 120};

// Blue, green, red, alpha; row 0 is the picture's bottom row.
class Canvas {
public:
    Canvas() : m_pixels((size_t)kSide * kSide * 4, 255) {}
    void set(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= kSide || y >= kSide) return;
        uint8_t* q = &m_pixels[((size_t)y * kSide + x) * 4];
        q[0] = c.b, q[1] = c.g, q[2] = c.r, q[3] = 255;
    }
    // Every pixel whose centre passes the test.
    template <class Inside>
    void fill(Inside inside, Rgb c) {
        for (int y = 0; y < kSide; y++)
            for (int x = 0; x < kSide; x++)
                if (inside(x + 0.5, y + 0.5)) set(x, y, c);
    }
    const uint8_t* data() const { return m_pixels.data(); }

private:
    std::vector<uint8_t> m_pixels;
};

double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// A polyline of n points drawn `half` pixels either side of its segments.
void stroke(Canvas& c, const double (*p)[2], int n, double half, Rgb colour) {
    c.fill(
        [&](double x, double y) {
            for (int i = 0; i + 1 < n; i++)
                if (segmentDistance(x, y, p[i][0], p[i][1], p[i + 1][0], p[i + 1][1]) <= half) return true;
            return false;
        },
        colour);
}

// The tile: a regular hexagon about the picture's centre.
void hexagon(double (*p)[2], double radius) {
    for (int i = 0; i <= 6; i++) {
        const double a = kPi / 6 + i * kPi / 3;
        p[i][0] = kSide / 2.0 + radius * std::cos(a);
        p[i][1] = kSide / 2.0 + radius * std::sin(a);
    }
}

bool insidePolygon(const double (*p)[2], int n, double x, double y) {
    bool in = false;
    for (int i = 0, j = n - 1; i < n; j = i++)
        if ((p[i][1] > y) != (p[j][1] > y) &&
            x < (p[j][0] - p[i][0]) * (y - p[i][1]) / (p[j][1] - p[i][1]) + p[i][0])
            in = !in;
    return in;
}

void drawTile(Canvas& c, bool filled, Rgb outline) {
    double h[7][2];
    hexagon(h, 19);
    if (filled) c.fill([&](double x, double y) { return insidePolygon(h, 6, x, y); }, kYellow);
    stroke(c, h, 7, 1.0, outline);
}

// The art: a spiral of two turns from the centre outward.
void drawArt(Canvas& c) {
    double s[49][2];
    for (int i = 0; i < 49; i++) {
        const double a = i * (4 * kPi / 48), r = 1 + 11.0 * i / 48;
        s[i][0] = kSide / 2.0 + r * std::cos(a);
        s[i][1] = kSide / 2.0 + r * std::sin(a);
    }
    stroke(c, s, 49, 1.2, kBlue);
}

// Open scissors, points up: two crossing blades and two finger rings.
void drawScissors(Canvas& c) {
    const double blades[2][2][2] = {{{10, 40}, {30, 14}}, {{34, 40}, {14, 14}}};
    for (const auto& b : blades) stroke(c, b, 2, 1.6, kBlack);
    const double rings[2][2] = {{12, 9}, {32, 9}};
    c.fill(
        [&](double x, double y) {
            for (const auto& r : rings) {
                const double d = std::hypot(x - r[0], y - r[1]);
                if (d >= 4 && d <= 6.5) return true;
            }
            return false;
        },
        kBlack);
    c.set(22, 27, kGrey);  // the pivot
}

// A digit 0 or 1 of strokes in the centre of the tile's outline.
void drawDigit(Canvas& c, int digit) {
    if (digit == 0) {
        double o[41][2];
        for (int i = 0; i <= 40; i++) {
            const double a = i * (2 * kPi / 40);
            o[i][0] = kSide / 2.0 + 5.5 * std::cos(a);
            o[i][1] = kSide / 2.0 + 9.0 * std::sin(a);
        }
        stroke(c, o, 41, 1.3, kBlack);
    } else {
        const double one[3][2] = {{17.5, 26}, {22.5, 31}, {22.5, 13}};
        stroke(c, one, 3, 1.3, kBlack);
        const double foot[2][2] = {{18, 13}, {27, 13}};
        stroke(c, foot, 2, 1.3, kBlack);
    }
}

bool write(const std::string& folder, const char* name, const Canvas& c) {
    const float black[3] = {0, 0, 0};
    bitmapTool picture(0, 0, black, kSide, kSide, c.data());
    const std::string path = folder + name;
    if (writeToolFile(path.c_str(), &picture, kToolRecordVersion)) return true;
    std::fprintf(stderr, "make_data: error: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

bool writeLaserToolPictures(const std::string& folder) {
    Canvas tileArt, justTile, justArt, scissors, anchor0, anchor1;
    drawTile(tileArt, true, kBlack);
    drawArt(tileArt);
    drawTile(justTile, true, kBlack);
    drawArt(justArt);
    drawScissors(scissors);
    drawTile(anchor0, false, kGrey);
    drawDigit(anchor0, 0);
    drawTile(anchor1, false, kGrey);
    drawDigit(anchor1, 1);
    return write(folder, "tile_art.txt", tileArt) && write(folder, "just_tile.txt", justTile) &&
           write(folder, "just_art.txt", justArt) && write(folder, "scissors.txt", scissors) &&
           write(folder, "Anchor0.txt", anchor0) && write(folder, "Anchor1.txt", anchor1);
}

}  // namespace laser_pictures
