// While a real question box holds GTK's loop, the shell's window is drawn
// through the platform layer's redraw hook: it is called while the box is
// up, and never from the animation tick's own pumping of GTK events.
// Needs a display; the GL test binary runs under Xvfb.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "platform/DialogScript.h"
#include "platform/PlatformDialogs.h"

namespace {

int hook_calls = 0;
int calls_with_a_box_up = 0;

// Counts, and after a few calls answers the box with No, as a person would.
void countAndAnswer() {
    hook_calls++;
    GtkWidget* box = gtk_grab_get_current();
    if (!box || !GTK_IS_DIALOG(box)) return;
    calls_with_a_box_up++;
    if (calls_with_a_box_up == 3) gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_NO);
}

// Cancels a box nobody answered, so that a broken hook cannot hang the tests.
gboolean cancelLeftoverBox(gpointer) {
    if (GtkWidget* box = gtk_grab_get_current())
        if (GTK_IS_DIALOG(box)) gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_CANCEL);
    return G_SOURCE_CONTINUE;
}

class DialogRedraw : public ::testing::Test {
protected:
    void SetUp() override {
        int argc = 1;
        char name[] = "tilvano_gl_tests";
        char* args[] = {name, nullptr};
        char** argv = args;
        if (!platform::initPlatform(&argc, &argv)) GTEST_SKIP() << "no X display";
        platform::DialogScript::disable();
        hook_calls = calls_with_a_box_up = 0;
        m_guard = g_timeout_add(400, cancelLeftoverBox, nullptr);
    }
    void TearDown() override {
        platform::setDialogRedrawHook(nullptr);
        if (m_guard) g_source_remove(m_guard);
        platform::DialogScript::enable();
    }
    guint m_guard = 0;
};

TEST_F(DialogRedraw, TheHookRunsWhileAQuestionIsUpAndOnlyThen) {
    platform::setDialogRedrawHook(countAndAnswer);
    // The tick's pumping of GTK events is no dialog.
    const gint64 until = g_get_monotonic_time() + 150000;
    while (g_get_monotonic_time() < until) {
        platform::pumpPlatformEvents();
        g_usleep(5000);
    }
    EXPECT_EQ(hook_calls, 0);

    const platform::Answer a =
        platform::messageBox("Exit", "Exit anyway and lose them?", platform::Buttons::YesNo);
    EXPECT_EQ(a, platform::Answer::No) << "answered by the hook on its third call";
    EXPECT_EQ(calls_with_a_box_up, 3);
    EXPECT_EQ(hook_calls, calls_with_a_box_up) << "every call came while the box was up";
}

TEST_F(DialogRedraw, WithoutAHookAQuestionStillWorks) {
    platform::setDialogRedrawHook(countAndAnswer);
    platform::setDialogRedrawHook(nullptr);
    // Nobody answers: the guard cancels the box, which counts as its safe answer.
    const platform::Answer a =
        platform::messageBox("Exit", "Exit anyway and lose them?", platform::Buttons::OkCancel);
    EXPECT_EQ(a, platform::Answer::Cancel);
    EXPECT_EQ(hook_calls, 0);
}

}  // namespace
