// Reading back what the SVG writers wrote: the points of each polyline,
// the lines, the items of a path's data, the page and every point drawn.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "geometry/TilePoint.h"

namespace svg_text {

inline int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

// The points of every polyline, each written " x, y ".
inline std::vector<std::vector<TilePoint>> polylines(const std::string& text) {
    std::vector<std::vector<TilePoint>> out;
    const std::string open = "points=\"\n";
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const size_t from = at + open.size(), to = text.find('"', from);
        std::vector<TilePoint> points;
        const std::string body = text.substr(from, to - from);
        const char* s = body.c_str();
        float x, y;
        int used = 0;
        while (std::sscanf(s, " %f, %f %n", &x, &y, &used) == 2) {
            points.push_back(TilePoint{x, y});
            s += used;
        }
        out.push_back(points);
    }
    return out;
}

// The lines of the text (without their newlines).
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
        out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    out.push_back(text.substr(from));
    return out;
}

// The numbers of a path's data after each command letter, in order:
// ("M", x, y), ("L", x, y), ("C", x1, y1, x2, y2, x, y).
struct PathItem {
    char command;
    std::vector<double> values;
};

inline std::vector<PathItem> pathItems(const std::string& text) {
    std::vector<PathItem> out;
    const size_t from = text.find("d = \""), to = text.find("\n \"", from);
    if (from == std::string::npos || to == std::string::npos) return out;
    const std::string data = text.substr(from + 5, to - from - 5);
    const char* s = data.c_str();
    while (*s) {
        if (*s == 'M' || *s == 'L' || *s == 'C') {
            out.push_back(PathItem{*s, {}});
            s++;
            continue;
        }
        if (*s == 'z') break;
        double x, y;
        int used = 0;
        if (std::sscanf(s, "%lf,%lf%n", &x, &y, &used) == 2 && !out.empty()) {
            out.back().values.push_back(x);
            out.back().values.push_back(y);
            s += used;
            continue;
        }
        s++;
    }
    return out;
}

// The view box's width and height; false without one.
inline bool pageSize(const std::string& text, float& width, float& height) {
    const size_t at = text.find("viewBox=\"");
    return at != std::string::npos && std::sscanf(text.c_str() + at, "viewBox=\" 0 0 %f %f", &width, &height) == 2;
}

// Every point any element draws: the number pairs of every points and path
// data attribute (a curve's control points too), and the box corners of
// every ellipse.
inline std::vector<TilePoint> allPoints(const std::string& text) {
    std::vector<TilePoint> out;
    for (const char* open : {"points=\"", "d=\"", "d = \""})
        for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
            const size_t from = at + std::string(open).size(), to = text.find('"', from);
            std::vector<double> numbers;
            const std::string body = text.substr(from, to - from);
            const char* s = body.c_str();
            while (*s) {
                char* end = nullptr;
                const double v = std::strtod(s, &end);
                if (end != s) {
                    numbers.push_back(v);
                    s = end;
                } else {
                    s++;
                }
            }
            for (size_t i = 0; i + 1 < numbers.size(); i += 2)
                out.push_back(TilePoint{(float)numbers[i], (float)numbers[i + 1]});
        }
    for (size_t at = text.find("<ellipse"); at != std::string::npos; at = text.find("<ellipse", at + 1)) {
        float cx, cy, rx, ry;
        if (std::sscanf(text.c_str() + at, "<ellipse cx= \"%f\" cy= \"%f\" rx= \"%f\" ry= \"%f\"", &cx, &cy, &rx,
                        &ry) == 4) {
            out.push_back(TilePoint{cx - rx, cy - ry});
            out.push_back(TilePoint{cx + rx, cy + ry});
        }
    }
    return out;
}

}  // namespace svg_text
