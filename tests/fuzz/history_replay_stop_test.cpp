// A history the readers accept is redone back to back without a failed
// check.  Starting the design's replay at once undoes every step, deriving
// the tile after each; stopping it redoes them one after the other with no
// picture between them.  The history here is a mirror hexagon's: an added
// point whose snapshot keeps only the first four vertices (none of the
// mirrored edges 4 and 5), then a drag of vertex 2 to (0,0).  The snapshot's
// vertex 1 lies off the rectangle the vertex rules keep, so the restored
// shape holds until the tile is derived; a vertex drag taken on it before
// that finds the mirror line off its axis.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/CUndoStack.h"
#include "fuzz/RoundTrip.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tile/heesch_record.h"
#include "tools/CToolStack.h"

namespace {

// The history, as the tile record keeps it.
const char* const kHistory = R"(2 //redo top
2 //undo top
0 0 1 0 1 /0
0.50000000 0.32679492 0.50000000 0.32679492
1 /
1 1 1 1 0 0 0 /
0.400000000 0.326794922 2
0.650000000 0.326794922 2
0.700000000 0.500000000 2
0.600000000 0.673205078 2
1 2 0 0 0 /1
0.70000000 0.50000000 0.00000000 0.00000000
0 /
)";

// The design file around it: the hexagon with the added point on edge 0
// (with its mirror image, which meets it on the mirror line), the two steps
// in the undo order, no paint tools.
std::string designText() {
    return std::string(R"(development tessellation file
26 //version #
// Tilvano tessellation file: open it with Tilvano
6130 //tile type
MGGMGG //tile type
0 //main glide axis
2.0 //tile border thickness
0.000000 0.000000 0.000000//tile border color
3 //num colors
1 //m_bUseMirrorForTexture
1 // ClockwiseWinding
1.00000 0.00000 0.00000 //edge color
0.00000 1.00000 0.00000 //edge color
0.00000 0.00000 1.00000 //edge color
0.90000 0.90000 0.00000 //edge color
0.00000 0.90000 0.90000 //edge color
0.90000 0.00000 0.90000 //edge color
1.00000 1.00000 1.00000 //edge color
6 //number of edges
0 //edge type
3 //assoc. edge
3 //edge point count
0.39999998  0.32679492 2
0.50000000  0.32679492 1
0.50000000  0.32679492 1

5 //edge type
2 //assoc. edge
1 //edge point count
0.60000002  0.32679492 2
11 /

5 //edge type
1 //assoc. edge
1 //edge point count
0.69999999  0.50000000 2

0 //edge type
0 //assoc. edge
3 //edge point count
0.60000002  0.67320508 2
0.50000000  0.67320508 1
0.50000000  0.67320508 1

5 //edge type
5 //assoc. edge
1 //edge point count
0.39999998  0.67320508 2

5 //edge type
4 //assoc. edge
1 //edge point count
0.30000001  0.50000000 2

0 //length of dot-to-dot offsets
)") + kHistory + R"(0 //has fill colors
0.700000 0.900000 0.700000 //frame color
0.0000 0.0000 0.0000 0.0000 // tessellation Bounds 
//title String follows
replay stop
//sound file name follows

2 /
0.000000 0.000000 0.000000 /
0.000000 0.000000 0.000000 /
0.500000 0.000000 0.000000 /
0.000000 0.000000 0.000000 /
0.333333 0.000000 0.000000 /
0.666667 0.000000 0.000000 /
0.000000 0.000000 0.000000 /
0.250000 0.000000 0.000000 /
0.500000 0.000000 0.000000 /
0.750000 0.000000 0.000000 /
0.000000 0.000000 0.000000 /
0.200000 0.000000 0.000000 /
0.400000 0.000000 0.000000 /
0.600000 0.000000 0.000000 /
0.800000 0.000000 0.000000 /
0.000000 0.000000 0.000000 /
0.166667 0.000000 0.000000 /
0.333333 0.000000 0.000000 /
0.500000 0.000000 0.000000 /
0.666667 0.000000 0.000000 /
0.833333 0.000000 0.000000 /
2//num fixed colors
0 //b & w?
0 0 0 0 0 0 
16777215 16777215 16777215 16777215 16777215 16777215 
0
2 2 //top, redo_top
1
1

0 //no attribute table
)";
}

// The same history read by the public edit-stack reader onto a hexagon of
// the type with the added point.
std::unique_ptr<CHeeschBase> tileWithHistory() {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(6130));
    if (!tile) return tile;
    tile->updateTile();
    tile->m_selectedEdge = 0;
    tile->insertPointAt(0, 0, 0.5f, 0.32679492f, kSmoothPoint);
    tile->updateTile();
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::tmpfile(), &std::fclose);
    if (!f) return nullptr;
    std::fputs(kHistory, f.get());
    std::rewind(f.get());
    if (!tile->readEditStack(f.get(), kTileRecordVersion)) return nullptr;
    return tile;
}

// The design's replay started at once and stopped: every step undone, the
// tile derived after each, then every step redone back to back.
void replayStartedAndStopped(CHeeschBase& tile, CToolStack& tools, CUndoStack& order) {
    ASSERT_EQ(order.getTop(), 2);
    order.startHistoryReplay(&tile, &tools, true);
    EXPECT_EQ(tile.getEditUndoCount(), 0);
    order.stopHistoryReplay(&tile, &tools);
    EXPECT_EQ(tile.getEditUndoCount(), 2);
}

using Walk = std::function<void(CHeeschBase&, CToolStack&, CUndoStack&)>;

TEST(HistoryReplayStop, AnAcceptedHistoryIsRedoneBackToBackWithoutAFailedCheck) {
    const struct {
        const char* what;
        // Reads the history and walks the design it belongs to; false when
        // the reader refused it.
        std::function<bool(const Walk&)> readAndWalk;
    } cases[] = {
        {"a design file, opened as the open command opens it",
         [](const Walk& walk) {
             const std::string text = designText();
             return round_trip::withOpenedDocument(reinterpret_cast<const uint8_t*>(text.data()),
                                                   text.size(), walk);
         }},
        {"an edit stack read by the tile's own reader",
         [](const Walk& walk) {
             std::unique_ptr<CHeeschBase> tile = tileWithHistory();
             if (!tile) return false;
             CToolStack tools;
             CUndoStack order;
             order.rebuildFromStacks(tile.get(), &tools);
             walk(*tile, tools, order);
             return true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::AssertionRecorder rec;
        EXPECT_TRUE(c.readAndWalk(replayStartedAndStopped));
        for (const auto& f : rec.failures())
            ADD_FAILURE() << "\"" << f.expression << "\" in " << f.source << " line " << f.line;
    }
}

}  // namespace
