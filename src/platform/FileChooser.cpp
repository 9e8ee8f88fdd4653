#include "platform/FileChooser.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <filesystem>

#include "platform/DialogScript.h"
#include "platform/PlatformDialogs.h"

namespace platform {

const char* const kOpenTitle = "Open";
const char* const kSaveTitle = "Save As";

ChooserFilter chooserFilter(bool pictures) {
    if (pictures) return ChooserFilter{"Bitmap", "*.[Bb][Mm][Pp]"};
    return ChooserFilter{"Reruze", "*.[Tt][Xx][Tt]"};
}

namespace {

// Runs one GTK file chooser and answers the chosen path ("" on cancel).
std::string runChooser(GtkFileChooserAction action, const char* title, const char* acceptLabel,
                       const ChooserFilter* filter) {
    GtkWidget* dialog =
        gtk_file_chooser_dialog_new(title, nullptr, action, "_Cancel", GTK_RESPONSE_CANCEL,
                                    acceptLabel, GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    if (filter) {
        GtkFileFilter* f = gtk_file_filter_new();
        gtk_file_filter_set_name(f, filter->name);
        gtk_file_filter_add_pattern(f, filter->pattern);
        gtk_file_chooser_add_filter(chooser, f);  // the chooser takes the filter
        gtk_file_chooser_set_filter(chooser, f);
    }
    if (action == GTK_FILE_CHOOSER_ACTION_SAVE)
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    if (action == GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER)
        gtk_file_chooser_set_create_folders(chooser, TRUE);

    std::string result;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        gchar* name = gtk_file_chooser_get_filename(chooser);
        if (name) {
            result = name;
            g_free(name);
        }
    }
    gtk_widget_destroy(dialog);
    pumpPlatformEvents();  // let the dialog disappear before the caller redraws
    return result;
}

// Scripted answer or the real dialog; false with an empty path on cancel.
bool choose(const char* kind, GtkFileChooserAction action, const char* title,
            const char* acceptLabel, const ChooserFilter* filter, std::string& path) {
    path.clear();
    if (DialogScript::isEnabled())
        return DialogScript::answerChooser(kind, title, filter ? filter->name : "", path);
    if (!isPlatformReady()) {
        std::fprintf(stderr, "%s: no display for the %s dialog\n", title, kind);
        return false;
    }
    path = runChooser(action, title, acceptLabel, filter);
    return !path.empty();
}

}  // namespace
}  // namespace platform

bool chooseOpenFile(std::string& path, std::string& fileName) {
    const platform::ChooserFilter filter = platform::chooserFilter(false);
    fileName.clear();
    if (!platform::choose("open", GTK_FILE_CHOOSER_ACTION_OPEN, platform::kOpenTitle, "_Open",
                          &filter, path))
        return false;
    fileName = std::filesystem::path(path).filename().string();
    return true;
}

bool chooseSaveFile(std::string& path, const char* title, bool pictures) {
    const platform::ChooserFilter filter = platform::chooserFilter(pictures);
    return platform::choose("save", GTK_FILE_CHOOSER_ACTION_SAVE,
                            title ? title : platform::kSaveTitle, "_Save", &filter, path);
}

bool browseForFolder(std::string& path, const char* title) {
    return platform::choose("folder", GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, title ? title : "",
                            "_Select", nullptr, path);
}
