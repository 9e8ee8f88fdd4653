// The keeping and comparing of whole frames for the frame comparison
// programs: each frame is kept as its raw RGB rows, compressed, in a folder
// under a name, and compared later with the same frame drawn again, with
// the tolerance of FrameTolerance.h (an edge may move by a pixel).
//
//   PROGRAM --write DIR     draws every frame and keeps it in DIR
//   PROGRAM --compare DIR   draws every frame again and compares it with
//                           the one kept in DIR [--exact: no pixel may
//                           differ]
//   either with --only TEXT draws only the frames whose names hold TEXT
//
// For every frame that differs the comparison prints the number of pixels
// that differ, their bounding box in window pixels (rows from the bottom),
// the largest difference in one colour channel and how many are out of
// tolerance (and how many of those lie on the window's outer two pixels,
// where an earlier drawing may have lost the parts of wide lines whose
// centre line lay just outside the window); at the end the totals.  The
// exit status is 1 when a pixel is out of tolerance or a frame is missing
// (with --exact, when any pixel differs), 2 on a usage or write error.
#pragma once

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "FrameTolerance.h"

namespace frame_compare {

struct Options {
    bool write = false;
    bool exact = false;
    std::string folder;
    // --only TEXT: only the frames whose names hold TEXT are drawn.
    std::string only;
    // Further arguments after the folder, for the program's own use.
    std::vector<std::string> rest;
    bool wanted(const std::string& name) const {
        return only.empty() || name.find(only) != std::string::npos;
    }
};

// --write DIR | --compare DIR [--exact] [more...]; false (after a usage
// line on stderr) when the arguments do not fit.
inline bool parseArguments(int argc, char** argv, Options& o) {
    o.write = argc >= 3 && std::strcmp(argv[1], "--write") == 0;
    const bool compare = argc >= 3 && std::strcmp(argv[1], "--compare") == 0;
    if (!o.write && !compare) {
        std::fprintf(stderr, "usage: %s --write DIR | --compare DIR [--exact] [--only TEXT]\n", argv[0]);
        return false;
    }
    o.folder = argv[2];
    for (int i = 3; i < argc; i++) {
        if (compare && std::strcmp(argv[i], "--exact") == 0)
            o.exact = true;
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            o.only = argv[++i];
        else
            o.rest.push_back(argv[i]);
    }
    return true;
}

inline bool writeFrame(const std::string& path, const std::vector<unsigned char>& pixels) {
    gzFile f = gzopen(path.c_str(), "wb1");
    if (!f) return false;
    const bool ok = gzwrite(f, pixels.data(), (unsigned)pixels.size()) == (int)pixels.size();
    return gzclose(f) == Z_OK && ok;
}

inline bool loadFrame(const std::string& path, size_t bytes, std::vector<unsigned char>& pixels) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) return false;
    pixels.assign(bytes, 0);
    const int got = gzread(f, pixels.data(), (unsigned)pixels.size());
    gzclose(f);
    return got == (int)pixels.size();
}

// The out-of-tolerance pixels on the view's outermost two pixels (the frame
// less its margin).
inline long outOfToleranceAtWindowEdge(const std::vector<unsigned char>& old,
                                       const std::vector<unsigned char>& now, int w, int h,
                                       int margin) {
    long n = 0;
    for (int y = margin; y < h - margin; y++)
        for (int x = margin; x < w - margin; x++) {
            if (!(x < margin + 2 || y < margin + 2 || x >= w - margin - 2 || y >= h - margin - 2))
                continue;
            const size_t k = ((size_t)y * w + x) * 3;
            if (std::memcmp(&old[k], &now[k], 3) == 0) continue;
            if (!frame_tolerance::colourWithinOnePixel(old, now, w, h, x, y)) n++;
        }
    return n;
}

// One run over the frames of a program, writing or comparing.
class Run {
public:
    // Frames of width x height pixels of which the border `margin` pixels
    // wide is not compared, only looked at for the colours next to it.
    Run(const Options& options, int width, int height, int margin = 0)
        : m_options(options), m_width(width), m_height(height), m_margin(margin) {}

    // Keeps or compares the frame of that name; false when it could not be
    // written (the run is then over).
    bool frame(const std::string& name, const std::vector<unsigned char>& pixels) {
        const std::string path = m_options.folder + "/" + name + ".rgb.gz";
        m_frames++;
        if (m_options.write) {
            if (writeFrame(path, pixels)) return true;
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            m_failed = true;
            return false;
        }
        std::vector<unsigned char> kept;
        if (!loadFrame(path, (size_t)m_width * m_height * 3, kept)) {
            std::printf("%-40s missing\n", name.c_str());
            m_missing++;
            return true;
        }
        const frame_tolerance::Difference d =
            frame_tolerance::compareFrames(kept, pixels, m_width, m_height, m_margin);
        if (d.pixels == 0) return true;
        const long atEdge =
            d.outOfTolerance ? outOfToleranceAtWindowEdge(kept, pixels, m_width, m_height, m_margin) : 0;
        m_differing++;
        m_differingPixels += d.pixels;
        if (d.outOfTolerance) m_outOfTolerance++;
        m_outPixels += d.outOfTolerance;
        m_edgePixels += atEdge;
        std::printf("%-40s %ld pixels differ in x %d..%d, y %d..%d (rows from the bottom), "
                    "largest channel difference %d, %ld out of tolerance (%ld at the window's "
                    "edge)\n",
                    name.c_str(), d.pixels, d.x0, d.x1, d.y0, d.y1, d.largest, d.outOfTolerance,
                    atEdge);
        return true;
    }
    // A frame the program could not draw: missing from a comparison.
    void notDrawn(const std::string& name) {
        std::printf("%-40s could not be drawn\n", name.c_str());
        if (!m_options.write) m_missing++;
    }
    // Prints the totals; the exit status.
    int finish() const {
        if (m_failed) return 2;
        if (m_options.write) {
            std::printf("%d frames written to %s\n", m_frames, m_options.folder.c_str());
            return 0;
        }
        std::printf("%d frames compared: %d differ (%ld pixels in all), %d out of tolerance "
                    "(%ld pixels, %ld of them at the window's edge), %d missing\n",
                    m_frames, m_differing, m_differingPixels, m_outOfTolerance, m_outPixels,
                    m_edgePixels, m_missing);
        if (m_missing) return 1;
        return (m_options.exact ? m_differing : m_outOfTolerance) ? 1 : 0;
    }

private:
    Options m_options;
    int m_width, m_height, m_margin;
    int m_frames = 0, m_differing = 0, m_outOfTolerance = 0, m_missing = 0;
    long m_differingPixels = 0, m_outPixels = 0, m_edgePixels = 0;
    bool m_failed = false;
};

}  // namespace frame_compare
