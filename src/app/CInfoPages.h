// The info pages: an overlay over the whole window showing numbered pages
// of a help or credits text.  Each page is a drawing stored as a tool file
// in a folder of the data folder: "screen00.txt" is the frame drawn under
// every page, page p is "screen" + (p + 1) in two digits + ".txt".  Command
// 650 shows and hides the overlay, the arrow keys turn its pages, a click
// closes it.
#pragma once

#include <set>
#include <string>

class CDrawTool;

class CInfoPages {
public:
    static const int kFolderSize = 256;
    static const int kMaxFolderName = 56;

    // Page 0 of `pageCount` pages in "game_info", nothing loaded.
    explicit CInfoPages(int pageCount);
    ~CInfoPages();
    CInfoPages(const CInfoPages&) = delete;
    CInfoPages& operator=(const CInfoPages&) = delete;

    // Folder = data folder + name (at most 56 characters of it) + '/'; the
    // drawings are dropped (the page number stays).  A folder path that
    // does not fit leaves the folder empty, and nothing loads.
    void setInfoFolder(const char* name, int pageCount);
    // Drop the page drawing and turn to the next or previous page, round
    // the page count (one page reloads page 0).
    void nextInfoPage();
    void previousInfoPage();
    // Loads what is missing and draws the frame, the page and the page
    // number, each centred in the rectangle.  A missing or damaged file
    // draws nothing, is looked for again at the next draw, and is reported
    // once on standard output.
    void drawInfoPages(float left, float top, float right, float bottom);

    int page() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    const char* folder() const { return m_folder; }
    CDrawTool* pageDrawing() const { return m_pageDrawing; }
    CDrawTool* frameDrawing() const { return m_frameDrawing; }
    // The file name of page p ("screen01.txt" for page 0).
    static void pageFileName(int page, char out[16]);
    // Loads the drawings that are missing (drawInfoPages does this first).
    void loadDrawings();

private:
    void dropDrawings();
    CDrawTool* load(const char* file, bool& reported);

    int m_page = 0;
    int m_pageCount = 1;
    CDrawTool* m_pageDrawing = nullptr;
    CDrawTool* m_frameDrawing = nullptr;
    char m_folder[kFolderSize];
    bool m_pageReported = false;
    bool m_frameReported = false;
    // Files of this page and folder that the reader refused.
    std::set<std::string> m_damaged;
};

// ---- the shell's overlay -------------------------------------------------------

// The overlay's pages while it is shown, else null (info_pages_shown, in
// app/AppMain.h, says whether it is shown).
extern CInfoPages* info_pages;
// Command 650: shows the overlay (choosing its pages) or hides it and
// drops the pages.
void toggleInfoPages();
// Makes the pages when there are none and, in the full-window screens,
// gives them "credit_info" while the main menu is current and "game_info"
// otherwise; the start view (screen mode 2) gets "credit_info".
void chooseInfoPages();
// The overlay's part of the shell's events: draw over everything, the
// arrow keys, and a left press that closes it.  Each answers whether the
// overlay took the event.
void drawInfoPagesOverlay(float left, float top, float right, float bottom);
bool infoPagesArrowKey(bool next);
bool infoPagesLeftPress();
// The release of the press that closed the overlay (taken once).
bool infoPagesLeftRelease();
