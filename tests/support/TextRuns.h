// The bitmap texts the program draws, measured where OpenGL puts them.
//
// While a `TextRunRecorder` lives, every GLUT bitmap character drawn is
// noted with its box in window pixels (rows from the bottom): its raster
// position, its advance in its font and the rows its font's letters take
// about the baseline.  Characters that follow one another along a line
// (subscripts and raised signs included) join into one run, so a run is a
// line of a label or of a text, with its measured box.
// The test binary stands in front of GLUT's glutBitmapCharacter for this
// and hands every character on to GLUT unchanged.
//
//   TextRunRecorder texts;
//   screen.draw();
//   for (const TextRun& t : texts.runs()) ...
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// A box in window pixels: x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The two boxes share more than an edge.
    bool overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    // This box lies within `o`, give or take `slack` pixels.
    bool inside(const PixelRect& o, int slack = 0) const {
        return x0 >= o.x0 - slack && x1 <= o.x1 + slack && y0 >= o.y0 - slack && y1 <= o.y1 + slack;
    }
};

struct TextRun {
    std::string text;
    PixelRect box;
};

class TextRunRecorder {
public:
    TextRunRecorder();
    ~TextRunRecorder();
    const std::vector<TextRun>& runs() const { return m_runs; }
    void clear() {
        m_runs.clear();
        m_open = false;
    }

    // Called for every character drawn while this recorder is the active one.
    void noteCharacter(void* font, int character);

private:
    std::vector<TextRun> m_runs;
    TextRunRecorder* m_previous;
    // Where the last run's next character would stand.
    float m_nextX = 0, m_baseline = 0;
    void* m_font = nullptr;
    bool m_open = false;

    TextRunRecorder(const TextRunRecorder&) = delete;
    TextRunRecorder& operator=(const TextRunRecorder&) = delete;
};

}  // namespace testing_support
