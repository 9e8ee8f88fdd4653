// The real GTK dialogs, answered from inside the program by a timer, as a
// person would answer them.  Needs a display; the GL test binary runs under
// Xvfb.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/ColourChooser.h"
#include "platform/DialogScript.h"
#include "platform/FileChooser.h"
#include "platform/PlatformDialogs.h"
#include "support/TestSupport.h"

namespace {

// Answers the next dialog that appears: `answer` is called with it every
// 20 ms until it returns true (it has responded).  Gives up (cancelling the
// dialog) after 30 s so that a broken test cannot hang.
class DialogAnswerer {
public:
    explicit DialogAnswerer(std::function<bool(GtkDialog*)> answer) : m_answer(std::move(answer)) {
        m_source = g_timeout_add(20, &DialogAnswerer::tick, this);
    }
    ~DialogAnswerer() {
        if (m_source) g_source_remove(m_source);
    }
    bool answered() const { return m_answered; }

private:
    static gboolean tick(gpointer self) {
        auto* a = static_cast<DialogAnswerer*>(self);
        if (++a->m_ticks > 1500) {
            if (GtkDialog* d = findDialog()) gtk_dialog_response(d, GTK_RESPONSE_CANCEL);
            a->m_source = 0;
            return G_SOURCE_REMOVE;
        }
        GtkDialog* dialog = findDialog();
        if (!dialog || !a->m_answer(dialog)) return G_SOURCE_CONTINUE;
        a->m_answered = true;
        a->m_source = 0;
        return G_SOURCE_REMOVE;
    }
    static GtkDialog* findDialog() {
        GList* windows = gtk_window_list_toplevels();
        GtkDialog* found = nullptr;
        for (GList* w = windows; w; w = w->next)
            if (GTK_IS_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
                found = GTK_DIALOG(w->data);
        g_list_free(windows);
        return found;
    }
    std::function<bool(GtkDialog*)> m_answer;
    guint m_source = 0;
    int m_ticks = 0;
    bool m_answered = false;
};

class GtkDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        int argc = 1;
        char name[] = "tilvano_gl_tests";
        char* args[] = {name, nullptr};
        char** argv = args;
        m_refused = platform::DialogScript::realDialogsRefused();
        if (!platform::initPlatform(&argc, &argv)) GTEST_SKIP() << "no X display";
        // These tests answer the real dialogs themselves.
        platform::DialogScript::disable();
        platform::DialogScript::setRealDialogsRefused(nullptr);
        m_folder = testing_support::tempPath("choosers");
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        platform::DialogScript::enable();
        platform::DialogScript::setRealDialogsRefused(m_refused);
        std::filesystem::remove_all(m_folder);
    }
    std::string m_folder;
    platform::DialogScript::RefusedDialog m_refused = nullptr;
};

std::string title(GtkDialog* d) {
    const char* t = gtk_window_get_title(GTK_WINDOW(d));
    return t ? t : "";
}

std::string filterName(GtkDialog* d) {
    GtkFileFilter* f = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(d));
    const char* n = f ? gtk_file_filter_get_name(f) : nullptr;
    return n ? n : "";
}

// Puts `wanted` into the chooser and accepts once the chooser has reported it
// on several ticks in a row: the chooser loads its folder in the background,
// and on a busy machine a selection made before the folder has loaded is
// dropped when the listing arrives.
bool acceptPath(GtkDialog* d, const std::string& wanted, bool byName) {
    static GtkDialog* dialog = nullptr;
    static int steadyTicks = 0;
    if (dialog != d) {
        dialog = d;
        steadyTicks = 0;
    }
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(d);
    gchar* current = gtk_file_chooser_get_filename(chooser);
    const bool ready = current && wanted == current;
    g_free(current);
    steadyTicks = ready ? steadyTicks + 1 : 0;
    if (steadyTicks < 10) {
        if (ready) return false;
        if (byName) {
            const std::filesystem::path p(wanted);
            gtk_file_chooser_set_current_folder(chooser, p.parent_path().c_str());
            gtk_file_chooser_set_current_name(chooser, p.filename().c_str());
        } else {
            gtk_file_chooser_select_filename(chooser, wanted.c_str());
        }
        return false;
    }
    dialog = nullptr;
    gtk_dialog_response(d, GTK_RESPONSE_ACCEPT);
    return true;
}

}  // namespace

