// The "File" menu of the two screens drawn outside the screen manager, the
// type explorer and the free design screen, in the manner of the
// full-window screens' menu bar: a press on its title bar opens it, the
// pointer moves over the entries with the button held, and the release on
// an entry runs that entry's command (a release anywhere else only closes
// the menu).  The explorer also opens it under the pointer with the right
// button, and the right button's release chooses in the same way.
//
// World coordinates, y growing downward; lengths in units of
// view_cm_scale at the time of `place`.
#pragma once

#include <memory>

#include "ui/CMenuGrid.h"

struct FileMenuEntry {
    const char* label;
    int command;
};

// The File menu's entries, in order: those of the right-button menu, those
// of the free design screen, where three laser-cutter entries come before
// "Exit", and those of the explorer, whose shown tile is no design yet:
// it opens a design and exports the tile it shows, and saves nothing.
constexpr int kFileMenuEntryCount = 5;
constexpr int kDesignFileMenuEntryCount = 8;
constexpr int kExplorerFileMenuEntryCount = 3;
extern const FileMenuEntry kFileMenuEntries[kFileMenuEntryCount];
extern const FileMenuEntry kDesignFileMenuEntries[kDesignFileMenuEntryCount];
extern const FileMenuEntry kExplorerFileMenuEntries[kExplorerFileMenuEntryCount];

class CFileMenu {
public:
    // The entries are copied; at most CMenuGrid::kMaxItems are kept.
    CFileMenu(const FileMenuEntry* entries, int count);
    // Where a chosen entry's command goes: the dispatcher unless a screen
    // runs some entries itself (the sink then gets every chosen command).
    void setCommandSink(void (*sink)(int command, void* context), void* context);
    ~CFileMenu();
    CFileMenu(const CFileMenu&) = delete;
    CFileMenu& operator=(const CFileMenu&) = delete;

    // The title bar's top-left corner and width; the entries open below
    // it, from its left edge, or with `leftwards` (a title at the window's
    // right side) ending at its right edge.
    void place(float x, float y, float titleWidth, bool leftwards = false);
    // The title bar, and the entries while the menu is open.
    void draw();

    // A press of the left button: opens the menu when it is on the title
    // bar (true), otherwise nothing (false).
    bool pressTitle(float x, float y);
    // Opens the menu with its first entry's top-left corner just right of
    // and below the point (the title bar then stands above it): a release
    // where the button was pressed chooses nothing.
    void openAt(float x, float y);
    bool isOpen() const { return m_grid->isOpen(); }
    // While the menu is open it takes the motion (true), hovering the entry
    // under the pointer.
    bool drag(float x, float y);
    // While the menu is open it takes the release (true): it closes, back
    // at its title bar, and runs the command of the entry under the
    // pointer, if any.
    bool release(float x, float y);

    const CMenuGrid& grid() const { return *m_grid; }
    // The title bar, and the place of entry i (left, top, right, bottom).
    void titleRect(float rect[4]) const { m_grid->getTitleBarRect(rect); }
    void entryRect(int i, float rect[4]) const;

private:
    std::unique_ptr<CMenuGrid> m_grid;
    float m_titleX = 0, m_titleY = 0;
    bool m_bLeftwards = false;
    void (*m_sink)(int, void*) = nullptr;
    void* m_sinkContext = nullptr;
    void placeCells(float cellsX, float cellsY, float titleX);
};
