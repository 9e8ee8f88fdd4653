/*
 * Plays fixed lists of command ids, moving past each one only when its effect has run out. A
 * script copies its list on loading, then every step tests the command issued last and sends out
 * following ones until one has to be waited for. The shell keeps a single script in `demo_script`,
 * stepped on the shared tile, tool stack and undo stack; a finished one is stopped and started
 * afresh unless a slide show is advancing.
 */
#include "app/CDemoScript.h"

#include <cstdlib>

#include "app/CSlideList.h"
#include "app/CUndoStack.h"
#include "base/Clock.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreenState.h"
#include "export/CLaserCutAnimation.h"
#include "platform/HeapTrim.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"

CDemoScript* demo_script = nullptr;

namespace {

unsigned long demo_scripts_started = 0;
long kept_at_script_start_kb = -1;

// `count` stands beside the ids and decides how many are copied, so it must change with the list;
// the slots after it are zero.
struct ScriptList {
    int count;
    int commands[CDemoScript::kMaxCommands];
};

// 714 in script 4 is replaced by 713 half of the time (see loadDemoScript).
const ScriptList kScripts[9] = {
    {6, {456, 433, 523, 522, 515, 6790}},
    {14, {456, 522, 448, 714, 707, 437, 433, 513, 510, 705, 6790, 518, 439, 516}},
    {11, {456, 448, 707, 436, 713, 433, 513, 510, 6791, 705, 6790}},
    {5, {456, 448, 433, 706, 513}},
    {16, {456, 439, 441, 437, 522, 447, 707, 515, 448, 517, 714, 705, 6789, 518, 439, 516}},
    {21, {456, 706, 447, 438, 521, 433, 519, 707, 436, 441, 515, 440, 437, 439, 515, 441, 448, 517,
          713, 705, 6789}},
    {24, {456, 447, 438, 436, 433, 706, 521, 519, 515, 442, 509, 443, 439, 440, 437, 515, 441, 448,
          517, 522, 437, 6789, 518, 516}},
    {13, {456, 706, 448, 522, 434, 439, 441, 437, 515, 517, 6789, 518, 516}},
    {2, {453, 6789}},
};
const int kRandomGrowthSlot = 10;  // in script 4

// These ids never hold the script up: the next command goes out in the same step.
bool isDoneAtOnce(int id) {
    switch (id) {
        case 433: case 434: case 447: case 448: case 456: case 457: case 510: case 521:
        case 522: case 703: case 706: case 707: case 713: case 714:
            return true;
        default:
            return id >= 436 && id <= 443;
    }
}

}  // namespace

CDemoScript::CDemoScript(int number) : m_commands{} { loadDemoScript(number); }

void CDemoScript::loadDemoScript(int number) {
    m_scriptNumber = number;
    int list = number;
    // Only the list is picked at random; `m_scriptNumber` stays 9. Lists 0 and 8 are never picked
    // this way.
    if (number == 9) list = randomInRange(1, 7);
    m_commandCount = 0;
    if (list >= 0 && list < 9) {
        m_commandCount = kScripts[list].count;
        for (int i = 0; i < m_commandCount; i++) m_commands[i] = kScripts[list].commands[i];
        if (list == 4) m_commands[kRandomGrowthSlot] = std::rand() % 2 == 0 ? 714 : 713;
    }
    // -1 means nothing issued yet, so the first step has no earlier command to test. The index
    // ends equal to the count, which is what isFinished() looks for.
    m_currentIndex = -1;
}

void CDemoScript::issue(int id) {
    switch (id) {
        // A wait only sets the deadline that isScriptCommandDone() tests later; it reaches neither
        // the sink nor processCommand.
        case kWaitLong: m_waitDeadline = deadlineAfter(3000); return;
        case kWaitMedium: m_waitDeadline = deadlineAfter(2000); return;
        case kWaitShort: m_waitDeadline = deadlineAfter(1000); return;
        default: break;
    }
    if (m_sink)
        m_sink(id);
    else
        processCommand(id, nullptr);
}

