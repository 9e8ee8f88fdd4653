// Reading back what the SVG writers wrote: the points of each polyline,
// the lines, and the items of a path's data.
#pragma once

#include <cstdio>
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

}  // namespace svg_text
