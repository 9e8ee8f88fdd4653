/*
 * Runs the open, save and folder choosers through one shared routine, choose. It builds a
 * DialogRecord with the start folder and offered name, then lets the script answer, the refusal
 * hook decline, or runChooser show a GTK dialog. The folder of a successful choice is kept for the
 * rest of the run and becomes the next start folder, for scripted choices too. An empty path
 * stands for cancel throughout.
 */
#include "platform/FileChooser.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/DialogScript.h"
#include "platform/PlatformDialogs.h"

namespace platform {

const char* const kOpenTitle = "Open";
const char* const kSaveTitle = "Save As";

ChooserFilter allFilesFilter() { return {"All files", "*", ""}; }

// Patterns are case-sensitive, so each letter is given in both cases. The extension has no dot;
// selectOfferedFile adds one.
ChooserFilter chooserFilter(FileKind kind) {
    switch (kind) {
        case FileKind::Design: return {"Tilvano designs (*.txt)", "*.[Tt][Xx][Tt]", "txt"};
        case FileKind::Text: return {"Text files (*.txt)", "*.[Tt][Xx][Tt]", "txt"};
        case FileKind::Picture: return {"BMP pictures (*.bmp)", "*.[Bb][Mm][Pp]", "bmp"};
        case FileKind::Svg: return {"SVG files (*.svg)", "*.[Ss][Vv][Gg]", "svg"};
        case FileKind::GCode: return {"G-code (*.gcode)", "*.[Gg][Cc][Oo][Dd][Ee]", "gcode"};
    }
    return allFilesFilter();
}

bool hasFileExtension(const std::string& path, const char* ext) {
    const size_t n = ext ? std::strlen(ext) : 0;
    const size_t slash = path.find_last_of('/');
    // Only the last path component counts, so a dot in a folder's name is not mistaken for an
    // extension.
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // A name that is only the extension (".txt") has no extension.
    if (n == 0 || path.size() < nameStart + n + 2) return false;
    // For "/a/b.TXT" and "txt" the size is 8, just the minimum of 3 + 3 + 2, and the dot is
    // expected at 8 - 3 - 1 = 4. "/a/.txt" has size 7 and is turned away above.
    const size_t dot = path.size() - n - 1;
    if (path[dot] != '.') return false;
    // The casts matter: tolower is undefined for negative values, which bytes of a UTF-8 name can
    // be as plain char.
    for (size_t i = 0; i < n; i++)
        if (std::tolower((unsigned char)path[dot + 1 + i]) != std::tolower((unsigned char)ext[i]))
            return false;
    return true;
}

namespace {

// The folder of the last choice in this run ("" before the first).
std::string& lastFolder() {
    static std::string folder;
    return folder;
}

// The error_code form makes a missing or unreadable path answer false instead of throwing.
bool isFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

std::string homeFolder() {
    // HOME first, as the shell and every other program take it.
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    const char* fallback = g_get_home_dir();
    return fallback ? fallback : "";
}

void rememberChoice(const std::string& path, bool folderChosen) {
    // A cancelled dialog arrives here with an empty path and must not wipe the remembered folder.
    if (path.empty()) return;
    const std::filesystem::path p(path);
    // For a file the parent is kept, so "/x/y.txt" leaves "/x"; a chosen folder is kept itself.
    lastFolder() = folderChosen ? p.string() : p.parent_path().string();
}

// An open dialog has no name to type into: the offered file is selected
// when the start folder holds it, tried with the kind's extension put on
// first.  A file the kind's filter hides is shown under every file.
void selectOfferedFile(GtkFileChooser* chooser, const DialogRecord& request,
                       const ChooserFilter* filter, GtkFileFilter* allFiles) {
    if (request.defaultName.empty() || request.folder.empty()) return;
    const std::filesystem::path folder(request.folder);
    const std::string ext = filter ? filter->extension : "";
    std::vector<std::string> names;
    // With extension "txt", the name "plan" is tried as "plan.txt" and then "plan"; "plan.txt" is
    // tried only as it is.
    if (!ext.empty() && !hasFileExtension(request.defaultName, ext.c_str()))
        names.push_back(request.defaultName + "." + ext);
    names.push_back(request.defaultName);
    for (const std::string& n : names) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(folder / n, ec)) continue;
        // Switches to the all-files filter before selecting, since the kind's filter would not
        // list this file.
        if (allFiles && !ext.empty() && !hasFileExtension(n, ext.c_str()))
            gtk_file_chooser_set_filter(chooser, allFiles);
        gtk_file_chooser_select_filename(chooser, (folder / n).c_str());
        return;
    }
}

