// Opening a tile file whose edit history is full: the reader tries every
// one of the 300 tasks both ways on a copy of the tile (at once and as an
// animation) before it accepts the history.  The open command waits for it,
// so it should stay well under a second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/ViewMapping.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "platform/DialogScript.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tile/heesch_record.h"

namespace {

// The record of a tile of the type after kEditStackSize edits made through
// its own handlers: vertex drags, with a quarter turn every tenth edit.
std::string fullHistoryRecord(int code) {
    platform::DialogScript::enable();
    hit_tolerance = 0.008f;
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(code));
    tile->updateTile();
    tile->saveEditSnapshot();
    for (int k = 0; k < kEditStackSize; k++) {
        if (k % 10 == 9) {
            Matrix3x3 m;
            tile->rotateTile(90, m, true, false);
            continue;
        }
        const TilePoint v = tile->m_masterTile.edges[k % 3][0];
        uint8_t result = 255;
        if (tile->tileMouseDown(v.h, v.v, 0, result, true)) {
            tile->tileMouseDrag(v.h + 0.001f, v.v + 0.001f);
            tile->tileMouseUp();
        }
        tile->finishUndoAnimation();
        tile->updateTile();
    }
    char* buffer = nullptr;
    size_t size = 0;
    FILE* file = open_memstream(&buffer, &size);
    tile->writeTile(file, kTileRecordVersion);
    std::fclose(file);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

void BM_ReadTileWithFullHistory(benchmark::State& state) {
    std::string text = fullHistoryRecord((int)state.range(0));
    for (auto _ : state) {
        FILE* file = fmemopen(&text[0], text.size(), "r");
        int version = 0;
        std::unique_ptr<CHeeschBase> tile(readTileFile(file, version));
        std::fclose(file);
        if (!tile) state.SkipWithError("the record was refused");
        benchmark::DoNotOptimize(tile.get());
    }
}
BENCHMARK(BM_ReadTileWithFullHistory)->Arg(4010)->Arg(3020)->Arg(6130)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
