/*
 * Writes the laser screen's settings as commented text lines, reads them back with checks, and
 * passes pancake records to and from their tool through text in memory. Reader takes one line at a
 * time, parses its leading numbers and turns a failure into a message with a line number. The
 * attribute table and the tool stack read the same stream themselves, so the reads must follow the
 * order of the writes exactly. The file's numbers are printed and parsed under a scoped C locale,
 * since a decimal comma would break the format.
 */
#include "screens/LaserParameters.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/FileHelpers.h"
#include "draw/CIsometryTool.h"
#include "base/CScopedCLocale.h"
#include "tools/CToolStack.h"

namespace {

constexpr char kMagic[] = "Laser Box Parameters";

bool finite(float v) { return std::isfinite(v); }

// One line into buf (without its end); false at the end of the file or for
// a line longer than the buffer.
bool readLine(FILE* file, char* buf, int size) {
    if (!std::fgets(buf, size, file)) return false;
    const size_t n = std::strlen(buf);
    if (n > 0 && buf[n - 1] == '\n') {
        buf[n - 1] = 0;
        // Takes CR LF line ends too; a CR left in place would fail the exact comparison of the
        // first line.
        if (n > 1 && buf[n - 2] == '\r') buf[n - 2] = 0;
        return true;
    }
    // No line end: the last line of the file, or a line too long.
    return std::feof(file) != 0;
}

// The end of a record's last line: blanks, a "//" comment, the line end.
// Some tool records read their last line whole, so a line that already
// begins anew is left to the next read.
void finishRecordLine(FILE* file) {
    int c = std::fgetc(file);
    while (c == ' ' || c == '\t') c = std::fgetc(file);
    if (c == '\r') c = std::fgetc(file);
    if (c == '\n' || c == EOF) return;
    if (c == '/') {
        while (c != '\n' && c != EOF) c = std::fgetc(file);
        return;
    }
    // One character of pushback is guaranteed and is enough here: the next read gets its line from
    // the first character that is not blank.
    std::ungetc(c, file);
}

// Reads the lines made of plain numbers. Each method returns false after storing the reason in
// error, so a caller can return false at once.
struct Reader {
    FILE* file;
    std::string& error;
    char line[512];
    int lineNumber = 0;

    bool fail(const char* what) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s (line %d).", what, lineNumber);
        error = buf;
        return false;
    }
    bool next(const char* what) {
        ++lineNumber;
        if (!readLine(file, line, sizeof line)) return fail(what);
        return true;
    }
    bool ints(const char* what, int count, int* a, int* b = nullptr) {
        if (!next(what)) return false;
        // sscanf stops at the first character that cannot belong to the number, so the comment
        // needs no removal: "1//m_bFlipOverY" gives 1. count must be 1 or 2, and 2 needs b.
        const int n = count == 1 ? std::sscanf(line, "%d", a) : std::sscanf(line, "%d %d", a, b);
        return n == count || fail(what);
    }
    bool floats(const char* what, int count, float* a, float* b = nullptr) {
        if (!next(what)) return false;
        const int n = count == 1 ? std::sscanf(line, "%f", a) : std::sscanf(line, "%f %f", a, b);
        // sscanf takes "nan" and "inf" as numbers. They are refused here because a lower limit
        // alone, such as the one on the zoom, would let infinity pass.
        if (n != count || !finite(*a) || (count == 2 && !finite(*b))) return fail(what);
        return true;
    }
};

}  // namespace

namespace {

// The four lines of a pancake record, as the file holds them.
bool writePancakeRecord(FILE* f, const LaserPancakeRecord& r) {
    // The text serves two readers: the tool's loadRotateSpecial, by way of applyPancakeRecord, and
    // readLaserParameters, which uses just the leading numbers of each line.
    return std::fprintf(f, "%9.6f %9.6f //m_pt[0] rotate special\n", r.pt0[0], r.pt0[1]) > 0 &&
           std::fprintf(f, "%9.6f %9.6f //m_pt[1] \n", r.pt1[0], r.pt1[1]) > 0 &&
           std::fprintf(f, "%9.6f %9.6f //startCenterPt \n", r.startCentre[0], r.startCentre[1]) > 0 &&
           std::fprintf(f, "%d//m_bFlipOverY \n", r.flipOverY ? 1 : 0) > 0;
}

// Owns the buffer that open_memstream allocates, which must be released with free. text and size
// are valid once the stream is flushed or closed. Declared before the stream is opened, the object
// outlives it on early returns too.
struct MemoryText {
    char* text = nullptr;
    size_t size = 0;
    ~MemoryText() { std::free(text); }
};

}  // namespace