namespace {

// GTK sizes a file chooser from the size it saved last time or from its
// font, whatever the screen: on a screen 800 pixels high it opened 822
// pixels tall, its buttons below the screen's edge.  Once GTK has sized
// and shown it, the dialog is made to fit the work area of its monitor
// (with a margin for the window manager's frame) and placed inside it.
constexpr int kScreenMargin = 40;

// Runs on the map event, when the window has a size and position to read. It tries the monitor the
// window is on, then the primary one, then the first, and does nothing if there is none. Returning
// FALSE lets other handlers see the event.
gboolean fitDialogToScreen(GtkWidget* dialog, GdkEvent*, gpointer) {
    GdkDisplay* display = gtk_widget_get_display(dialog);
    GdkWindow* window = gtk_widget_get_window(dialog);
    GdkMonitor* monitor = window ? gdk_display_get_monitor_at_window(display, window) : nullptr;
    if (!monitor) monitor = gdk_display_get_primary_monitor(display);
    if (!monitor) monitor = gdk_display_get_monitor(display, 0);
    if (!monitor) return FALSE;
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    // The floor of 200 keeps the limit usable on a tiny work area, where the subtraction could
    // even go negative.
    const int maxWidth = std::max(200, area.width - kScreenMargin);
    const int maxHeight = std::max(200, area.height - kScreenMargin);
    int width = 0, height = 0, x = 0, y = 0;
    gtk_window_get_size(GTK_WINDOW(dialog), &width, &height);
    gtk_window_get_position(GTK_WINDOW(dialog), &x, &y);
    // On a work area 800 high the limit is 760, so a dialog 822 tall becomes 760; one that already
    // fits keeps its size.
    const int w = std::min(width, maxWidth), h = std::min(height, maxHeight);
    if (w != width || h != height) gtk_window_resize(GTK_WINDOW(dialog), w, h);
    // The inner min pulls the far edge inside, and the outer max then wins, so the left edge does
    // not end up before the work area. With the area at 0, 800 high and h 760, the lowest y
    // allowed is 800 - 760 - 20 = 20.
    const int nx = std::max(area.x, std::min(x, area.x + area.width - w - kScreenMargin / 2));
    const int ny = std::max(area.y, std::min(y, area.y + area.height - h - kScreenMargin / 2));
    if (nx != x || ny != y) gtk_window_move(GTK_WINDOW(dialog), nx, ny);
    return FALSE;
}

}  // namespace

