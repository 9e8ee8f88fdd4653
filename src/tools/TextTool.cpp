/*
 * Turns one line of text into pen strokes and draws, saves, reads and exports them. The strokes
 * live in the render arrays inherited from the polyline code, with one pen flag for each point. A
 * point count of zero means they are not built, and both the screen and SVG paths then call
 * buildRenderPoints first. Text enters through setText alone, which keeps it to one short line, so
 * the record can hold it as a single line after the polyline's own data.
 */
#include "tools/TextTool.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "draw/HersheyFont.h"
#include "draw/SvgElements.h"
#include "base/CLocalePrintf.h"

#include "tools/PackedPixels.h"
#include "tools/ToolFactory.h"

TextTool::TextTool(float x, float y, const float rgb[3], float width, bool constrain,
                   bool fromCentre, const char* text, float scale)
    : polyLineTool(x, y, rgb, width, constrain, fromCentre) {
    std::snprintf(m_name, sizeof m_name, "%s", "Place Holder");
    m_type = kTextToolType;
    setText(text);
    m_scale = scale;
    m_numRenderPoints = 0;
}

void TextTool::setText(const char* text) {
    m_text = text ? text : "";
    // With no line end the search gives npos and the whole text stays; "ab\r\ncd" becomes "ab". A
    // line end left in would split the record's text line.
    m_text = m_text.substr(0, m_text.find_first_of("\r\n"));
    if (m_text.size() > kMaxTextLength) m_text.resize(kMaxTextLength);
}

void TextTool::writeTool(FILE* file) {
    polyLineTool::writeTool(file);
    std::fprintf(file, "%s\n", m_text.c_str());
}

bool TextTool::readTool(FILE* file, int version) {
    if (!readPolyLineRecord(file, version)) return false;
    if (!skipLineEnd(file)) return setToolReadError("a text record has a bad line end");
    std::string text;
    if (!readRestOfLine(file, &text, kMaxTextLength))
        return setToolReadError("a text record's text line is missing or longer than 255 characters");
    // Through the setter, as every text is made: a carriage return left
    // inside the line (a file's "\r\r\n") ends the text, as it ends a
    // typed one, so what is read writes back as it reads.
    setText(text.c_str());
    // The strokes belong to the former text and points, so the zero count makes the next draw
    // build them again.
    m_numRenderPoints = 0;
    return true;
}

void TextTool::buildRenderPoints() {
    if ((int)m_renderPoints.size() < MAX_POINTS) allocRenderArrays(MAX_POINTS);
    // Flags from an earlier text must go, or its pen-up marks would break the new strokes.
    std::fill(m_penDown.begin(), m_penDown.end(), (unsigned char)1);
    int n = 0;
    if (m_numPoints > 0) {
        const TilePoint p1 = m_points[0], p2 = m_points[m_numPoints - 1];
        // First y 0.3 and last y 0.6 put the baseline at 0.4.
        const float baseline = p1.v + (p2.v - p1.v) / 3;
        n = hersheyStringToPoints(m_text.c_str(), p1.h, baseline, m_scale, m_renderPoints.data(),
                                  m_penDown.data(), MAX_POINTS);
        n = std::max(0, std::min(n, (int)m_renderPoints.size()));
        if (n > 0) {
            float minX = m_renderPoints[0].h, maxX = minX;
            for (int i = 1; i < n; i++) {
                minX = std::min(minX, m_renderPoints[(size_t)i].h);
                maxX = std::max(maxX, m_renderPoints[(size_t)i].h);
            }
            // Centred across the drag only when drawn from the centre.
            const float shift = m_bFromCentre ? ((p2.h - p1.h) - (maxX - minX)) / 2 : 0.0f;
            // A drag from 0 to 10 with strokes 4 wide shifts them by 3. Strokes wider than the
            // drag get a negative shift and overhang both ends equally.
            for (int i = 0; i < n; i++) {
                m_renderPoints[(size_t)i].h += shift;
                m_renderTypes[(size_t)i] = 0;
            }
        }
    }
    finishRenderPath(n);
}

void TextTool::drawShape() {
    if (m_numRenderPoints == 0) buildRenderPoints();
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < n; i++) {
        glVertex2f(m_renderPoints[(size_t)i].h, m_renderPoints[(size_t)i].v);
        // The pen-up point is still part of its stroke, so the strip ends after it: flags 1, 1, 0,
        // 1, 0 give points 0 to 2, then 3 to 4.
        if (!m_penDown[(size_t)i]) {
            glEnd();
            glBegin(GL_LINE_STRIP);
        }
    }
    glEnd();
}

void TextTool::drawIcon(float, float, float, float) { glColor3f(0, 0, 0); }

void TextTool::writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour,
                        const char* altColour, float strokeWidth) {
    if (m_numRenderPoints == 0) buildRenderPoints();
    char own[8];
    const char* stroke = svgStroke(strokeColour, altColour, own);
    strokeWidth = svgWidth(strokeWidth);
    // Leaves the points attribute open, so each call needs coordinates and then the closing quote
    // and tag.
    auto open = [&] {
        cPrintf(file, "<polyline fill=\"none\" stroke=\"%s\" stroke-width=\"%0.1f\" points=\"\n", stroke,
                strokeWidth);
    };
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    open();
    for (int i = 0; i < n; i++) {
        const TilePoint p = mapSvgPoint(m, m_renderPoints[(size_t)i].h, m_renderPoints[(size_t)i].v);
        cPrintf(file, " %0.2f, %0.2f ", p.h, p.v);
        if (!m_penDown[(size_t)i]) {
            cPrintf(file, "\" />\n");
            open();
        }
    }
    cPrintf(file, "\" />\n");
}