TEST_F(GtkDialogs, OpenChooserShowsTheTileFilterAndReturnsTheChoice) {
    const std::string file = m_folder + "/tile.TXT";
    testing_support::writeWholeFile(file, "x");
    std::string seenTitle, seenFilter;
    GtkFileChooserAction action = GTK_FILE_CHOOSER_ACTION_SAVE;
    DialogAnswerer answerer([&](GtkDialog* d) {
        // As the dialog comes up: once the answer selects a file the filter
        // does not show (".TXT"), a slow chooser may let the filter go.
        if (seenTitle.empty()) {
            seenTitle = title(d);
            seenFilter = filterName(d);
            action = gtk_file_chooser_get_action(GTK_FILE_CHOOSER(d));
        }
        return acceptPath(d, file, false);
    });
    std::string path, name;
    EXPECT_TRUE(chooseOpenFile(path, name));
    EXPECT_TRUE(answerer.answered());
    EXPECT_EQ(path, file);
    EXPECT_EQ(name, "tile.TXT");
    EXPECT_EQ(seenTitle, "Open");
    EXPECT_EQ(seenFilter, "Tilvano designs (*.txt)");
    EXPECT_EQ(action, GTK_FILE_CHOOSER_ACTION_OPEN);
}

TEST_F(GtkDialogs, SaveChooserAsksBeforeOverwritingAndReturnsTheTypedName) {
    const std::string file = m_folder + "/capture";
    std::string seenTitle, seenFilter;
    bool confirms = false;
    DialogAnswerer answerer([&](GtkDialog* d) {
        seenTitle = title(d);
        seenFilter = filterName(d);
        confirms = gtk_file_chooser_get_do_overwrite_confirmation(GTK_FILE_CHOOSER(d));
        return acceptPath(d, file, true);
    });
    std::string path;
    EXPECT_TRUE(chooseSaveFile(path, "capture as bitmap", true));
    EXPECT_EQ(path, file);
    EXPECT_EQ(seenTitle, "capture as bitmap");
    EXPECT_EQ(seenFilter, "BMP pictures (*.bmp)");
    EXPECT_TRUE(confirms);
}

TEST_F(GtkDialogs, ChoosersStartInTheHomeFolderOfferTheNameAndListEveryFileWhenOpening) {
    const char* oldHome = std::getenv("HOME");
    const std::string keptHome = oldHome ? oldHome : "";
    setenv("HOME", m_folder.c_str(), 1);
    platform::forgetChooserFolder();
    const std::string offered = m_folder + "/Tile.txt";  // "Tile" with the designs' extension
    testing_support::writeWholeFile(offered, "x");

    std::string folder, name;
    DialogAnswerer saveAnswerer([&](GtkDialog* d) {
        // The chooser names its folder once it has started loading it.
        gchar* f = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(d));
        gchar* n = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(d));
        folder = f ? f : "";
        name = n ? n : "";
        g_free(f);
        g_free(n);
        if (folder.empty()) return false;
        gtk_dialog_response(d, GTK_RESPONSE_CANCEL);
        return true;
    });
    std::string path;
    EXPECT_FALSE(chooseSaveFile(path, nullptr, platform::FileKind::Design, "testTess.txt"));
    EXPECT_TRUE(saveAnswerer.answered());
    EXPECT_EQ(folder, m_folder);
    EXPECT_EQ(name, "testTess.txt");

    // The open dialog selects the offered file once its folder is listed.
    std::vector<std::string> filters;
    DialogAnswerer openAnswerer([&](GtkDialog* d) {
        gchar* selected = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(d));
        const bool ready = selected && offered == selected;
        g_free(selected);
        if (!ready) return false;
        GSList* list = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(d));
        for (GSList* f = list; f; f = f->next)
            filters.push_back(gtk_file_filter_get_name(GTK_FILE_FILTER(f->data)));
        g_slist_free(list);
        gtk_dialog_response(d, GTK_RESPONSE_CANCEL);
        return true;
    });
    EXPECT_FALSE(chooseOpenFile(path, name, platform::FileKind::Design, "Tile"));
    EXPECT_TRUE(openAnswerer.answered()) << "the offered file was never selected";
    EXPECT_EQ(filters, (std::vector<std::string>{"Tilvano designs (*.txt)", "All files"}));

    platform::forgetChooserFolder();
    if (oldHome) setenv("HOME", keptHome.c_str(), 1);
    else unsetenv("HOME");
}

TEST_F(GtkDialogs, CancelledChooserEmptiesThePath) {
    DialogAnswerer answerer([](GtkDialog* d) {
        gtk_dialog_response(d, GTK_RESPONSE_CANCEL);
        return true;
    });
    std::string path = "/left/over";
    EXPECT_FALSE(browseForFolder(path, "Please select a folder."));
    EXPECT_TRUE(answerer.answered());
    EXPECT_EQ(path, "");
}

