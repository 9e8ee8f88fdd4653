// Pictures of the paint layer: one 512 x 512 picture drawn in every copy of
// a full-window tessellation at zoom 1 (each frame must fit the 17 ms tick),
// with the picture's texture kept in one texture object as the program does,
// and for comparison uploaded again for every copy; and the tool record of a
// 1024 x 1024 picture written and read (the packed pixel text over zlib).
//
// Needs an X display for its GLUT window:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/paint_picture_bench
#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/CTileArtRepeater.h"
#include "draw/TessellationDrawing.h"
#include "draw/TileDrawingTestHelpers.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "base/CScopedCLocale.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/ToolFactory.h"
#include "tools/ToolTestHelpers.h"
#include "tools/bitmapTool.h"
#include "WindowBenchmarkMain.h"

namespace {

const int kWidth = 1280;
const int kHeight = 730;
const float kWhite[3] = {1, 1, 1};

void setView() {
    view_zoom = 1;
    view_pan_x = view_pan_y = 0;
    computeViewForWindow(kWidth, kHeight);
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(view_left, view_right, view_bottom, view_top);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

std::unique_ptr<CHeeschBase> fullWindowTile() {
    auto tile = tile_drawing_test::makeTile(4010);
    if (!tile) return nullptr;
    setView();
    tile->computeVisibleTiles(view_left, view_top, view_right, view_bottom, false);
    return tile;
}

void BM_PictureInEveryCopy(benchmark::State& state) {
    auto tile = fullWindowTile();
    if (!tile) {
        state.SkipWithError("the type factory made no TTTT tile");
        return;
    }
    CToolStack art;
    const std::vector<uint8_t> p = tool_tests::patternPixels(512, 512);
    art.pushTool(new bitmapTool(0.1f, 0.9f, kWhite, 512, 512, p.data()));
    Matrix3x3 identity;
    setIdentity(identity);
    glClearColor(1, 1, 1, 1);
    auto frame = [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        CTileArtRepeater pictures(nullptr, &art, 0, nullptr, 0, false);
        pictures.setSkipRaster(false);
        tile->tessellate(identity, pictures);
        glFinish();
    };
    for (int warmUp = 0; warmUp < 5; warmUp++) frame();
    for (auto _ : state) frame();
    state.counters["copies"] = tile->m_lastTileVisible + 1;
}

// The same frame with the texture uploaded for every copy drawn.
struct UploadEveryCopy {
    std::vector<uint8_t> texture;
    GLuint name = 0;
};

void uploadAndDraw(CHeeschBase*, int, int, void* data) {
    auto* u = static_cast<UploadEveryCopy*>(data);
    glBindTexture(GL_TEXTURE_2D, u->name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1024, 1024, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 u->texture.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0.1f, 0.9f);
    glTexCoord2f(0.5f, 0);
    glVertex2f(1.1f, 0.9f);
    glTexCoord2f(0.5f, 0.5f);
    glVertex2f(1.1f, -0.1f);
    glTexCoord2f(0, 0.5f);
    glVertex2f(0.1f, -0.1f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

void BM_PictureInEveryCopyUploadedEachTime(benchmark::State& state) {
    auto tile = fullWindowTile();
    if (!tile) {
        state.SkipWithError("the type factory made no TTTT tile");
        return;
    }
    UploadEveryCopy u;
    u.texture.assign(1024 * 1024 * 4, 128);
    glGenTextures(1, &u.name);
    glClearColor(1, 1, 1, 1);
    auto frame = [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        drawTessellationWithCallback(tile.get(), -1, uploadAndDraw, &u);
        glFinish();
    };
    for (int warmUp = 0; warmUp < 3; warmUp++) frame();
    for (auto _ : state) frame();
    glDeleteTextures(1, &u.name);
}

std::string writeRecord(bitmapTool& t) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&buffer, &size);
    {
        CScopedCLocale c;
        t.writeTool(f);
    }
    std::fclose(f);
    std::string out(buffer, size);
    std::free(buffer);
    return out;
}

void BM_WritePicture1024(benchmark::State& state) {
    const std::vector<uint8_t> p = tool_tests::patternPixels(1024, 1024);
    bitmapTool t(0, 1, kWhite, 1024, 1024, p.data());
    size_t bytes = 0;
    for (auto _ : state) bytes = writeRecord(t).size();
    state.counters["record_bytes"] = (double)bytes;
}

void BM_ReadPicture1024(benchmark::State& state) {
    const std::vector<uint8_t> p = tool_tests::patternPixels(1024, 1024);
    bitmapTool t(0, 1, kWhite, 1024, 1024, p.data());
    std::string record = writeRecord(t);
    for (auto _ : state) {
        FILE* f = fmemopen(&record[0], record.size(), "r");
        CScopedCLocale c;
        std::unique_ptr<CDrawTool> back(readToolRecord(f, kToolRecordVersion));
        std::fclose(f);
        if (!back) state.SkipWithError("the record did not read back");
        benchmark::DoNotOptimize(back.get());
    }
}

}  // namespace

BENCHMARK(BM_PictureInEveryCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PictureInEveryCopyUploadedEachTime)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WritePicture1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPicture1024)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, "Tilvano picture benchmark");
}
