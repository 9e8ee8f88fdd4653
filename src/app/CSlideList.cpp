/*
 * Holds the tile files of a slide show and works out which one to show next. Loading filters the
 * paths, reads a type code for each file kept, prints the counts and draws a random order.
 * Stepping moves m_currentIndex round the list and, with shuffle on, maps it through
 * m_shuffleOrder to a place in m_paths. m_typeCodes runs parallel to m_paths, so the filtering has
 * to come before the codes are read. The automatic advance does not step the list itself: it
 * issues command 765 and sets the next deadline.
 */
#include "app/CSlideList.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "base/Clock.h"
#include "app/CommandDispatcher.h"
#include "base/FileHelpers.h"
#include "app/TessellationFile.h"
#include "platform/FolderListing.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tile/heesch_record.h"

namespace {

// The type codes counted when a folder is loaded, in the order printed.
const int kSlideTypeCodes[] = {4010, 4020, 4030, 4040, 4050, 4060, 4070, 4080, 4090, 4110, 4120,
                               3020, 3030, 3040, 3060, 3070, 3150, 3140, 3160, 3170, 3180, 5010,
                               5020, 5030, 5040, 5050, 6010, 6020, 6030, 6040, 6050, 6060, 6110};

// The version of the tile file, 0 when it cannot be opened or is none.
int fileVersion(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return 0;
    const int version = readTileHeader(f);
    std::fclose(f);
    return version;
}

// A file that cannot be opened gives 0, which readTypeCodes still stores, so that code i keeps
// belonging to path i.
int fileTypeCode(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return 0;
    const int code = peekTileType(f);
    std::fclose(f);
    return code;
}

}  // namespace

int randomInt(int a, int b) {
    static bool seeded = false;
    if (!seeded) {
        std::srand((unsigned)std::time(nullptr));
        seeded = true;
    }
    // An empty range answers a; with b = a - 1 the modulo below would otherwise divide by zero.
    if (b < a) return a;
    return a + std::rand() % (b - a + 1);
}

CSlideList& slideList() {
    static CSlideList list;
    return list;
}

// The paths are loaded even when the folder could not be read, so a failure replaces the old list
// instead of keeping it.
bool CSlideList::loadSlideFolder(const std::string& folder) {
    std::vector<std::string> paths;
    const bool ok = collectFolderTxtFiles(paths, folder);
    loadPaths(paths);
    return ok;
}

bool CSlideList::chooseSlideFolder() {
    std::vector<std::string> paths;
    if (!chooseFolderTxtFiles(paths)) return false;
    loadPaths(paths);
    return true;
}

void CSlideList::loadPaths(const std::vector<std::string>& paths) {
    m_paths = paths;
    dropUnreadableFiles();
    readTypeCodes();
    printTypeCounts();
    shuffleSlides();
    // Standing on the last slide makes the first nextSlide() wrap to position 0. An empty list
    // gets -1, which currentSlide() answers with "".
    m_currentIndex = getSlideCount() - 1;
}

void CSlideList::dropUnreadableFiles() {
    // Runs from the back, so an erase shifts just the entries already checked.
    for (int i = getSlideCount() - 1; i >= 0; i--) {
        const int version = fileVersion(m_paths[i]);
        if (version <= 0 || version > kNewestFileVersion) m_paths.erase(m_paths.begin() + i);
    }
}

void CSlideList::readTypeCodes() {
    m_typeCodes.clear();
    for (const std::string& path : m_paths) m_typeCodes.push_back(fileTypeCode(path));
}

// How many slides of each type the folder holds, one line a type on
// standard output: what a slide folder is made of, at a glance.
void CSlideList::printTypeCounts() const {
    for (int code : kSlideTypeCodes) {
        int count = 0;
        for (int c : m_typeCodes) count += c == code;
        char name[kHeeschTypeNameSize];
        getHeeschTypeName(code, name);
        std::printf("%d %s\n", count, name);
    }
    std::fflush(stdout);
}

