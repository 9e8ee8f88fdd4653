#include "support/TextRuns.h"

#include <GL/freeglut.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

namespace testing_support {

namespace {

TextRunRecorder* activeRecorder = nullptr;

using BitmapCharacterFunction = void (*)(void*, int);

BitmapCharacterFunction glutsOwnBitmapCharacter() {
    static BitmapCharacterFunction real =
        reinterpret_cast<BitmapCharacterFunction>(dlsym(RTLD_NEXT, "glutBitmapCharacter"));
    return real;
}

// The rows a font's letters and digits take below and above the baseline
// (descenders, capitals and ascenders), as GLUT's fonts draw them.
struct InkRows {
    int below, above;
};

InkRows inkRowsOf(void* font) {
    const struct {
        void* font;
        InkRows rows;
    } kFonts[] = {
        {GLUT_BITMAP_9_BY_15, {3, 10}},      {GLUT_BITMAP_8_BY_13, {2, 8}},
        {GLUT_BITMAP_TIMES_ROMAN_10, {2, 6}}, {GLUT_BITMAP_TIMES_ROMAN_24, {5, 16}},
        {GLUT_BITMAP_HELVETICA_10, {2, 7}},   {GLUT_BITMAP_HELVETICA_12, {3, 8}},
        {GLUT_BITMAP_HELVETICA_18, {4, 13}},
    };
    for (const auto& f : kFonts)
        if (f.font == font) return f.rows;
    const int height = glutBitmapHeight(font);
    return InkRows{height / 5, height - height / 5 - 2};
}

}  // namespace

TextRunRecorder::TextRunRecorder() : m_previous(activeRecorder) { activeRecorder = this; }

TextRunRecorder::~TextRunRecorder() { activeRecorder = m_previous; }

void TextRunRecorder::noteCharacter(void* font, int character) {
    GLint valid = GL_FALSE;
    glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    if (!valid) return;  // OpenGL draws nothing for it
    GLfloat position[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    const int advance = glutBitmapWidth(font, character);
    const InkRows ink = inkRowsOf(font);
    // A character set right after the one before, or raised or lowered by
    // less than the letters' height (a subscript, a degree sign), still
    // belongs to the run.
    const bool continues = m_open && font == m_font && std::fabs(position[0] - m_nextX) <= 2.0f &&
                           std::fabs(position[1] - m_baseline) < ink.below + ink.above;
    m_font = font;
    m_baseline = position[1];
    m_nextX = position[0] + advance;
    if (!continues) {
        // Blanks before a text take no room.
        m_open = character != ' ';
        if (!m_open) return;
        TextRun run;
        run.box.x0 = run.box.x1 = (int)std::floor(position[0]);
        run.box.y0 = (int)std::floor(position[1]) - ink.below;
        run.box.y1 = (int)std::floor(position[1]) + ink.above;
        m_runs.push_back(run);
    }
    TextRun& run = m_runs.back();
    run.text += (char)character;
    run.box.y0 = std::min(run.box.y0, (int)std::floor(position[1]) - ink.below);
    run.box.y1 = std::max(run.box.y1, (int)std::floor(position[1]) + ink.above);
    // Nor do blanks after it.
    if (character != ' ') run.box.x1 = (int)std::ceil(position[0] + advance);
}

}  // namespace testing_support

// Every bitmap character the program draws passes here on its way to GLUT.
extern "C" void glutBitmapCharacter(void* font, int character) {
    if (testing_support::activeRecorder) testing_support::activeRecorder->noteCharacter(font, character);
    if (auto real = testing_support::glutsOwnBitmapCharacter()) real(font, character);
}