TEST_F(GtkDialogs, ColourChooserStartsFromTheColourAndReturnsTheChoice) {
    GdkRGBA start{0, 0, 0, 0};
    DialogAnswerer answerer([&](GtkDialog* d) {
        gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(d), &start);
        const GdkRGBA pick{0.2, 0.4, 1.0, 1.0};
        gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(d), &pick);
        gtk_dialog_response(d, GTK_RESPONSE_OK);
        return true;
    });
    int r = 255, g = 0, b = 51;
    EXPECT_TRUE(chooseColour(r, g, b, "Fill Colour"));
    EXPECT_DOUBLE_EQ(start.red, 1.0);
    EXPECT_DOUBLE_EQ(start.blue, 0.2);
    EXPECT_EQ(r, 51);
    EXPECT_EQ(g, 102);
    EXPECT_EQ(b, 255);
}

TEST_F(GtkDialogs, MessageBoxShowsCaptionAndTextAndTakesTheAnswer) {
    std::string seenTitle, seenText;
    DialogAnswerer answerer([&](GtkDialog* d) {
        seenTitle = title(d);
        gchar* text = nullptr;
        g_object_get(d, "text", &text, nullptr);
        seenText = text ? text : "";
        g_free(text);
        gtk_dialog_response(d, GTK_RESPONSE_YES);
        return true;
    });
    EXPECT_EQ(platform::messageBox("Save Changes", "Save the tile first?", platform::Buttons::YesNo),
              platform::Answer::Yes);
    EXPECT_EQ(seenTitle, "Save Changes");
    EXPECT_EQ(seenText, "Save the tile first?");
}

// ---- the program's window while a dialog is up -------------------------------------

namespace {

int redraw_calls = 0;
int redraw_calls_with_a_box_up = 0;

// Counts the redraw hook's calls; after three, answers the box with No.
void countRedrawsAndAnswer() {
    redraw_calls++;
    GtkWidget* box = gtk_grab_get_current();
    if (!box || !GTK_IS_DIALOG(box)) return;
    if (++redraw_calls_with_a_box_up == 3) gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_NO);
}

}  // namespace

TEST_F(GtkDialogs, TheRedrawHookRunsWhileAQuestionIsUpAndOnlyThen) {
    redraw_calls = redraw_calls_with_a_box_up = 0;
    platform::setDialogRedrawHook(countRedrawsAndAnswer);
    // The animation tick's pumping of GTK events is no dialog.
    const gint64 until = g_get_monotonic_time() + 150000;
    while (g_get_monotonic_time() < until) {
        platform::pumpPlatformEvents();
        g_usleep(5000);
    }
    EXPECT_EQ(redraw_calls, 0);
    {
        // Should the hook never answer, this cancels the box after a while.
        int waited = 0;
        DialogAnswerer fallback([&](GtkDialog* d) {
            if (++waited < 25) return false;
            gtk_dialog_response(d, GTK_RESPONSE_CANCEL);
            return true;
        });
        EXPECT_EQ(platform::messageBox("Exit", "Exit anyway and lose them?",
                                       platform::Buttons::YesNo),
                  platform::Answer::No)
            << "answered by the hook on its third call";
    }
    EXPECT_EQ(redraw_calls_with_a_box_up, 3);
    EXPECT_EQ(redraw_calls, 3) << "every call came while the box was up";

    // Not while an internal error is reported: it may come from the middle
    // of any operation.
    {
        int ticks = 0;
        DialogAnswerer ignore([&](GtkDialog* d) {
            if (++ticks < 6) return false;
            gtk_dialog_response(d, 1002);
            return true;
        });
        EXPECT_EQ(platform::messageBox("Assertion Failed", "false",
                                       platform::Buttons::AbortIgnore),
                  platform::Answer::Ignore);
    }
    EXPECT_EQ(redraw_calls, 3);

    // Without the hook a box is answered as before, and nothing is called.
    platform::setDialogRedrawHook(nullptr);
    DialogAnswerer answerer([](GtkDialog* d) {
        gtk_dialog_response(d, GTK_RESPONSE_YES);
        return true;
    });
    EXPECT_EQ(platform::messageBox("Exit", "Exit anyway?", platform::Buttons::YesNo),
              platform::Answer::Yes);
    EXPECT_EQ(redraw_calls, 3);
}
