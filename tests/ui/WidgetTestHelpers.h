// Shared set-up of the widget tests: the view of the program's default
// window (so that u = view_cm_scale has its usual value) and a recorder of
// the command ids the panes send.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "base/ViewMapping.h"
#include "ui/UICommands.h"

namespace widget_tests {

// The program's default window size.
const int kWindowWidth = 1280;
const int kWindowHeight = 730;

inline void useDefaultView() {
    view_zoom = 1.0f;
    computeViewForWindow(kWindowWidth, kWindowHeight);
}

// While alive, the ids panes send are collected here instead of running.
class CommandRecorder {
public:
    CommandRecorder() { m_previous = setUICommandSink(&CommandRecorder::record, this, &m_previousContext); }
    ~CommandRecorder() { setUICommandSink(m_previous, m_previousContext); }
    CommandRecorder(const CommandRecorder&) = delete;
    CommandRecorder& operator=(const CommandRecorder&) = delete;
    const std::vector<int>& ids() const { return m_ids; }
    void clear() { m_ids.clear(); }

private:
    static void record(int id, void* self) { static_cast<CommandRecorder*>(self)->m_ids.push_back(id); }
    std::vector<int> m_ids;
    UICommandSink m_previous = nullptr;
    void* m_previousContext = nullptr;
};

// Fixture of the logic tests.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override { useDefaultView(); }
    float u() const { return view_cm_scale; }
};

}  // namespace widget_tests
