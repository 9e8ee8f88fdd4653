#include "platform/PlatformDialogs.h"

#include "platform/MessageCapture.h"
#include "base/Assertion.h"

#include <gtk/gtk.h>

#include <cstdio>

namespace platform {
namespace {
bool g_gtkReady = false;

// The window redraw while a modal dialog is up (setDialogRedrawHook).
const guint kDialogRedrawMilliseconds = 30;
void (*g_dialogRedrawHook)() = nullptr;
void (*g_dialogAnsweredHook)() = nullptr;
void (*g_dialogClosedHook)() = nullptr;
guint g_dialogRedrawSource = 0;
// Error boxes up that may have come from the middle of any operation.
int g_errorBoxesUp = 0;

// GTK's main context only runs in the animation tick's pump and in the
// loops of modal dialogs; a modal dialog holds a grab while it is up.
gboolean onDialogRedrawTimeout(gpointer) {
    if (g_dialogRedrawHook && g_errorBoxesUp == 0 && gtk_grab_get_current()) g_dialogRedrawHook();
    return G_SOURCE_CONTINUE;
}

void updateDialogRedrawSource() {
    if (!g_gtkReady) return;
    if (g_dialogRedrawHook && !g_dialogRedrawSource) {
        g_dialogRedrawSource =
            g_timeout_add(kDialogRedrawMilliseconds, onDialogRedrawTimeout, nullptr);
    } else if (!g_dialogRedrawHook && g_dialogRedrawSource) {
        g_source_remove(g_dialogRedrawSource);
        g_dialogRedrawSource = 0;
    }
}

Answer fromGtk(gint response) {
    switch (response) {
        case GTK_RESPONSE_OK: return Answer::Ok;
        case GTK_RESPONSE_YES: return Answer::Yes;
        case GTK_RESPONSE_NO: return Answer::No;
        case 1001: return Answer::Abort;
        case 1002: return Answer::Ignore;
        default: return Answer::Cancel;
    }
}
}  // namespace

bool initPlatform(int* argc, char*** argv) {
    if (!g_gtkReady) {
        GError* error = nullptr;
        g_gtkReady = gtk_init_with_args(argc, argv, nullptr, nullptr, nullptr, &error);
        // Without GTK every question takes its safe answer; say why.
        if (!g_gtkReady)
            std::fprintf(stderr, "dialogs cannot be shown: %s\n",
                         error && error->message ? error->message : "GTK cannot open the display");
        if (error) g_error_free(error);
    }
    updateDialogRedrawSource();
    return g_gtkReady;
}

void setDialogRedrawHook(void (*hook)()) {
    g_dialogRedrawHook = hook;
    updateDialogRedrawSource();
}

void setDialogAnsweredHook(void (*hook)()) { g_dialogAnsweredHook = hook; }
void setDialogClosedHook(void (*hook)()) { g_dialogClosedHook = hook; }

int runModalDialog(void* gtkDialog) {
    const gint response = gtk_dialog_run(GTK_DIALOG(gtkDialog));
    if (g_dialogAnsweredHook) g_dialogAnsweredHook();
    return response;
}

void endModalDialog() {
    pumpPlatformEvents();
    if (g_dialogClosedHook) g_dialogClosedHook();
}

bool isPlatformReady() { return g_gtkReady; }

void pumpPlatformEvents() {
    if (!g_gtkReady) return;
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

Answer defaultAnswer(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::OkCancel: return Answer::Cancel;
        case Buttons::YesNo: return Answer::No;
        case Buttons::YesNoCancel: return Answer::Cancel;
        case Buttons::AbortIgnore: return Answer::Ignore;
    }
    return Answer::Cancel;
}

namespace {
// A failed check asks through the program's own message box.
bool askAbortOnAssertion(const char* text) {
    return messageBox("Assertion Failed", text, Buttons::AbortIgnore) == Answer::Abort;
}
[[maybe_unused]] const bool assertion_prompt_installed = (tv::setAssertionPrompt(askAbortOnAssertion), true);
}  // namespace

Answer messageBox(const char* caption, const char* text, Buttons buttons) {
    if (MessageCapture::isActive()) {
        MessageCapture::capture(caption, text);
        return defaultAnswer(buttons);
    }
    if (DialogScript::isEnabled()) {
        DialogScript::record("message", caption ? caption : "", text ? text : "");
        ScriptedReply reply;
        if (DialogScript::pop(reply)) return reply.answer;
        return defaultAnswer(buttons);
    }
    if (DialogScript::refuseRealDialog(DialogRecord{"message", caption ? caption : "", text ? text : ""}))
        return defaultAnswer(buttons);
    if (!g_gtkReady) {
        // GTK could not reach the display at start-up; it may now.
        g_gtkReady = gtk_init_check(nullptr, nullptr);
        updateDialogRedrawSource();
    }
    if (!g_gtkReady) {
        std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
        return defaultAnswer(buttons);
    }

    GtkButtonsType gtkButtons = GTK_BUTTONS_NONE;
    GtkMessageType type = GTK_MESSAGE_INFO;
    switch (buttons) {
        case Buttons::Ok: gtkButtons = GTK_BUTTONS_OK; break;
        case Buttons::OkCancel: gtkButtons = GTK_BUTTONS_OK_CANCEL; type = GTK_MESSAGE_QUESTION; break;
        case Buttons::YesNo: gtkButtons = GTK_BUTTONS_YES_NO; type = GTK_MESSAGE_QUESTION; break;
        case Buttons::YesNoCancel: type = GTK_MESSAGE_QUESTION; break;
        case Buttons::AbortIgnore: type = GTK_MESSAGE_ERROR; break;
    }
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, type, gtkButtons, "%s",
                                               text ? text : "");
    gtk_window_set_title(GTK_WINDOW(dialog), caption ? caption : "");
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    if (buttons == Buttons::YesNoCancel) {
        gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Yes", GTK_RESPONSE_YES, "_No", GTK_RESPONSE_NO,
                               "_Cancel", GTK_RESPONSE_CANCEL, nullptr);
    } else if (buttons == Buttons::AbortIgnore) {
        gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Abort", 1001, "_Ignore", 1002, nullptr);
    }
    // The Abort / Ignore box reports an internal error from wherever it was
    // found, perhaps with the program's state half changed: the window is
    // not drawn from that state while it is up.
    const bool errorBox = buttons == Buttons::AbortIgnore;
    if (errorBox) g_errorBoxesUp++;
    gint response = runModalDialog(dialog);
    if (errorBox) g_errorBoxesUp--;
    gtk_widget_destroy(dialog);
    endModalDialog();
    Answer answer = fromGtk(response);
    if (response == GTK_RESPONSE_DELETE_EVENT) answer = defaultAnswer(buttons);
    return answer;
}

}  // namespace platform

int showMessage(const char* caption, const char* text) {
    platform::messageBox(caption, text, platform::Buttons::Ok);
    return 0;
}
