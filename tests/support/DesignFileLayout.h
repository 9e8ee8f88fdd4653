// The layout of every design file the program writes: version 26 on the
// tile record's second line and, after the tile record, the colour block
// and the tools, the undo order of tile steps (1) and paint steps (2) only,
// followed at once by the attribute-table line.  No section that files of
// version 26 lack (no "tool changes" after the order, no third step kind):
// every reader of version 26 reads the file as written.  Header only, so
// that the fuzz entries' round trips use it as the tests do.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// What is wrong with the layout of a written design, or "" when nothing is.
inline std::string designLayoutFault(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() < 2 || lines[0] != "development tessellation file") return "no design's first line";
    if (lines[1] != "26 //version #") return "the version line reads \"" + lines[1] + "\"";
    const std::string orderMark = " //top, redo_top", changesMark = "//tool changes";
    size_t order = lines.size();
    for (size_t i = 0; i < lines.size(); i++) {
        const std::string& l = lines[i];
        if (l.size() >= changesMark.size() && l.compare(l.size() - changesMark.size(), changesMark.size(), changesMark) == 0)
            return "line " + std::to_string(i + 1) + " opens a section of the drawing's changes";
        if (l.size() >= orderMark.size() && l.compare(l.size() - orderMark.size(), orderMark.size(), orderMark) == 0)
            order = i;
    }
    if (order == lines.size()) return "no undo order";
    int top = -1, redoTop = -1;
    std::istringstream counts(lines[order]);
    if (!(counts >> top >> redoTop) || top < 0 || top != redoTop)
        return "the undo order's counts read \"" + lines[order] + "\"";
    if (order + (size_t)top + 2 >= lines.size()) return "the undo order is cut short";
    for (size_t i = order + 1; i <= order + (size_t)top; i++)
        if (lines[i] != "1" && lines[i] != "2")
            return "step " + std::to_string(i - order) + " of the undo order is \"" + lines[i] + "\", not 1 or 2";
    if (!lines[order + (size_t)top + 1].empty()) return "the undo order does not end with an empty line";
    const std::string& after = lines[order + (size_t)top + 2];
    if (after != "0 //no attribute table" && after != "1 //has attribute table")
        return "the undo order is followed by \"" + after + "\", not the attribute-table line";
    return std::string();
}

}  // namespace testing_support
