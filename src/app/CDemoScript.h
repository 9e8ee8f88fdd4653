// Demonstration scripts: fixed lists of command ids that the animation tick
// issues one after the other, each once the effect of the one before has
// finished (an animation ran out, a replay came back, a wait passed), so the
// free design screen plays itself.  The shell starts a script with command
// 520, stops it with 525, and starts it again whenever it has finished.
#pragma once

#include <functional>

class CHeeschBase;
class CToolStack;
class CUndoStack;

class CDemoScript {
public:
    static const int kMaxCommands = 50;
    // Wait commands, never dispatched: 3000, 2000 and 1000 ms, scaled by the
    // speed multiplier.
    enum { kWaitLong = 6789, kWaitMedium = 6790, kWaitShort = 6791 };
    // The scripts 0..8; 9 picks one of 1..7 at random.
    static const int kScriptCount = 10;

    explicit CDemoScript(int number);
    ~CDemoScript() = default;

    // Fills the commands of script `number` (0..9; another number loads an
    // empty script, which is finished at once); nothing issued yet.
    void loadDemoScript(int number);
    // Issues the next commands when the last one issued is done: every
    // command that is done at once is followed by the next in the same
    // step.  True when the script advanced.
    bool stepDemoScript(CHeeschBase* tile, CToolStack& tools, CUndoStack& undoStack);
    bool isFinished() const { return m_currentIndex == m_commandCount; }
    int getScriptNumber() const { return m_scriptNumber; }
    int getCommandCount() const { return m_commandCount; }
    int getCommand(int i) const { return i >= 0 && i < m_commandCount ? m_commands[i] : 0; }
    int getCurrentIndex() const { return m_currentIndex; }

    // Where issued commands go: processCommand unless replaced (tests).
    using CommandSink = std::function<void(int id)>;
    void setCommandSink(CommandSink sink) { m_sink = std::move(sink); }

private:
    bool isScriptCommandDone(int id, bool isLast, CHeeschBase* tile, CToolStack& tools,
                             CUndoStack& undoStack);
    void issue(int id);

    int m_commands[kMaxCommands];
    int m_currentIndex = -1;
    int m_commandCount = 0;
    unsigned int m_waitDeadline = 0;
    int m_scriptNumber = 0;
    CommandSink m_sink;
};

// ---- the shell's one script -------------------------------------------------

// The running script, null when none.
extern CDemoScript* demo_script;
// Command 520: a new script of number `demo_script_number`, stepped once.
void startDemoScript();
// How many scripts startDemoScript has started since the program began, and
// the anonymous resident memory (kB, -1 before the first) read as the last
// one started, right after the free memory was given back: what the program
// keeps from one script to the next.  The published state carries both, for
// a memory check that compares like with like.
unsigned long demoScriptsStarted();
long keptAtDemoScriptStartKilobytes();
// Command 525: ends the script and what it left switched (paint tools
// shown, one-colour pencil trace) and the slide show's automatic advance,
// then stops the design animations.
void stopDemoScript();
// The design screen's tick: steps the script and, once it has finished,
// starts it again (during a slide show the next slide does that).  True
// when it advanced (the screen needs a redraw).
bool tickDemoScript();
