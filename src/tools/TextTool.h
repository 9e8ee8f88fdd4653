// TextTool: a line of text drawn as Hershey-font strokes through the
// polyline machinery.  Its record is the polyline record followed by the
// text on a line of its own; the strokes are computed again when drawn.
//
// The strokes start at the first control point's x on a baseline a third of
// the way from the first control point's y to the last one's; drawn from
// the centre, they are centred between the two points' x.  Each stroke ends
// with a pen-up point, so the path draws, replays and exports in pieces.
#pragma once

#include <string>

#include "tools/polyLineTool.h"

class TextTool : public polyLineTool {
public:
    static constexpr size_t kMaxTextLength = 255;

    TextTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre,
             const char* text, float scale);

    void writeTool(FILE* file) override;
    bool readTool(FILE* file, int version) override;
    // One line strip per stroke (the strokes are built first when stale).
    void drawShape() override;
    // Black; nothing drawn.
    void drawIcon(float x, float y, float w, float h) override;
    // One polyline element per stroke, with the alternate colour text for a
    // text of exactly (0, 0, 1); the last pen-up leaves an empty element.
    void writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour, const char* altColour,
                  float strokeWidth) override;
    // The Hershey strokes of the text in the selected font.
    void buildRenderPoints() override;

    // Keeps at most kMaxTextLength characters, up to the first line end.
    void setText(const char* text);
    const char* getText() const { return m_text.c_str(); }
    void setScale(float scale) { m_scale = scale; }
    float getScale() const { return m_scale; }

private:
    std::string m_text;
    float m_scale = 0.004f;
};
