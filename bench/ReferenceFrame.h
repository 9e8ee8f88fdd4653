// The reference every frame benchmark is measured against, in the same run
// on the same machine: a full-window textured quad, the renderer's fill
// rate and so the floor of any frame.  Frame times alone do not compare
// between machines (or between runs on a loaded one); a frame as a multiple
// of this reference does.
//
// runWindowBenchmarks measures the reference once, before the cases, and
// reports every case through ReferenceRatioReporter, which adds two
// counters to each run timed by wall clock (the frame benchmarks all use
// UseRealTime):
//   ref_ratio     the run's wall time per frame / the reference frame's
//   thread_ratio  the benchmark thread's own processor time per frame (the
//                 CPU column) / the reference frame's wall time
// The CPU column is the benchmark thread's own time, not the process's:
// the difference between it and the wall time is what the program waits
// for, mostly the rasterizer's threads.
#pragma once

#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace reference_frame {

// A 256 x 256 picture of soft stripes, drawn with linear filtering over
// the whole viewport: every pixel is textured once.
class TexturedQuad {
public:
    TexturedQuad() {
        const int n = 256;
        std::vector<unsigned char> texels(n * n * 4);
        for (int y = 0; y < n; y++)
            for (int x = 0; x < n; x++) {
                unsigned char* t = &texels[4 * (y * n + x)];
                t[0] = (unsigned char)x;
                t[1] = (unsigned char)y;
                t[2] = (unsigned char)((x ^ y) & 0xff);
                t[3] = 255;
            }
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    ~TexturedQuad() { glDeleteTextures(1, &m_texture); }
    TexturedQuad(const TexturedQuad&) = delete;
    TexturedQuad& operator=(const TexturedQuad&) = delete;

    // One reference frame, finished: the clear, the quad, glFinish.  The
    // caller's GL state is left as it was.
    void drawFrame() const {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_STENCIL_TEST);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glColor3f(1, 1, 1);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(-1, -1);
        glTexCoord2f(1, 0);
        glVertex2f(1, -1);
        glTexCoord2f(1, 1);
        glVertex2f(1, 1);
        glTexCoord2f(0, 1);
        glVertex2f(-1, 1);
        glEnd();
        glBindTexture(GL_TEXTURE_2D, 0);
        glFinish();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopAttrib();
    }

private:
    GLuint m_texture = 0;
};

// The reference frame's wall time in seconds: after frames that let the
// renderer compile its shaders, the median of batches of five frames drawn
// for at least a second (the median, so that a batch another program slowed
// does not move it; a second, so that the load of a shared machine is
// averaged as over a case's own run).
inline double measureSeconds() {
    const TexturedQuad quad;
    for (int warmUp = 0; warmUp < 20; warmUp++) quad.drawFrame();
    std::vector<double> batches;
    const auto begin = std::chrono::steady_clock::now();
    while (batches.size() < 15 || std::chrono::steady_clock::now() - begin < std::chrono::seconds(1)) {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 5; frame++) quad.drawFrame();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        batches.push_back(took.count() / 5);
    }
    const size_t middle = batches.size() / 2;
    std::nth_element(batches.begin(), batches.begin() + (long)middle, batches.end());
    return batches[middle];
}

// The reference drawn as a case of its own, so that the table shows how
// steady it was over the run (its ref_ratio near 1).
inline void registerReferenceBenchmark() {
    benchmark::RegisterBenchmark("BM_ReferenceFrame",
                                 [](benchmark::State& state) {
                                     const TexturedQuad quad;
                                     for (int warmUp = 0; warmUp < 5; warmUp++) quad.drawFrame();
                                     for (auto _ : state) quad.drawFrame();
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// Passes every run on to the reporter the output format asks for, with the
// ratios to the reference added to the runs timed by wall clock.
class ReferenceRatioReporter : public benchmark::BenchmarkReporter {
public:
    ReferenceRatioReporter(std::unique_ptr<benchmark::BenchmarkReporter> inner,
                           double referenceSeconds)
        : m_inner(std::move(inner)), m_referenceSeconds(referenceSeconds) {}

    bool ReportContext(const Context& context) override {
        // The library points this reporter at the output file; the inner
        // one writes there.
        m_inner->SetOutputStream(&GetOutputStream());
        m_inner->SetErrorStream(&GetErrorStream());
        return m_inner->ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> withRatios = runs;
        for (Run& run : withRatios) addRatios(run);
        m_inner->ReportRuns(withRatios);
    }
    void Finalize() override { m_inner->Finalize(); }

private:
    void addRatios(Run& run) const {
        // Aggregates (mean, median, stddev) keep the per-run iteration
        // count beside their accumulated times; the coefficient of
        // variation is a fraction, not a time.
        if (run.error_occurred || run.iterations <= 0 || m_referenceSeconds <= 0) return;
        if (run.run_name.time_type != "real_time") return;
        if (run.run_type == Run::RT_Aggregate && run.aggregate_unit != benchmark::kTime) return;
        const double frames = (double)run.iterations;
        run.counters["ref_ratio"] = run.real_accumulated_time / frames / m_referenceSeconds;
        run.counters["thread_ratio"] = run.cpu_accumulated_time / frames / m_referenceSeconds;
    }

    std::unique_ptr<benchmark::BenchmarkReporter> m_inner;
    double m_referenceSeconds;
};

// The value of `--name=value` among the arguments ("true" for a bare
// `--name`), or `fallback`.
inline std::string flagValue(int argc, char** argv, const char* name, const char* fallback) {
    const size_t n = std::strlen(name);
    for (int i = 1; i < argc; i++) {
        if (std::strncmp(argv[i], name, n) != 0) continue;
        if (argv[i][n] == '=') return argv[i] + n + 1;
        if (argv[i][n] == '\0') return "true";
    }
    return fallback;
}

inline std::unique_ptr<benchmark::BenchmarkReporter> makeReporter(const std::string& format,
                                                                  bool tabular) {
    if (format == "json") return std::unique_ptr<benchmark::BenchmarkReporter>(new benchmark::JSONReporter);
    int options = benchmark::ConsoleReporter::OO_None;
    if (isatty(STDOUT_FILENO)) options |= benchmark::ConsoleReporter::OO_Color;
    if (tabular) options |= benchmark::ConsoleReporter::OO_Tabular;
    return std::unique_ptr<benchmark::BenchmarkReporter>(
        new benchmark::ConsoleReporter((benchmark::ConsoleReporter::OutputOptions)options));
}

// Google Benchmark's own run (Initialize included), reported with the
// ratios to `referenceSeconds`; honours --benchmark_format,
// --benchmark_out, --benchmark_out_format (console or json: the library
// deprecates its CSV) and --benchmark_counters_tabular.
// Returns 1 on an argument it does not know.
inline int runReportingRatios(int argc, char** argv, double referenceSeconds) {
    const std::string format = flagValue(argc, argv, "--benchmark_format", "console");
    const std::string out = flagValue(argc, argv, "--benchmark_out", "");
    const std::string outFormat = flagValue(argc, argv, "--benchmark_out_format", "json");
    const std::string tabular = flagValue(argc, argv, "--benchmark_counters_tabular", "false");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("reference_frame_ms", std::to_string(referenceSeconds * 1000));
    ReferenceRatioReporter display(makeReporter(format, tabular == "true" || tabular == "1"),
                                   referenceSeconds);
    ReferenceRatioReporter file(makeReporter(outFormat, false), referenceSeconds);
    benchmark::RunSpecifiedBenchmarks(&display, out.empty() ? nullptr : &file);
    benchmark::Shutdown();
    return 0;
}

}  // namespace reference_frame
