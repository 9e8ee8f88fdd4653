/*
 * Makes tools from type ids and carries single tools to and from text files. Creation and reading
 * share one switch, and the reading path passes a flag so that a tool can be built without outside
 * input before its record fills it. Failures travel as a null or false result plus a reason text
 * kept per thread, where the first reason stays until it is cleared. The file functions therefore
 * clear the reason before they start, and they hold the C locale while numbers are written or
 * parsed.
 */
#include "tools/ToolFactory.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/DataFolder.h"
#include "base/FileHelpers.h"
#include "base/CScopedCLocale.h"
#include "tools/CDrawTool.h"
#include "tools/CGroupTool.h"
#include "tools/ClosedShapeTools.h"
#include "tools/FigureTools.h"
#include "tools/OvalTools.h"
#include "tools/PaintBucketTool.h"
#include "tools/PaletteTools.h"
#include "tools/PencilTools.h"
#include "tools/ShapeTools.h"
#include "tools/TextTool.h"
#include "tools/bitmapTool.h"
#include "tools/polyLineTool.h"

namespace {

// Each thread has its own pair of buffers, so reads or writes on two threads do not mix their
// reasons. An empty string means no failure.
thread_local char read_error[200] = "";
thread_local char write_error[200] = "";

}  // namespace

const char* toolReadError() { return read_error; }

void clearToolReadError() { read_error[0] = '\0'; }

bool setToolReadError(const char* reason) {
    // The innermost reader reports first and knows most, so later, more general reasons are
    // dropped. The text is copied and cut to 199 characters, which lets callers pass a local
    // buffer.
    if (read_error[0] == '\0') std::snprintf(read_error, sizeof read_error, "%s", reason);
    return false;
}

const char* toolWriteError() { return write_error; }

void clearToolWriteError() { write_error[0] = '\0'; }

void setToolWriteError(const char* reason) {
    if (write_error[0] == '\0') std::snprintf(write_error, sizeof write_error, "%s", reason);
}

namespace {

CDrawTool* makeTool(int type, float x, float y, const float rgb[3], float width, bool constrain,
                    bool fromCentre, bool forReading) {
    const bool c = constrain, f = fromCentre;
    switch (type) {
        case kLineToolType: return new lineTool(x, y, rgb, width, c, f);
        case kWireRectToolType: return new wireRectTool(x, y, rgb, width, c, f);
        case kFilledRectToolType: return new filledRectTool(x, y, rgb, width, c, f);
        case kWireCircleToolType: return new wireCircleTool(x, y, rgb, width, c, f);
        case kFilledCircleToolType: return new filledCircleTool(x, y, rgb, width, c, f);
        case kSpiralToolType: return new spiralTool(x, y, rgb, width, c, f);
        case kPencilToolType: return new pencilTool(x, y, rgb, width, c, f, true);
        case kN2FoldToolType: return new n2FoldTool(x, y, rgb, width, c, f);
        case kN3FoldToolType: return new n3FoldTool(x, y, rgb, width, c, f);
        case kN4FoldToolType: return new n4FoldTool(x, y, rgb, width, c, f);
        case kN6FoldToolType: return new n6FoldTool(x, y, rgb, width, c, f);
        case kArrowToolType: return new ArrowTool(x, y, rgb, width, c, f);
        case kTackToolType: return new TackTool(x, y, rgb, width, c, f);
        case kScissorsToolType: return new ScissorsTool(x, y, rgb, width, c, f);
        case kSelectionRectToolType: return new selectionRectTool(x, y, rgb, width, c, f);
        // The constructor with a size and null pixels gives an empty picture; the shorter one
        // would take the clipboard's.
        case kBitmapToolType: return new bitmapTool(x, y, rgb, 0, 0, nullptr);
        case kColorThermometerToolType: return new ColorThermometerTool(x, y, rgb, width, c, f);
        case kEyeBallToolType: return new eyeBallTool(x, y, rgb, 0, false, false);
        case kColorHexToolType: return new colorHexTool(x, y, rgb, width, c, f);
        case kPaintBucketToolType: return new paintBucketTool(x, y, rgb, 0, 0);
        case kCurvedTackToolType: return new CurvedTackTool(x, y, rgb, width, c, f);
        case kPolyLineToolType: return new polyLineTool(x, y, rgb, width, c, f);
        // The greeting is only a starting text; reading a record replaces it through setText.
        case kTextToolType: return new TextTool(x, y, rgb, width, c, f, "Hello", 0.004f);
        case kPowerRectsToolType: return new powerRectsTool(x, y, rgb, width, c, f);
        case kGroupToolType: return new CGroupTool();
        case kLaserToolType:
            // A record brings its own picture: reading never asks the clipboard.
            if (forReading) return new CLaserTool(rgb, CLaserTool::NoPicture{});
            return new CLaserTool(x, y, rgb);
        case kOvalPolyToolType: return new OvalPolyTool(x, y, rgb, width, c, f);
        case kClosedPolyStrokeFillToolType:
            // The caller gives one colour, so it fills both colour arguments.
            return new closedPolyStrokeFillTool(x, y, true, true, rgb, rgb, width, c, f);
        case kOvalFillStrokePolyToolType:
            return new OvalFillStrokePolyTool(x, y, true, true, rgb, rgb, width, c, f);
        case kStrokeFillRectToolType:
            return new strokeFillRectTool(x, y, true, true, rgb, rgb, width, c, f);
        case kMirrorSpecialPolyToolType: return new MirrorSpecialPolyTool(x, y, rgb, width, c, f);
        case kOvalSpecialPolyToolType: return new OvalSpecialPolyTool(x, y, rgb, width, c, f, 36);
        case kMorphPathPolyType: return new morphPathPoly(x, y, rgb, width, c, f);
        case kStrokeFillRoundedRectToolType:
            return new strokeFillRoundedRectTool(x, y, true, true, rgb, rgb, width, c, f);
        case kPlaceHolderToolType: return new placeHolderTool(x, y, rgb, width, c, f);
        case kStrokeDoveTailRectToolType:
            return new strokeDoveTailRectTool(x, y, true, true, rgb, rgb, width, c, f);
        // Ids 7, 23, 37 and 38 end here, as does any number outside the list. Callers must expect
        // null.
        default: return nullptr;
    }
}

CDrawTool* makeStampedTool(int type, float x, float y, const float rgb[3], float width,
                           bool constrain, bool fromCentre, bool forReading) {
    CDrawTool* tool = makeTool(type, x, y, rgb, width, constrain, fromCentre, forReading);
    // The palette tools keep no type id of their own; one the factory made
    // carries the id it was made for, so its record reads back as itself.
    if (tool && tool->m_type < 0) tool->m_type = type;
    return tool;
}

}  // namespace

