/*
 * Keeps the two laser rectangles and moves them, with the view zoom, to and from a text file. The
 * stream functions do the format and the checks and report through return values; the two command
 * functions around them handle the file choosers, the messages and the globals. A read gathers
 * everything in a local LaserRectangles, and only a complete one replaces the rectangles and the
 * zoom. The two functions at the end turn the rectangles into plain corner coordinates for other
 * code.
 */
#include "app/LaserRectangleFile.h"

#include <cmath>
#include <cstdio>

#include "app/AppMain.h"
#include "app/CommandDispatcher.h"
#include "app/FileCommands.h"
#include "base/FileHelpers.h"
#include "base/ViewMapping.h"
#include "export/FileChoosers.h"
#include "platform/PlatformDialogs.h"
#include "base/CScopedCLocale.h"
#include "tools/CDrawTool.h"
#include "tools/ToolFactory.h"

// Both are owning pointers: readLaserFile deletes the old pair before it stores a new one, so a
// copy of either pointer does not outlast the next successful load.
CDrawTool* laser_rectangle_tool = nullptr;
CDrawTool* second_laser_rectangle_tool = nullptr;

namespace {

bool isFiniteTool(CDrawTool* t) {
    return std::isfinite(t->m_p1[0]) && std::isfinite(t->m_p1[1]) && std::isfinite(t->m_p2[0]) &&
           std::isfinite(t->m_p2[1]);
}

bool readRectangle(FILE* file, std::unique_ptr<CDrawTool>& out, const char* which,
                   std::string& error) {
    // Cleared first so that the reason quoted below belongs to this record and not to an earlier
    // read. The unique_ptr frees a record that is refused by the later checks.
    clearToolReadError();
    std::unique_ptr<CDrawTool> tool(readToolRecord(file, kToolRecordVersion));
    if (!tool) {
        error = std::string("the ") + which + " rectangle cannot be read: " + toolReadError();
        return false;
    }
    if (tool->getType() != kWireRectToolType) {
        error = std::string("the ") + which + " record is not a wire rectangle";
        return false;
    }
    if (!isFiniteTool(tool.get())) {
        error = std::string("the ") + which + " rectangle holds a number that is not finite";
        return false;
    }
    out = std::move(tool);
    return true;
}

void say(const char* text) { showMessage("Laser Cutter Rectangles", text); }

}  // namespace

bool writeLaserRectangles(FILE* file, float zoom, CDrawTool* first, CDrawTool* second) {
    if (!file || !first || !second) return false;
    // The C locale keeps the decimal point a dot. Under a locale with a decimal comma, a zoom of
    // 1.5 would be written as "1,5" and read back as 1.
    CScopedCLocale c;
    clearToolWriteError();
    std::fprintf(file, "%.4f\n", zoom);
    first->writeTool(file);
    second->writeTool(file);
    // Stream errors and errors noted by the tool writers are separate, so both must be absent.
    return !std::ferror(file) && toolWriteError()[0] == '\0';
}

bool readLaserRectangles(FILE* file, LaserRectangles& out, std::string& error) {
    if (!file) {
        error = "no file";
        return false;
    }
    CScopedCLocale c;
    float zoom = 0;
    if (std::fscanf(file, "%f", &zoom) != 1) {
        error = "the file does not begin with the view zoom";
        return false;
    }
    // The finite test is needed beside the range: a NaN, which %f can read, compares false with
    // both limits and would pass them.
    if (!std::isfinite(zoom) || zoom < kMinViewZoom || zoom > kMaxViewZoom) {
        error = "the view zoom is out of range";
        return false;
    }
    LaserRectangles read;
    read.zoom = zoom;
    // Both calls read on from where the stream stands, so the first record must be taken before
    // the second; || keeps that order and stops at the first failure.
    if (!readRectangle(file, read.first, "first", error) ||
        !readRectangle(file, read.second, "second", error))
        return false;
    out = std::move(read);
    return true;
}

void writeLaserFile() {
    if (!laser_rectangle_tool || !second_laser_rectangle_tool) {
        // Nothing makes them on this screen but a rectangle file: a save
        // that wrote nothing must say so.
        say("There are no laser rectangles to save: open a laser rectangle file first.");
        return;
    }
    leaveFullScreen();
    std::string path;
    if (!chooseSaveFile(path, nullptr, platform::FileKind::Text)) return;
    // An empty answer means the file was written; otherwise it holds the reason shown to the user.
    const std::string why = writeFileReplacing(path.c_str(), [](FILE* file) {
        return writeLaserRectangles(file, view_zoom, laser_rectangle_tool,
                                    second_laser_rectangle_tool);
    });
    if (!why.empty()) {
        std::printf("unable to open  laser file: %s\n", path.c_str());
        const std::string text = "The laser rectangles could not be written to " + path + ": " + why;
        say(text.c_str());
    }
}

void readLaserFile() {
    leaveFullScreen();
    std::string path, name = "Tile";
    if (!chooseOpenFile(path, name, platform::FileKind::Text, kDefaultOpenName)) return;
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        std::printf("unable to open  laser file: %s\n", path.c_str());
        const std::string text = "Unable to open " + path;
        say(text.c_str());
        return;
    }
    LaserRectangles read;
    std::string error;
    const bool ok = readLaserRectangles(file, read, error);
    // Closed before the result is looked at, so that success and refusal both release the file.
    std::fclose(file);
    if (!ok) {
        const std::string text = "The laser rectangle file " + path + " is damaged (" + error +
                                 "); nothing was changed.";
        say(text.c_str());
        return;
    }
    delete laser_rectangle_tool;
    delete second_laser_rectangle_tool;
    // release() hands ownership to the globals; otherwise `read` would delete the tools at the end
    // of this function and leave the globals dangling.
    laser_rectangle_tool = read.first.release();
    second_laser_rectangle_tool = read.second.release();
    laser_rectangle_tool->updateBoundingBox();
    second_laser_rectangle_tool->updateBoundingBox();
    view_zoom = read.zoom;
    // Called with the unchanged window size just to work out the view again, so the new zoom has
    // to be stored first.
    reshapeCallback(window_width, window_height);
    postRedisplay();
}

bool secondLaserRectangle(float rect[4]) {
    CDrawTool* r = second_laser_rectangle_tool;
    if (!r) return false;
    rect[0] = r->getLeft();
    // The tool's top is its larger y, so the height is taken off to get the smaller one. Left 2,
    // top 9, width 5 and height 3 give (2, 6, 7, 9). Without a rectangle, `rect` is left
    // untouched.
    rect[1] = r->getTop() - r->getHeight();
    rect[2] = r->getLeft() + r->getWidth();
    rect[3] = r->getTop();
    return true;
}

bool laserDrawingRectangle(float& left, float& top, float& right, float& bottom) {
    CDrawTool* r = laser_rectangle_tool;
    if (!r) return false;
    left = r->getLeft();
    // Here `top` receives the smaller y and `bottom` the larger, the reverse of the tool's own
    // getTop(). A caller must not swap them back.
    top = r->getTop() - r->getHeight();
    right = r->getLeft() + r->getWidth();
    bottom = r->getTop();
    return true;
}
