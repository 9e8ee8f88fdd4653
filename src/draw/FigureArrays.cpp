/*
 * Records a figure as a list of steps beside one shared array of points, then replays it through
 * glDrawArrays. A primitive step holds only where its vertices start and how many there are, so
 * its points must be put between begin and end. Drawing first settles a colour for each vertex,
 * then goes through the steps again to issue the state changes and primitives in order.
 */
#include "draw/FigureArrays.h"

#include "draw/VertexOut.h"

void FigureArrays::add(Kind kind, float a, float b, float c) {
    Step s{};
    s.kind = kind;
    s.value[0] = a, s.value[1] = b, s.value[2] = c;
    m_steps.push_back(s);
}

void FigureArrays::begin(GLenum mode) {
    // An open primitive is closed first, so that its vertex count stops where the new one starts.
    if (m_open >= 0) end();
    Step s{};
    s.kind = kPrimitive;
    s.mode = mode;
    s.first = (int)m_points.size();
    // Kept as an index, since later steps can make the vector move its elements.
    m_open = (int)m_steps.size();
    m_steps.push_back(s);
}

void FigureArrays::end() {
    if (m_open < 0) return;
    Step& s = m_steps[(size_t)m_open];
    s.count = (int)m_points.size() - s.first;
    m_open = -1;
}

void FigureArrays::colour(float r, float g, float b) { add(kColour, r, g, b); }

void FigureArrays::lineWidth(float w) { add(kLineWidth, w); }

void FigureArrays::pointSize(float s) { add(kPointSize, s); }

void FigureArrays::stipple(bool on) { add(kStipple, on ? 1.0f : 0.0f); }

void FigureArrays::draw() const {
    if (m_steps.empty()) return;
    // Each vertex takes the colour put last before its primitive, as
    // glBegin/glEnd would give it: drawn from a colour array, the
    // primitives follow each other with no state change between them.
    m_colours.resize(m_points.size());
    // Vertices put before any colour take the current one.
    float rgb[4] = {0, 0, 0, 1};
    // The current colour is asked for only when a primitive with vertices comes before the first
    // colour step.
    for (const Step& s : m_steps) {
        if (s.kind == kColour) break;
        if (s.kind == kPrimitive && s.count > 0) {
            glGetFloatv(GL_CURRENT_COLOR, rgb);
            break;
        }
    }
    // Red, a primitive of three points, blue, a primitive of two points: entries 0 to 2 become
    // red, 3 and 4 blue.
    for (const Step& s : m_steps) {
        if (s.kind == kColour) {
            rgb[0] = s.value[0], rgb[1] = s.value[1], rgb[2] = s.value[2];
        } else if (s.kind == kPrimitive && s.count > 0) {
            for (int i = s.first; i < s.first + s.count; i++)
                m_colours[(size_t)i] = Colour{{rgb[0], rgb[1], rgb[2]}};
        }
    }
    bool arrayOn = false;
    for (const Step& s : m_steps) {
        switch (s.kind) {
            case kColour:
                break;
            case kLineWidth:
                glLineWidth(s.value[0]);
                break;
            case kPointSize:
                glPointSize(s.value[0]);
                break;
            case kStipple:
                GLVertexOut().stipple(s.value[0] != 0);
                break;
            case kPrimitive:
                // A primitive not yet ended draws nothing.
                if (s.count <= 0) break;
                // Switched on at the first primitive with vertices, so a figure of state steps
                // alone leaves the arrays untouched.
                if (!arrayOn) {
                    glEnableClientState(GL_VERTEX_ARRAY);
                    glEnableClientState(GL_COLOR_ARRAY);
                    glVertexPointer(2, GL_FLOAT, sizeof(TilePoint), m_points.data());
                    glColorPointer(3, GL_FLOAT, sizeof(Colour), m_colours.data());
                    arrayOn = true;
                }
                glDrawArrays(s.mode, s.first, s.count);
                break;
        }
    }
    if (arrayOn) {
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    // The current colour as the figure left it.
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it)
        if (it->kind == kColour) {
            // Needed because OpenGL leaves the current colour undefined after drawing from an
            // enabled colour array.
            glColor3f(it->value[0], it->value[1], it->value[2]);
            break;
        }
}

void FigureArrays::clear() {
    m_steps.clear();
    m_points.clear();
    m_open = -1;
}