// Lets the tool write its record into memory and parses that text. The result therefore depends on
// the tool's comments: the literals in the format must match them for all seven numbers to be
// found.
bool pancakeRecordOf(const CIsometryToolRotateSpecial& tool, LaserPancakeRecord& out) {
    MemoryText m;
    FILE* f = open_memstream(&m.text, &m.size);
    if (!f) return false;
    const bool written = tool.saveRotateSpecial(f);
    // fclose stands first in the test so that the stream is closed even when the tool failed, and
    // the text is complete before it is parsed.
    if (std::fclose(f) != 0 || !written || !m.text) return false;
    CScopedCLocale cLocale;
    LaserPancakeRecord r;
    int flip = 0;
    const int n = std::sscanf(m.text, "%f %f //m_pt[0] rotate special\n%f %f //m_pt[1] \n%f %f //startCenterPt \n%d",
                              &r.pt0[0], &r.pt0[1], &r.pt1[0], &r.pt1[1], &r.startCentre[0], &r.startCentre[1], &flip);
    if (n != 7) return false;
    r.flipOverY = flip != 0;
    out = r;
    return true;
}

bool applyPancakeRecord(const LaserPancakeRecord& record, CIsometryToolRotateSpecial& tool) {
    MemoryText m;
    FILE* f = open_memstream(&m.text, &m.size);
    if (!f) return false;
    CScopedCLocale cLocale;
    const bool written = writePancakeRecord(f, record);
    if (std::fclose(f) != 0 || !written || !m.text) return false;
    // This stream reads straight from m's buffer, so it must be closed before m goes out of scope.
    FILE* in = fmemopen(m.text, m.size, "r");
    if (!in) return false;
    const bool ok = tool.loadRotateSpecial(in);
    std::fclose(in);
    return ok;
}

// The reader finds values by position, not by comment text, so a line added here needs a new
// version number and a matching read at the same place. The first failed write clears ok and stops
// the later ones.
bool writeLaserParameters(FILE* f, const LaserParameters& p) {
    CScopedCLocale cLocale;
    bool ok = std::fprintf(f, "%s\n%d //file version num\n", kMagic, LaserParameters::kVersion) > 0;
    ok = ok && std::fprintf(f, "%d //whole tiles\n", p.wholeTiles ? 1 : 0) > 0;
    ok = ok && std::fprintf(f, "%.4f //zoom scale\n", p.zoom) > 0;
    ok = ok && std::fprintf(f, "%.6f //tile area (material) \n", p.tileArea) > 0;
    ok = ok && std::fprintf(f, "%.4f %.4f//origin shift\n", p.shift[0], p.shift[1]) > 0;
    ok = ok && std::fprintf(f, "%d %d //width and height\n", p.windowWidth, p.windowHeight) > 0;
    ok = ok && std::fprintf(f, "%.4f %.4f//material dim\n", p.materialWidth, p.materialHeight) > 0;
    ok = ok && std::fprintf(f, "%f //degrees\n", p.degrees) > 0;
    ok = ok && std::fprintf(f, "%d //flip vert\n", p.flip ? 1 : 0) > 0;
    ok = ok && std::fprintf(f, "%d //box side\n", p.boxSide) > 0;
    if (p.hasTable) {
        ok = ok && std::fprintf(f, "1 //has attribute table\n") > 0;
        if (ok) p.table.writeAttributeTable(f);
    } else {
        ok = ok && std::fprintf(f, "0 //no attribute table\n") > 0;
    }
    // Both conditions are needed: a 1 with no stack after it would make the reader take the
    // following lines for tools. A borderFlag of -1 is written as 0.
    if (p.borderFlag == 1 && p.borderTools) {
        ok = ok && std::fprintf(f, "1 //border tool stack\n") > 0;
        ok = ok && p.borderTools->writeToolStack(f);
    } else {
        ok = ok && std::fprintf(f, "0 //no border tool stack\n") > 0;
    }
    // The count line is written even without pancakes, because the reader expects it from version
    // 4 on. numPancakes must not exceed kMaxPancakes, as it bounds the array index below.
    const int n = p.hasPancakes ? p.numPancakes : 0;
    ok = ok && std::fprintf(f, "%d //number of isom tools for pancake bot\n", n) > 0;
    for (int i = 0; ok && i < n; i++) ok = writePancakeRecord(f, p.pancakes[i]);
    // ferror also covers the attribute table, whose write gives ok no result.
    return ok && !std::ferror(f);
}