// Runs one GTK file chooser and answers the chosen path ("" on cancel).
std::string runChooser(GtkFileChooserAction action, const DialogRecord& request,
                       const char* acceptLabel, const ChooserFilter* filter) {
    GtkWidget* dialog =
        gtk_file_chooser_dialog_new(request.caption.c_str(), nullptr, action, "_Cancel",
                                    GTK_RESPONSE_CANCEL, acceptLabel, GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    // The result is read as a file name, so only places that have a local path are offered.
    gtk_file_chooser_set_local_only(chooser, TRUE);
    GtkFileFilter* allFiles = nullptr;
    if (filter) {
        const ChooserFilter all = allFilesFilter();
        const bool withAll = action == GTK_FILE_CHOOSER_ACTION_OPEN;
        // Only an open dialog gets the second filter; for the others the second entry is null and
        // is skipped. The kind's own filter is made current, and the all-files one is remembered
        // for selectOfferedFile.
        for (const ChooserFilter* each : {filter, withAll ? &all : nullptr}) {
            if (!each) continue;
            GtkFileFilter* f = gtk_file_filter_new();
            gtk_file_filter_set_name(f, each->name);
            gtk_file_filter_add_pattern(f, each->pattern);
            gtk_file_chooser_add_filter(chooser, f);  // the chooser takes the filter
            if (each == filter) gtk_file_chooser_set_filter(chooser, f);
            else allFiles = f;
        }
    }
    // Set before the offered file is selected, because that selection refers to a file in this
    // folder.
    if (!request.folder.empty()) gtk_file_chooser_set_current_folder(chooser, request.folder.c_str());
    if (action == GTK_FILE_CHOOSER_ACTION_SAVE) {
        // GTK itself asks before an existing file is replaced, so an accepted path has already
        // been confirmed.
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
        if (!request.defaultName.empty())
            gtk_file_chooser_set_current_name(chooser, request.defaultName.c_str());
    } else if (action == GTK_FILE_CHOOSER_ACTION_OPEN) {
        selectOfferedFile(chooser, request, filter, allFiles);
    }
    if (action == GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER)
        gtk_file_chooser_set_create_folders(chooser, TRUE);

    // Connected before the dialog is run, or the first map event would be missed.
    g_signal_connect(dialog, "map-event", G_CALLBACK(fitDialogToScreen), nullptr);
    std::string result;
    if (runModalDialog(dialog) == GTK_RESPONSE_ACCEPT) {
        // The name is a new string owned here, so it is copied and freed. A null name leaves the
        // result empty, which choose reports as a cancel.
        gchar* name = gtk_file_chooser_get_filename(chooser);
        if (name) {
            result = name;
            g_free(name);
        }
    }
    gtk_widget_destroy(dialog);
    endModalDialog();  // the dialog disappears before the caller redraws
    return result;
}

// Scripted answer or the real dialog; false with an empty path on cancel.
bool choose(const char* kind, GtkFileChooserAction action, const char* title,
            const char* acceptLabel, const ChooserFilter* filter, const char* defaultName,
            std::string& path) {
    // Cleared before defaultName is read, so defaultName must not point into path. It also means
    // every false return leaves path empty.
    path.clear();
    DialogRecord request;
    request.kind = kind;
    request.caption = title;
    request.text = filter ? filter->name : "";
    // Worked out before the script is asked, so the log holds the same start folder a real dialog
    // would use.
    request.folder = chooserStartFolder();
    request.defaultName = defaultName ? defaultName : "";
    const bool folderChosen = action == GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER;
    if (DialogScript::isEnabled()) {
        if (!DialogScript::answerChooser(request, path)) return false;
        rememberChoice(path, folderChosen);
        return true;
    }
    if (DialogScript::refuseRealDialog(request)) return false;
    if (!isPlatformReady()) {
        std::fprintf(stderr, "%s: no display for the %s dialog\n", title, kind);
        return false;
    }
    path = runChooser(action, request, acceptLabel, filter);
    rememberChoice(path, folderChosen);
    return !path.empty();
}

}  // namespace

std::string chooserStartFolder() {
    // Checked again on each call, as the remembered folder may have been removed since; the home
    // folder is next, and an empty string lets GTK choose.
    if (isFolder(lastFolder())) return lastFolder();
    const std::string home = homeFolder();
    return isFolder(home) ? home : std::string();
}

void forgetChooserFolder() { lastFolder().clear(); }

}  // namespace platform

bool chooseOpenFile(std::string& path, std::string& fileName, platform::FileKind kind,
                    const char* defaultName) {
    const platform::ChooserFilter filter = platform::chooserFilter(kind);
    fileName.clear();
    if (!platform::choose("open", GTK_FILE_CHOOSER_ACTION_OPEN, platform::kOpenTitle, "_Open",
                          &filter, defaultName, path))
        return false;
    // Just the last component, so "/x/y.txt" gives "y.txt". On cancel both outputs are empty.
    fileName = std::filesystem::path(path).filename().string();
    return true;
}

bool chooseSaveFile(std::string& path, const char* title, platform::FileKind kind,
                    const char* defaultName) {
    const platform::ChooserFilter filter = platform::chooserFilter(kind);
    return platform::choose("save", GTK_FILE_CHOOSER_ACTION_SAVE,
                            title ? title : platform::kSaveTitle, "_Save", &filter, defaultName,
                            path);
}

// Two-way form of the call above: true saves a picture, false a design, with no name offered
// unless the overload's default supplies one.
bool chooseSaveFile(std::string& path, const char* title, bool pictures) {
    return chooseSaveFile(path, title,
                          pictures ? platform::FileKind::Picture : platform::FileKind::Design);
}

bool browseForFolder(std::string& path, const char* title) {
    // No filter is passed, so the recorded text is empty, and a null title becomes an empty
    // caption.
    return platform::choose("folder", GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, title ? title : "",
                            "_Select", nullptr, nullptr, path);
}
