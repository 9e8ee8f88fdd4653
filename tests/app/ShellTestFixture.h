// A fixture for tests of the shell's globals: puts the view, the clock, the
// screen mode, the design screen's switches, the design's paint, the undo
// order and the dialog script back to a known state before and after each test, and catches the
// program's exit.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "base/Clock.h"
#include "app/DesignScreenState.h"
#include "tile/heesch_base.h"
#include "base/ViewMapping.h"
#include "platform/DialogScript.h"
#include "tools/CToolStack.h"

namespace testing_support {

class ShellTest : public ::testing::Test {
protected:
    static std::vector<int>& exits() {
        static std::vector<int> codes;
        return codes;
    }
    static void recordExit(int code) { exits().push_back(code); }

    void SetUp() override {
        resetShell();
        exits().clear();
        m_previousExit = setProgramExitHandler(recordExit);
    }
    void TearDown() override {
        setProgramExitHandler(m_previousExit);
        resetShell();
        delete current_tile;
        current_tile = nullptr;
    }

    static void resetShell() {
        screen_mode = kDesignScreenMode;
        view_zoom = 1.0f;
        view_pan_x = view_pan_y = 0.0f;
        min_window_width = 1024;
        min_window_height = 710;
        reshapeCallback(1280, 730);
        waitTimeMultiplier = 1.0f;
        resetDesignScreenSwitches();
        main_tool_stack.clearTools();
        undo_order.clearUndoStack();
        clearDocumentModified();
        platform::DialogScript::enable();
        platform::DialogScript::clear();
    }

private:
    ProgramExitHandler m_previousExit = nullptr;
};

}  // namespace testing_support
