// A slide show's list: the tile files of one folder with their tile type
// codes, the current position, an optional random order over the first 500
// positions, and an automatic advance that issues the next-slide command
// (765) every 3000 ms once the slide shown is ready.
//
// The program keeps one global list (slideList()) for the slide commands;
// the main menu keeps its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CHeeschBase;

class CSlideList {
public:
    static constexpr int kMaxShuffled = 500;
    static constexpr unsigned int kAdvanceMs = 3000;

    CSlideList() = default;

    // The folder's "*.txt" files, then the load below.  False when the
    // folder cannot be read (the list is then empty).
    bool loadSlideFolder(const std::string& folder);
    // Asks for a folder; false when cancelled (the list stays as it was).
    bool chooseSlideFolder();
    // Takes `paths` as the list: drops the files that are not tile files
    // this program reads, reads their type codes, prints the per-type
    // counts, draws a random order and stands before position 0.
    void loadPaths(const std::vector<std::string>& paths);

    // Steps and answers the path to show; "" on an empty list.
    std::string nextSlide();
    std::string previousSlide();
    // The path at the current index itself (not through the random order).
    std::string currentSlide() const;

    bool startAutoAdvance();
    void stopAutoAdvance() { m_bAutoAdvance = false; }
    bool isAutoAdvancing() const { return m_bAutoAdvance; }
    // Issues 765 when due: forced, or advancing, the clock at the next
    // advance time and the slide ready (a running demonstration script has
    // finished; else the tile is not in the first tenth of its growth nor
    // inside a pencil trace).  Answers whether it issued the command.
    bool checkAutoAdvance(CHeeschBase* tile, bool demoScriptRunning, bool demoScriptFinished,
                          bool force);
    bool isReadyToAdvance(CHeeschBase* tile, bool demoScriptRunning, bool demoScriptFinished) const;
    unsigned int getNextAdvanceTime() const { return m_nextAdvanceTime; }

    void shuffleSlides();
    // "%3d/%d": the shown position + 1 and the count.
    std::string formatCounter() const;
    // "slideList.txt" in the working folder (or `path`): per slide its type
    // name, "\t\t " and its file name.  False when it cannot be written.
    bool writeSlideList(const char* path = "slideList.txt") const;

    int getSlideCount() const { return (int)m_paths.size(); }
    bool getShuffle() const { return m_bShuffle; }
    void setShuffle(bool on) { m_bShuffle = on; }
    int getCurrentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int i) { m_currentIndex = i >= 0 && i < getSlideCount() ? i : 0; }
    const std::vector<int>& getTypeCodes() const { return m_typeCodes; }
    const std::vector<std::string>& getPaths() const { return m_paths; }
    int shuffledPosition(int i) const { return i >= 0 && i < kMaxShuffled ? m_shuffleOrder[i] : -1; }

private:
    void dropUnreadableFiles();
    void readTypeCodes();
    void printTypeCounts() const;
    // The position shown for the current index.
    int shownPosition() const;
    std::string step(int direction);

    std::vector<int> m_typeCodes;
    std::vector<std::string> m_paths;
    int16_t m_shuffleOrder[kMaxShuffled] = {};
    int m_currentIndex = 0;
    bool m_bAutoAdvance = false;
    unsigned int m_nextAdvanceTime = 0;
    bool m_bShuffle = false;
};

// a + rand() % (b - a + 1); seeds the generator from the time on its first
// call.
int randomInt(int a, int b);

// The program's slide list (the slide commands and the main-menu folder
// loaded at the first idle call).
CSlideList& slideList();
