// ScreenStepsRecorded: while one lives, the steps the editing code records
// (the tile's edit tasks, a duplicated paint tool) go to the full-window
// screens' design's undo order instead of the free design screen's, whose
// order (and so whose unsaved mark) stays as it was.  Nested scopes restore
// one another.
#pragma once

class CMuseumScreenManager;
class CUndoOrder;

class ScreenStepsRecorded {
public:
    explicit ScreenStepsRecorded(CMuseumScreenManager& manager);
    ~ScreenStepsRecorded();
    ScreenStepsRecorded(const ScreenStepsRecorded&) = delete;
    ScreenStepsRecorded& operator=(const ScreenStepsRecorded&) = delete;

private:
    CUndoOrder* const m_previous;
};
