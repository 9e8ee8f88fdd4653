/*
 * Turns TSPLIB text into a Problem and measures, checks and prints tours over it. Reading a file
 * gathers its bytes in memory and passes them to the parser, which takes the header line by line,
 * then the coordinates word by word, and last shifts the indices to count from 0. The parser works
 * on views into the text and collects its results in locals. The tour functions index the
 * problem's nodes directly, so a tour must hold valid node numbers before it is measured or
 * written.
 */
#include "linkern/Tsplib.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace linkern {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Whitespace-separated words of a text, one at a time.
class Words {
public:
    explicit Words(std::string_view text) : m_text(text) {}
    // The word is a view into the text given to the constructor, so that text must outlive it. At
    // the end of the text, word keeps its old value.
    bool next(std::string_view& word) {
        while (m_at < m_text.size() && isSpace(m_text[m_at])) m_at++;
        if (m_at >= m_text.size()) return false;
        const size_t start = m_at;
        while (m_at < m_text.size() && !isSpace(m_text[m_at])) m_at++;
        word = m_text.substr(start, m_at - start);
        return true;
    }

private:
    std::string_view m_text;
    size_t m_at = 0;
};

bool parseLong(std::string_view s, long& out) {
    // std::from_chars takes a leading minus but not a plus, so a plus is dropped first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // The end pointer must reach the end of the word, so "12x" is refused; a number too large for
    // a long is refused through ec.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseDouble(std::string_view s, double& out) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // std::from_chars also accepts "inf" and "nan", hence the finite test.
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

bool fail(std::string& error, const std::string& why) {
    error = why;
    return false;
}

// A section keyword line: the word, optionally followed by a colon.
bool isKeywordLine(std::string_view line, std::string_view keyword) {
    // The rest of the line is checked too, so a longer word that merely begins with the keyword
    // does not match.
    if (line.substr(0, keyword.size()) != keyword) return false;
    std::string_view rest = trim(line.substr(keyword.size()));
    return rest.empty() || rest == ":";
}

}  // namespace

bool parseTsplib(const std::string& text, Problem& out, std::string& error) {
    if (text.find('\0') != std::string::npos) return fail(error, "the problem file holds a NUL byte");
    std::string name;
    long dimension = -1;
    bool euc2d = false, sawWeightType = false;
    size_t at = 0;
    bool inSection = false;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // A last line without a newline ends at the end of the text; at then becomes size + 1.
        if (end == std::string::npos) end = text.size();
        const std::string_view line = trim(std::string_view(text).substr(at, end - at));
        at = end + 1;
        if (line.empty()) continue;
        // Tested before the split at the colon, because this keyword may stand without one.
        if (isKeywordLine(line, "NODE_COORD_SECTION")) {
            inSection = true;
            break;
        }
        if (isKeywordLine(line, "EOF")) break;
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return fail(error, "unsupported line or section in the header: " +
                                   std::string(line.substr(0, 60)));
        const std::string_view key = trim(line.substr(0, colon));
        const std::string_view value = trim(line.substr(colon + 1));
        if (key == "NAME") {
            name = std::string(value.substr(0, 200));
        } else if (key == "TYPE") {
            if (value != "TSP") return fail(error, "the problem TYPE is not TSP");
        } else if (key == "DIMENSION") {
            long n = 0;
            // -1 stands for not given yet, so a DIMENSION of 0 also counts as given.
            if (dimension >= 0) return fail(error, "DIMENSION is given twice");
            if (!parseLong(value, n) || n < 0 || n > kMostNodes)
                return fail(error, "DIMENSION is not a node count from 0 to 1000000");
            dimension = n;
        } else if (key == "EDGE_WEIGHT_TYPE") {
            sawWeightType = true;
            euc2d = value == "EUC_2D";
        } else if (key.empty()) {
            return fail(error, "a header line without a key");
        }
    }
    if (!sawWeightType || !euc2d) return fail(error, "the EDGE_WEIGHT_TYPE is not EUC_2D");
    if (dimension < 0) return fail(error, "the DIMENSION line is missing");
    if (!inSection) return fail(error, "the NODE_COORD_SECTION is missing");

    struct Entry {
        long index;
        Point p;
    };
    std::vector<Entry> entries;
    // at can be one past the end here, and substr throws for such a start.
    at = std::min(at, text.size());
    // An entry needs about six characters, as in "1 2 3" and a newline, so the text left bounds
    // the reservation: with 60 bytes left, at most 11 entries are reserved even if DIMENSION says
    // 1000000.
    entries.reserve((size_t)std::min<long>(dimension, (long)(text.size() - at) / 6 + 1));
    Words words(std::string_view(text).substr(at));
    // Starts above every index accepted below, so the first entry replaces it.
    long lowest = dimension > 0 ? kMostNodes + 1 : 0;
    for (long i = 0; i < dimension; i++) {
        std::string_view a, b, c;
        if (!words.next(a) || !words.next(b) || !words.next(c))
            return fail(error, "the NODE_COORD_SECTION holds fewer entries than DIMENSION");
        Entry e{};
        if (!parseLong(a, e.index)) return fail(error, "a node index is not an integer");
        if (!parseDouble(b, e.p.x) || !parseDouble(c, e.p.y))
            return fail(error, "a node coordinate is not a finite number");
        if (std::fabs(e.p.x) > kMostCoordinate || std::fabs(e.p.y) > kMostCoordinate)
            return fail(error, "a node coordinate is larger than 100000000");
        // Wide enough for both numberings; the exact range is known only once the lowest index has
        // been found.
        if (e.index < 0 || e.index > dimension)
            return fail(error, "a node index lies outside the node numbers");
        lowest = std::min(lowest, e.index);
        entries.push_back(e);
    }
    std::string_view rest;
    // Reading stops at EOF, so text after it is ignored.
    if (words.next(rest) && rest != "EOF")
        return fail(error, "the NODE_COORD_SECTION holds more entries than DIMENSION");

    // Numbered from 0 or from 1: every number once.
    std::vector<Point> nodes((size_t)dimension);
    std::vector<char> seen((size_t)dimension, 0);
    for (const Entry& e : entries) {
        // With DIMENSION 3, indices 1 2 3 have lowest 1 and become 0 1 2, while 0 1 3 has lowest 0
        // and fails at 3. As there are exactly DIMENSION entries, all in range and none repeated,
        // every node gets filled.
        const long k = e.index - lowest;
        if (lowest > 1 || k < 0 || k >= dimension)
            return fail(error, "the node indices do not run from 0 (or 1) to DIMENSION");
        if (seen[(size_t)k]) return fail(error, "a node index is given twice");
        seen[(size_t)k] = 1;
        nodes[(size_t)k] = e.p;
    }
    // Nothing can be refused from here on, so out changes only for a good problem.
    out.name = name;
    out.nodes.swap(nodes);
    error.clear();
    return true;
}

