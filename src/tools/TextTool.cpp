#include "tools/TextTool.h"

#include <cstring>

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
    m_text = text;
    m_numRenderPoints = 0;
    return true;
}