// Not a pure test: a true answer may also stop the replay or trace it waited for. The last
// command's is left running, as no further command follows it.
bool CDemoScript::isScriptCommandDone(int id, bool isLast, CHeeschBase* tile, CToolStack& tools,
                                      CUndoStack& undoStack) {
    if (isDoneAtOnce(id)) return true;
    switch (id) {
        case kWaitLong:
        case kWaitMedium:
        case kWaitShort:
            return hasClockPassed(m_waitDeadline);
        case 513:
            return undoStack.isReplayAtTop();
        case 517:
        case 518:
            if (!tools.isReplayDone()) return false;
            if (!isLast) tools.stopToolReplay();
            return true;
        default:
            break;
    }
    // The rest wait on the tile; without one there is nothing to wait for.
    if (!tile) return true;
    switch (id) {
        case 453:
            // Without a laser animation this stays false, so the script waits until there is one
            // and it has finished.
            return tile->m_laserAnimation && tile->m_laserAnimation->isFinished();
        case 507:
            return !tile->isEditStackAnimating() && tile->getEditUndoCount() == 0;
        case 509:
            return !tile->isFading();
        case 515:
        case 516:
            if (!tile->isPencilTraceFinished()) return false;
            if (!isLast && tile->m_bPencilTrace) tile->stopPencilTrace();
            return true;
        case 519:
        case 523:
            if (!tile->isReplayAtSavedTop()) return false;
            if (!isLast) tile->stopEditReplay();
            return true;
        case 705:
            // Growth holds the script only while it runs in play-once mode; otherwise the next
            // command follows at once.
            return !(tile->m_bGrowing && tile->m_bGrowthPlayOnce);
        default:
            return false;  // the script stays at a command it cannot follow
    }
}

bool CDemoScript::stepDemoScript(CHeeschBase* tile, CToolStack& tools, CUndoStack& undoStack) {
    if (m_currentIndex >= m_commandCount) return false;
    if (m_currentIndex >= 0 &&
        !isScriptCommandDone(m_commands[m_currentIndex], m_currentIndex == m_commandCount - 1,
                             tile, tools, undoStack))
        return false;
    // Script 3 sends 456, 448, 433, 706 and 513 in its first step, since the first four are done
    // at once. If the undo replay is not yet at its top, the loop stops at index 4; a later step
    // finds it there, moves the index to 5, the count, and the script is finished.
    for (;;) {
        m_currentIndex++;
        if (m_currentIndex >= m_commandCount) break;
        const int id = m_commands[m_currentIndex];
        issue(id);
        if (!isScriptCommandDone(id, m_currentIndex == m_commandCount - 1, tile, tools, undoStack))
            break;
    }
    return true;
}

// ---- the shell's script -------------------------------------------------------

void startDemoScript() {
    // Each script (one picked at random, over and over) meets its own peak
    // of working memory: give the last one's back between scripts.
    platform::releaseFreeHeapMemory();
    kept_at_script_start_kb = platform::residentAnonymousKilobytes();
    demo_scripts_started++;
    delete demo_script;
    demo_script = new CDemoScript(demo_script_number);
    // Stepped here so that the first commands go out now and not at the next tick.
    demo_script->stepDemoScript(current_tile, main_tool_stack, undo_order);
}

unsigned long demoScriptsStarted() { return demo_scripts_started; }

long keptAtDemoScriptStartKilobytes() { return kept_at_script_start_kb; }

void stopDemoScript() {
    processCommand(448);
    processCommand(441);
    processCommand(441);
    // The slide show would start the script again on its next slide.
    slideList().stopAutoAdvance();
    // The pointer is cleared along with the delete, so tickDemoScript() finds no script until a
    // new one starts.
    delete demo_script;
    demo_script = nullptr;
    art_texture_stale = true;
    if (current_tile) current_tile->m_bGeometryChanged = 1;
    processCommand(510);
}

bool tickDemoScript() {
    if (!demo_script) return false;
    const bool advanced = demo_script->stepDemoScript(current_tile, main_tool_stack, undo_order);
    if (advanced) art_texture_stale = true;
    if (demo_script && demo_script->isFinished()) {
        // A running slide show waits for the script to finish before it moves
        // on, and the next slide starts the script again (stepSlide).  Without
        // a slide show the script repeats at once.
        if (slideList().isAutoAdvancing()) return advanced;
        // Has to come after the slide show test, because 525 also ends the automatic advance. 520
        // then builds a new script, so number 9 draws a new list on every round.
        processCommand(525);
        processCommand(520);
    }
    return advanced;
}
