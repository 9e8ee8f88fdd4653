// TextTool: a line of text drawn as Hershey-font strokes through the
// polyline machinery.  Its record is the polyline record followed by the
// text on a line of its own; the strokes are computed again when drawn.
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

    // Keeps at most kMaxTextLength characters, up to the first line end.
    void setText(const char* text);
    const char* getText() const { return m_text.c_str(); }
    void setScale(float scale) { m_scale = scale; }
    float getScale() const { return m_scale; }

private:
    std::string m_text;
    float m_scale = 0.004f;
};