// Fills the order by drawing places until a free one (-1) turns up. With n = 3 and draws 2, 2, 0,
// 1, slide 0 takes place 2, the second 2 is refused, slide 1 takes place 0 and slide 2 place 1:
// the show runs 1, 2, 0. Positions from kMaxShuffled on are left out and show their own slide.
void CSlideList::shuffleSlides() {
    const int n = getSlideCount() < kMaxShuffled ? getSlideCount() : kMaxShuffled;
    for (int i = 0; i < n; i++) m_shuffleOrder[i] = -1;
    for (int i = 0; i < n; i++) {
        int r;
        do {
            r = randomInt(0, n - 1);
        } while (m_shuffleOrder[r] != -1);
        m_shuffleOrder[r] = (int16_t)i;
    }
}

int CSlideList::shownPosition() const {
    if (m_bShuffle && m_currentIndex >= 0 && m_currentIndex < kMaxShuffled &&
        m_currentIndex < getSlideCount())
        return m_shuffleOrder[m_currentIndex];
    return m_currentIndex;
}

std::string CSlideList::step(int direction) {
    const int n = getSlideCount();
    if (n == 0) return std::string();
    // Every pass through the list gets a new random order.
    if (m_currentIndex == 0) shuffleSlides();
    // The second modulo mends the negative remainder of a step back: from index 0 of 5, -1 % 5 is
    // -1, plus 5 is 4.
    m_currentIndex = ((m_currentIndex + direction) % n + n) % n;
    const int shown = shownPosition();
    return shown >= 0 && shown < n ? m_paths[shown] : std::string();
}

std::string CSlideList::nextSlide() { return step(1); }
std::string CSlideList::previousSlide() { return step(-1); }

std::string CSlideList::currentSlide() const {
    if (m_currentIndex < 0 || m_currentIndex >= getSlideCount()) return std::string();
    return m_paths[m_currentIndex];
}

bool CSlideList::startAutoAdvance() {
    if (m_paths.empty()) return false;
    m_bAutoAdvance = true;
    // No wait before the first advance; the interval is set once a command has been issued.
    m_nextAdvanceTime = 0;
    return true;
}

bool CSlideList::isReadyToAdvance(CHeeschBase* tile, bool demoScriptRunning,
                                  bool demoScriptFinished) const {
    // A running script decides alone; the tile's growth and trace are not looked at.
    if (demoScriptRunning) return demoScriptFinished;
    if (!tile) return true;
    if (tile->m_bGrowing && tile->getGrowthFraction() <= 0.1f) return false;
    if (tile->m_bPencilTrace && tile->m_tracePhase != 0) return false;
    return true;
}

bool CSlideList::checkAutoAdvance(CHeeschBase* tile, bool demoScriptRunning,
                                  bool demoScriptFinished, bool force) {
    // force skips the other conditions, even when automatic advance is off.
    const bool due = force || (m_bAutoAdvance && hasClockPassed(m_nextAdvanceTime) &&
                               isReadyToAdvance(tile, demoScriptRunning, demoScriptFinished));
    if (!due) return false;
    processCommand(765, nullptr);
    // Set after the command returns, so the time it took does not shorten the interval; a forced
    // advance restarts the interval too.
    m_nextAdvanceTime = deadlineIn(kAdvanceMs);
    return true;
}

std::string CSlideList::formatCounter() const {
    int p = m_currentIndex;
    if (m_bShuffle && p >= 0 && p < kMaxShuffled && p < getSlideCount()) p = m_shuffleOrder[p];
    char text[32];
    // Index 4 of 12 without shuffle prints "  5/12"; a freshly loaded empty list, at index -1,
    // prints "  0/0".
    std::snprintf(text, sizeof text, "%3d/%d", p + 1, getSlideCount());
    return text;
}

bool CSlideList::writeSlideList(const char* path) const {
    const std::string why = writeFileReplacing(path, [this](FILE* f) {
        for (int i = 0; i < getSlideCount(); i++) {
            // A file whose type could not be read is named by its code.
            char name[kHeeschTypeNameSize] = "unknown";
            if (m_typeCodes[i] != 0 && findHeeschTypeInfo(m_typeCodes[i]))
                getHeeschTypeName(m_typeCodes[i], name);
            const std::string& p = m_paths[i];
            // Accepts both separators; a path without either is written whole.
            const size_t slash = p.find_last_of("/\\");
            const std::string file = slash == std::string::npos ? p : p.substr(slash + 1);
            if (std::fprintf(f, "%s\t\t %s\n", name, file.c_str()) < 0) return false;
        }
        return true;
    });
    if (!why.empty()) std::printf("slide list not written: %s\n", why.c_str());
    return why.empty();
}
