// Input that reaches the program's window while a real modal dialog is up is
// dropped once the dialog has gone; what the user does right after the
// answer (a drag begun before the dialog is even taken away) stays, as does
// the release of a press made before the dialog.  Events go to the window
// from a second X connection, tagged by their x coordinate.
#include "app/AppMain.h"
#include "platform/DialogScript.h"
#include "platform/PlatformDialogs.h"
#include "support/GLTestWindow.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstring>
#include <ostream>
#include <vector>

// Last: the X headers define names (None, Bool) the program's headers use.
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

// The x coordinates that tell the events apart.
const int kBeforeDialog = 44;
const int kWhileUp = 11;
const int kReleaseOfDroppedPress = 33;
const int kAfterAnswer = 22;

Display* other = nullptr;
Window program_window = None;
int redraws_with_a_box_up = 0;

void send(int type, unsigned int detail, int x) {
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    // Buttons, keys and motion share these fields' places.
    e.xbutton.window = program_window;
    e.xbutton.root = DefaultRootWindow(other);
    e.xbutton.x = x;
    e.xbutton.y = 5;
    e.xbutton.same_screen = True;
    if (type == ButtonPress || type == ButtonRelease) e.xbutton.button = detail;
    if (type == KeyPress || type == KeyRelease) e.xkey.keycode = detail;
    ASSERT_NE(XSendEvent(other, program_window, False, NoEventMask, &e), 0);
}

// The redraw hook: on its first call with the box up, input made while it
// is up (a press, motion, a key), then the answer.
void inputThenAnswer() {
    GtkWidget* box = gtk_grab_get_current();
    if (!box || !GTK_IS_DIALOG(box)) return;
    if (++redraws_with_a_box_up != 1) return;
    send(ButtonPress, 1, kWhileUp);
    send(MotionNotify, 0, kWhileUp);
    send(KeyPress, 38, kWhileUp);
    XSync(other, False);
    gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
}

// The answered hook: the program's marker, then the user's next action
// before the dialog is taken away: the release of the press made while it
// was up, and a whole drag.
void answeredThenDrag() {
    noteModalDialogAnswered();
    XSync(glXGetCurrentDisplay(), False);
    send(ButtonRelease, 1, kReleaseOfDroppedPress);
    send(ButtonPress, 1, kAfterAnswer);
    send(MotionNotify, 0, kAfterAnswer);
    send(ButtonRelease, 1, kAfterAnswer);
    XSync(other, False);
}

struct Seen {
    int type;
    int x;
    bool operator==(const Seen& o) const { return type == o.type && x == o.x; }
};
std::ostream& operator<<(std::ostream& os, const Seen& s) { return os << "{" << s.type << ", x " << s.x << "}"; }

// Takes the test's events (and any marker) out of the program's queue, in
// order.
std::vector<Seen> takeQueued(Display* display) {
    XSync(display, False);
    std::vector<Seen> seen;
    XEvent e;
    auto ours = [](Display*, XEvent* event, XPointer) -> Bool {
        return event->xany.window == program_window &&
               (event->type == ButtonPress || event->type == ButtonRelease || event->type == MotionNotify ||
                event->type == KeyPress || event->type == KeyRelease || event->type == ClientMessage);
    };
    while (XCheckIfEvent(display, &e, ours, nullptr)) seen.push_back({e.type, e.xbutton.x});
    return seen;
}

class DialogInput : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::GLTestWindow::instance();
        int argc = 1;
        char name[] = "tilvano_gl_tests";
        char* args[] = {name, nullptr};
        char** argv = args;
        m_refused = platform::DialogScript::realDialogsRefused();
        if (!platform::initPlatform(&argc, &argv)) GTEST_SKIP() << "no X display";
        m_display = glXGetCurrentDisplay();
        program_window = (Window)glXGetCurrentDrawable();
        ASSERT_TRUE(m_display && program_window != None);
        other = XOpenDisplay(nullptr);
        ASSERT_NE(other, nullptr);
        takeQueued(m_display);
        platform::DialogScript::disable();
        platform::DialogScript::setRealDialogsRefused(nullptr);
        platform::setDialogRedrawHook(inputThenAnswer);
        platform::setDialogAnsweredHook(answeredThenDrag);
        platform::setDialogClosedHook(noteModalDialogClosed);
        redraws_with_a_box_up = 0;
    }
    void TearDown() override {
        platform::setDialogRedrawHook(nullptr);
        platform::setDialogAnsweredHook(nullptr);
        platform::setDialogClosedHook(nullptr);
        platform::DialogScript::enable();
        platform::DialogScript::setRealDialogsRefused(m_refused);
        if (m_display) takeQueued(m_display);
        if (other) XCloseDisplay(other);
        other = nullptr;
    }
    Display* m_display = nullptr;
    platform::DialogScript::RefusedDialog m_refused = nullptr;
};

TEST_F(DialogInput, DropsWhatCameWhileTheDialogWasUpAndKeepsTheDragAfterTheAnswer) {
    // The release of a press made before the dialog (the click that opened it).
    send(ButtonRelease, 3, kBeforeDialog);
    XSync(other, False);
    EXPECT_EQ(platform::messageBox("Tile Saved", "The tile was saved.", platform::Buttons::Ok),
              platform::Answer::Ok);
    ASSERT_EQ(redraws_with_a_box_up, 1) << "the box was answered by the redraw hook";
    const std::vector<Seen> want = {{ButtonRelease, kBeforeDialog},
                                    {ButtonPress, kAfterAnswer},
                                    {MotionNotify, kAfterAnswer},
                                    {ButtonRelease, kAfterAnswer}};
    EXPECT_EQ(takeQueued(m_display), want);
}

TEST_F(DialogInput, WithoutTheAnswerMarkedEverythingQueuedCountsAsMadeWhileUp) {
    platform::setDialogAnsweredHook(nullptr);
    send(ButtonPress, 1, kWhileUp);
    send(MotionNotify, 0, kWhileUp);
    XSync(other, False);
    XSync(m_display, False);
    noteModalDialogClosed();
    EXPECT_EQ(takeQueued(m_display), std::vector<Seen>{});
}

}  // namespace
