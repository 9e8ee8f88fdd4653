// Writes the generated files of the data folder through the program's own
// writers; the build runs it.
//
//   make_data --out DIR
//
// Every file is written to a temporary name and renamed over the old one,
// and the same program always writes the same bytes.  A file that cannot
// be written fails the run with a message and exit status 1.
#include <cstdio>
#include <memory>
#include <string>

#include "draw/HandDrawings.h"
#include "sample_designs.h"
#include "make_showcase_data.h"
#include "make_isometry_levels.h"
#include "tools/ToolFactory.h"
#include "tools/polyLineTool.h"

namespace {

const char* kTool = "make_data";

bool writeHandDrawings(const std::string& folder) {
    for (int i = 0; i < kHandDrawingCount; i++) {
        const HandDrawing which = (HandDrawing)i;
        std::unique_ptr<polyLineTool> drawing(makeHandDrawing(which));
        const std::string path = folder + handDrawingFileName(which);
        if (!drawing || !writeToolFile(path.c_str(), drawing.get(), kToolRecordVersion)) {
            std::fprintf(stderr, "%s: error: cannot write %s\n", kTool, path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s --out DIR\n", kTool);
            return 1;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: %s --out DIR\n", kTool);
        return 1;
    }
    if (out.back() != '/') out += '/';
    const bool ok = writeHandDrawings(out) && writeSoundEffects(out) && writeExampleTiles(out) &&
                    writeInfoPages(out) && sample_designs::writeSampleDesigns(out) && writeIsometryLevels(out);
    return ok ? 0 : 1;
}
