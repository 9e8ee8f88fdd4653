// What the two screens that show a tile's morph paths over their
// tessellation (the animation screen and the morph editor) keep and do
// alike: the paths with the segments they lie on, full window, and the
// opening of a press, where a press in full window only leaves it and a
// press on a path's handle in the content takes the path before anything
// else may.  The screen owns the paths.
#pragma once

#include <initializer_list>

#include "screens/CMuseumScreens.h"
#include "screens/MorphPathBuilder.h"

class CMorphPathScreen : public CMuseumScreens {
public:
    explicit CMorphPathScreen(CMuseumScreenManager* manager) : CMuseumScreens(manager) {}
    ~CMorphPathScreen() override;

    // The morph paths (once per tile); none, with a message, when the tile
    // has more moving points than the paths take.
    void buildMorphPaths();

    CToolStack* getMorphPaths() const { return m_morphPaths; }
    int getNumMorphSegments() const { return m_numMorphSegments; }
    const MorphSegment& getMorphSegment(int k) const { return m_morphSegments[k]; }
    bool isFullWindow() const { return m_bFullWindow; }
    bool isDraggingPath() const { return m_bDraggingPath; }
    bool isSederbergMorph() const { return m_bSederbergMorph; }
    // The key copy alone instead of the tessellation ('~'); the pencil
    // trace then grows on the partner edges too, which no copy shows.
    bool isSingleTile() const { return m_bAltMode; }
    void toggleSingleTile() { m_bShowOneTile = m_bAltMode = !m_bAltMode; }

    // Starts the tile's morph with the screen's algorithm, or stops it and
    // brings the source shape back.
    void toggleMorph();

protected:
    // Where a press that the opening left to the screen fell.
    struct ContentPress {
        float tile[2];  // in tile coordinates
        bool inContent;
        bool shift;
    };
    // The opening of a press: pan and path drags end; in full window the
    // press leaves it (answer 0); in the content a press on the handle of
    // one of `paths` (nulls skipped, in order) starts the path's drag
    // (answer 1); then the common screen's widgets and panes may take it (a
    // Shift press in the content is not its pan here; answer 1); a press
    // outside the content ends there (answer 0).  True when the press ended
    // with `answer`; false with `press` filled for the screen's own steps.
    bool beginPathPress(float x, float y, int modifiers, std::initializer_list<CToolStack*> paths,
                        ContentPress& press, int& answer);
    // The view's pan starts at the press (x, y).
    void startPan(float x, float y);
    // Deletes the paths and forgets their segments.
    void dropMorphPaths();
    // What must stop before the tile's morph starts.
    virtual void beforeMorphStarts() {}
    // A running morph started again, so that it takes changed options.
    void restartMorph(CHeeschBase* tile);
    // The morph keys both screens answer: '0' to '6' an edge's morph flag
    // while the tile morphs, 'W' the morph, '9' the algorithm, '?' its
    // drawing, 'e' the target; false for other keys.
    bool morphOptionKey(int key, CHeeschBase* tile);

    CToolStack* m_morphPaths = nullptr;
    MorphSegment m_morphSegments[morph_paths::kMaxMorphSegments] = {};
    int m_numMorphSegments = 0;
    bool m_bFullWindow = false;
    bool m_bDraggingPath = false;
    bool m_bSederbergMorph = false;
    bool m_bAltMode = false;
    // The compiled tile drawing is made again before the next frame.
    bool m_bTileListDirty = true;
};
