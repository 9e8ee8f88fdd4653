// Hershey text as SVG: every printable character of every font, wrapped in
// an SVG 1.1 document, is valid against the SVG 1.1 DTD, renders to a
// picture that is not blank, and holds the points of the text's point
// conversion mapped through the matrix.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "draw/HersheyFont.h"
#include "hershey_test_support.h"
#include "support/SvgChecks.h"
#include "support/TestSupport.h"

using namespace hershey_test;
using testing_support::kSvg11Dtd;
using testing_support::readWholeFile;

namespace {

using Stroke = std::vector<TilePoint>;

// The strokes of the document's polylines, in document order.
std::vector<Stroke> polylineStrokes(const std::string& svg) {
    std::vector<Stroke> strokes;
    // [^>]* keeps the match inside a single tag, and the group captures the bare coordinate list
    // between the quotes.
    static const std::regex polyline("<polyline [^>]*points=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), polyline); it != std::sregex_iterator(); ++it) {
        std::string points = (*it)[1];
        // With commas turned into blanks, "1,2 3,4" reads as the four numbers 1 2 3 4, which the
        // loop below takes in pairs.
        for (char& ch : points)
            if (ch == ',') ch = ' ';
        std::istringstream in(points);
        // The classic locale reads '.' as the decimal point even if the global C++ locale uses a
        // comma.
        in.imbue(std::locale::classic());
        Stroke stroke;
        float x, y;
        while (in >> x >> y) stroke.push_back({x, y});
        // A polyline without points still adds an empty stroke, so the stroke count equals the
        // number of matched polylines.
        strokes.push_back(stroke);
    }
    return strokes;
}

// The strokes of a point conversion: a stroke ends at a point with flag 0.
std::vector<Stroke> flagStrokes(const std::vector<TilePoint>& points, const std::vector<unsigned char>& flags,
                                int n, const float m[6]) {
    std::vector<Stroke> strokes;
    bool open = false;
    for (int i = 0; i < n; ++i) {
        // A stroke is opened when its first point arrives, not when the previous one ends, so a
        // final flag 0 leaves no empty stroke behind. Flags 1 1 0 1 0 give one stroke of three
        // points and one of two.
        if (!open) strokes.emplace_back();
        const TilePoint& p = points[i];
        strokes.back().push_back({m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]});
        open = flags[i] != 0;
    }
    return strokes;
}

// Pixels of the picture that are not fully transparent.
int paintedPixels(const std::string& png) {
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(png.c_str(), &error);
    if (!pixbuf) {
        ADD_FAILURE() << "cannot read " << png << ": " << (error ? error->message : "");
        if (error) g_error_free(error);
        return 0;
    }
    int painted = 0;
    const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
    // Rows may be padded, so the pixel address below steps by the row stride and not by width
    // times channels.
    const int stride = gdk_pixbuf_get_rowstride(pixbuf), channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const guchar* p = pixels + y * stride + x * channels;
            // With an alpha channel a pixel counts when its alpha is not 0; without one, when it
            // is not pure white.
            bool ink = channels == 4 ? p[3] != 0 : (p[0] != 255 || p[1] != 255 || p[2] != 255);
            painted += ink;
        }
    // The pixel memory belongs to the pixbuf, so it is released after the last read.
    g_object_unref(pixbuf);
    return painted;
}

}  // namespace

TEST(HersheySvg, EveryFontWritesValidSvgThatRendersTheTextsPoints) {
    // The destructor restores the folder and the selection even when a failed ASSERT leaves the
    // test early.
    ScopedHersheyState state;
    setDataFolder(kBuildDataFolder.c_str());
    std::string text;
    for (int c = 32; c < 127; ++c) text += (char)c;
    const std::string folder = makeTempFolder("hershey_svg");
    const float s = 0.5f;
    // Scales by 0.8 and moves by (10, 30): the point (5, 0) lands on (14, 30).
    const float m[6] = {0.8f, 0, 10, 0, 0.8f, 30};

    for (int font = 0; font < kHersheyFontCount; ++font) {
        SCOPED_TRACE(hersheyFontNames[font]);
        // The width, SVG and point calls below take no font argument, so the selection has to be
        // made before them.
        selectedHersheyFont = font;
        const float width = hersheyStringWidth(text.c_str(), s);
        ASSERT_GT(width, 0);
        const std::string svgPath = folder + "font" + std::to_string(font) + ".svg";
        FILE* f = std::fopen(svgPath.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // The page width is the scaled text width plus 20: 10 for the matrix's shift to the right
        // and 10 left over at the end. A text width of 50 gives 60.
        std::fprintf(f,
                     "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                     "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                     "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%d\" height=\"60\">\n",
                     (int)std::ceil(0.8f * width + 20));
        writeHersheyStringSvg(f, text.c_str(), 0, 0, m, "#000080", 0.8f, s);
        std::fprintf(f, "</svg>\n");
        // Closing flushes the buffered text, which must be on disk before the outside programs
        // open the file.
        ASSERT_EQ(std::fclose(f), 0);

        ProgramResult valid = runProgram({"xmllint", "--noout", "--nonet", "--dtdvalid", kSvg11Dtd, svgPath});
        EXPECT_EQ(valid.status, 0) << valid.output;

        const std::string png = folder + "font" + std::to_string(font) + ".png";
        ProgramResult render = runProgram({"rsvg-convert", "-o", png, svgPath});
        ASSERT_EQ(render.status, 0) << render.output;
        // The smallest font, markers, paints some 800 pixels.
        EXPECT_GT(paintedPixels(png), 300);

        std::vector<TilePoint> points(20000);
        std::vector<unsigned char> flags(20000);
        int n = hersheyStringToPoints(text.c_str(), 0, 0, s, points.data(), flags.data(), 20000);
        // The expected strokes go through the same matrix as the SVG, so both sides are compared
        // in document coordinates.
        std::vector<Stroke> want = flagStrokes(points, flags, n, m);
        std::vector<Stroke> got = polylineStrokes(readWholeFile(svgPath));
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i].size(), want[i].size()) << "stroke " << i;
            for (size_t j = 0; j < got[i].size(); ++j) {
                // Rounding to two decimals shifts a value by at most 0.005; the bound allows that
                // and a little float error.
                EXPECT_NEAR(got[i][j].h, want[i][j].h, 0.0051) << "stroke " << i << " point " << j;
                EXPECT_NEAR(got[i][j].v, want[i][j].v, 0.0051) << "stroke " << i << " point " << j;
            }
        }
    }
}