bool readLaserParameters(FILE* file, LaserParameters& out, std::string& error, int maxW, int maxH) {
    CScopedCLocale cLocale;
    Reader r{file, error, {}};
    // Starts with the defaults, which remain for fields the file's version lacks: a version 1 file
    // leaves borderFlag at -1 and hasTileArea false.
    LaserParameters p;
    if (!r.next("The file is empty")) return false;
    // The line end is already removed, so the first line must equal the magic text exactly, with
    // no comment after it.
    if (std::strcmp(r.line, kMagic) != 0) return r.fail("Not a Laser Box Parameters file");
    int v = 0;
    if (!r.ints("The version is missing", 1, &v)) return false;
    if (v < 1 || v > LaserParameters::kVersion) return r.fail("Unknown file version");
    p.version = v;
    int flag = 0;
    if (!r.ints("The whole tiles flag is missing", 1, &flag)) return false;
    if (flag != 0 && flag != 1) return r.fail("The whole tiles flag is not 0 or 1");
    p.wholeTiles = flag == 1;
    if (!r.floats("The zoom is missing or not a number", 1, &p.zoom)) return false;
    // The zoom and the area are written with four and six decimals: the
    // smallest values those keep are the smallest taken.
    if (!(p.zoom >= 0.0001f)) return r.fail("The zoom is not positive");
    // The area stands between zoom and shift, so older files go straight on to the shift. It is a
    // double, which Reader::floats cannot fill, hence its own sscanf.
    if (v >= 5) {
        if (!r.next("The tile area is missing")) return false;
        if (std::sscanf(r.line, "%lf", &p.tileArea) != 1 || !std::isfinite(p.tileArea) || !(p.tileArea >= 0.000001))
            return r.fail("The tile area is not a positive number");
        p.hasTileArea = true;
    }
    if (!r.floats("The shift is missing or not a number", 2, &p.shift[0], &p.shift[1])) return false;
    if (v >= 2) {
        if (!r.ints("The window size is missing", 2, &p.windowWidth, &p.windowHeight)) return false;
        if (p.windowWidth < 1 || p.windowHeight < 1 || p.windowWidth > maxW || p.windowHeight > maxH)
            return r.fail("The window size does not fit the screen");
        p.hasWindowSize = true;
    }
    if (!r.floats("The material size is missing or not a number", 2, &p.materialWidth, &p.materialHeight))
        return false;
    // The same floor as kMinMaterialSide in LaserLayoutMath.h, written out again here; the two
    // must change together.
    if (!(p.materialWidth >= 0.25f) || !(p.materialHeight >= 0.25f))
        return r.fail("The material is smaller than 0.25");
    if (!r.floats("The rotation is missing or not a number", 1, &p.degrees)) return false;
    if (!r.ints("The flip flag is missing", 1, &flag)) return false;
    if (flag != 0 && flag != 1) return r.fail("The flip flag is not 0 or 1");
    p.flip = flag == 1;
    if (!r.ints("The box side is missing", 1, &p.boxSide)) return false;
    if (p.boxSide < -1 || p.boxSide > 5) return r.fail("The box side is not -1 to 5");
    if (!r.ints("The attribute table line is missing", 1, &flag)) return false;
    if (flag != 0 && flag != 1) return r.fail("The attribute table line is not 0 or 1");
    if (flag == 1) {
        if (!p.table.readAttributeTable(file, 23)) return r.fail(p.table.lastReadError());
        skipLine(file);
        // The table is read without next(), so the line count is moved on by hand.
        r.lineNumber += kAttributeBlocks;
        p.hasTable = true;
    }
    if (v >= 3) {
        if (!r.ints("The border tool line is missing", 1, &p.borderFlag)) return false;
        if (p.borderFlag != 0 && p.borderFlag != 1) return r.fail("The border tool line is not 0 or 1");
        if (p.borderFlag == 1) {
            p.borderTools = std::make_shared<CToolStack>();
            if (!p.borderTools->readToolStack(file, 26)) return r.fail(p.borderTools->lastReadError());
            // Without this, a tail left on the last tool's line would be read as the pancake
            // count.
            finishRecordLine(file);
        }
    }
    if (v >= 4) {
        if (!r.ints("The pancake count is missing", 1, &p.numPancakes)) return false;
        // Must come before the loop, since the count bounds the index into the fixed pancakes
        // array.
        if (p.numPancakes < 0 || p.numPancakes > LaserParameters::kMaxPancakes)
            return r.fail("The pancake count is not 0 to 6");
        p.hasPancakes = true;
        for (int i = 0; i < p.numPancakes; i++) {
            LaserPancakeRecord& rec = p.pancakes[i];
            if (!r.floats("A pancake point is missing or not a number", 2, &rec.pt0[0], &rec.pt0[1]) ||
                !r.floats("A pancake point is missing or not a number", 2, &rec.pt1[0], &rec.pt1[1]) ||
                !r.floats("A pancake centre is missing or not a number", 2, &rec.startCentre[0],
                          &rec.startCentre[1]) ||
                !r.ints("A pancake flip flag is missing", 1, &flag))
                return false;
            if (flag != 0 && flag != 1) return r.fail("A pancake flip flag is not 0 or 1");
            rec.flipOverY = flag == 1;
        }
    }
    out = p;
    return true;
}