bool readTsplibFile(const char* path, Problem& out, std::string& error) {
    FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) return fail(error, std::string("cannot open the problem file ") + (path ? path : ""));
    std::string text;
    char buf[65536];
    const size_t most = (size_t)256 << 20;
    size_t got = 0;
    bool tooBig = false, readError = false;
    while ((got = std::fread(buf, 1, sizeof buf, file)) > 0) {
        // Checked before appending, so the text held stays within the limit.
        if (text.size() + got > most) {
            tooBig = true;
            break;
        }
        text.append(buf, got);
    }
    // fread returns 0 both at the end and on an error; ferror tells them apart and must be asked
    // before the file is closed.
    readError = std::ferror(file) != 0;
    std::fclose(file);
    if (tooBig) return fail(error, "the problem file is larger than 256 MB");
    if (readError) return fail(error, "the problem file cannot be read");
    return parseTsplib(text, out, error);
}

int64_t euc2dDistance(const Point& a, const Point& b) {
    // The root is not negative, so adding 0.5 and truncating rounds to nearest: (0,0) to (2,2) is
    // 2.83, then 3.33, giving 3.
    return (int64_t)(std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)) + 0.5);
}

bool isPermutation(const std::vector<int>& tour, size_t nodeCount) {
    if (tour.size() != nodeCount) return false;
    std::vector<char> seen(nodeCount, 0);
    for (int v : tour) {
        // The range tests come first because they guard the index into seen. With the sizes equal,
        // no repeats means no node is missing.
        if (v < 0 || (size_t)v >= nodeCount || seen[(size_t)v]) return false;
        seen[(size_t)v] = 1;
    }
    return true;
}

int64_t tourLength(const Problem& problem, const std::vector<int>& tour) {
    int64_t total = 0;
    const size_t n = tour.size();
    // The modulo joins the last node to the first; an empty tour skips the loop, so there is no
    // division by zero.
    for (size_t i = 0; i < n; i++)
        total += euc2dDistance(problem.nodes[(size_t)tour[i]], problem.nodes[(size_t)tour[(i + 1) % n]]);
    return total;
}

bool writeEdgeListTour(FILE* file, const Problem& problem, const std::vector<int>& tour) {
    const size_t n = tour.size();
    std::fprintf(file, "%zu %zu\n", n, n);
    for (size_t i = 0; i < n; i++) {
        const int from = tour[i], to = tour[(i + 1) % n];
        std::fprintf(file, "%d %d %lld\n", from, to,
                     (long long)euc2dDistance(problem.nodes[(size_t)from], problem.nodes[(size_t)to]));
    }
    // Flushing brings out write errors still hidden by buffering, and ferror reports those from
    // earlier prints.
    return std::fflush(file) == 0 && !std::ferror(file);
}

}  // namespace linkern