CDrawTool* createToolByType(int type, float x, float y, const float rgb[3], float width,
                            bool constrain, bool fromCentre) {
    return makeStampedTool(type, x, y, rgb, width, constrain, fromCentre, false);
}

CDrawTool* readToolRecord(FILE* file, int version, bool* skipped) {
    if (skipped) *skipped = false;
    int type = 0;
    // The %d skips white space first, so a line end left by the previous record does no harm.
    if (std::fscanf(file, "%d", &type) != 1) {
        setToolReadError("a tool record is missing (the file ends early)");
        return nullptr;
    }
    // Position, colour and width are mere starting values for a tool whose record is about to be
    // read.
    static const float black[3] = {0, 0, 0};
    if (type == kInteriorTraceToolType || type == kFillPathToolType) {
        // Computed from the tile when made, never restored: the record is
        // read whole (so what follows is read from its start) and dropped.
        std::unique_ptr<polyLineTool> scratch(new polyLineTool(0, 0, black, 1.0f, false, false));
        if (!scratch->readTool(file, version)) return nullptr;
        // Null alone cannot tell a dropped record from a damaged one, so a caller that passes the
        // flag must test it before it treats null as failure.
        if (skipped)
            *skipped = true;
        else
            setToolReadError("an interior trace or fill path is not restored from a file");
        return nullptr;
    }
    CDrawTool* tool = makeStampedTool(type, 0, 0, black, 1.0f, false, false, true);
    if (!tool) {
        // The fixed text is 30 characters and an int takes at most 11 more, so 80 bytes are
        // enough.
        char reason[80];
        std::snprintf(reason, sizeof reason, "a tool record of unknown type %d", type);
        setToolReadError(reason);
        return nullptr;
    }
    // A tool whose read failed may be half filled, so it is deleted here and the caller gets
    // nothing to free.
    if (!tool->readTool(file, version)) {
        delete tool;
        return nullptr;
    }
    return tool;
}

bool isRestoredFromFiles(const CDrawTool* tool) {
    if (!tool || isLeftOutOfFiles(tool)) return false;
    const int type = tool->getType();
    return type != kInteriorTraceToolType && type != kFillPathToolType;
}

bool writeToolFile(const char* path, CDrawTool* tool, int version) {
    if (!path || !tool) return false;
    const std::string why = writeFileReplacing(path, [&](FILE* file) {
        // Keeps the decimal point a point, whatever locale the user runs in; a comma would not
        // parse on reading.
        CScopedCLocale c;
        // A reason left by an earlier write would otherwise make this one count as failed.
        clearToolWriteError();
        const bool ok = std::fprintf(file, "%d\n", version) > 0;
        tool->writeTool(file);
        // Three checks are needed: the version line's own result, the stream's error flag for
        // everything after it, and the reason a tool sets when it cannot produce its record.
        return ok && !std::ferror(file) && toolWriteError()[0] == '\0';
    });
    if (!why.empty()) {
        std::printf("unable to write file: %s (%s)\n", path, why.c_str());
        return false;
    }
    return true;
}

// A null path or a file that does not open returns null without a printed line. The caller owns
// the tool it gets.
CDrawTool* readToolFile(const char* path) {
    if (!path) return nullptr;
    FILE* file = std::fopen(path, "r");
    if (!file) return nullptr;
    CScopedCLocale c;
    clearToolReadError();
    int version = 0;
    CDrawTool* tool = nullptr;
    // The version comes first because the record's layout depends on it. No skipped flag is
    // passed, so a file holding an interior trace or fill path fails with a reason.
    if (std::fscanf(file, "%d", &version) == 1)
        tool = readToolRecord(file, version);
    else
        setToolReadError("a tool file without its version line");
    std::fclose(file);
    if (!tool) std::printf("%s: %s\n", path, toolReadError());
    return tool;
}

CDrawTool* readDataToolFile(const char* name) {
    // The whole folder path: a deep build folder must not lose its tail.
    const std::string path = std::string(getDataFolder()) + (name ? name : "");
    // Nothing is put between the two parts, so the folder text must bring its own trailing
    // separator. A null name counts as empty.
    return readToolFile(path.c_str());
}
