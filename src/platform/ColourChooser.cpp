/*
 * Asks for a colour through the dialog script or a modal GTK dialog. chooseColour tries the script
 * first, then the refusal hook, then the display check, so a scripted or refused request needs no
 * screen. The caller's components are written only once a choice is complete, and cancel, refusal
 * and a bad reply all return false.
 */
#include "platform/ColourChooser.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/DialogScript.h"
#include "platform/PlatformDialogs.h"

namespace platform {

bool parseColourText(const char* text, int& red, int& green, int& blue) {
    if (!text) return false;
    int r = 0, g = 0, b = 0;
    char extra = 0;
    // The trailing %c catches leftovers: "255 0 0" converts 3 items, "255 0 0 x" converts 4 and
    // "255 0" only 2, so anything but 3 is refused.
    if (std::sscanf(text, "%d %d %d %c", &r, &g, &b, &extra) != 3) return false;
    if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return false;
    red = r;
    green = g;
    blue = b;
    return true;
}

namespace {

// Rounds to nearest, so a component divided by 255 for the dialog comes back as the same integer.
int toByte(double v) { return (int)std::lround(std::clamp(v, 0.0, 1.0) * 255.0); }

}  // namespace
}  // namespace platform

bool chooseColour(int& red, int& green, int& blue, const char* title) {
    const char* caption = title ? title : "Color";
    // Clamped copies, so the caller's own values stay untouched on cancel even when out of range.
    const int r0 = std::clamp(red, 0, 255), g0 = std::clamp(green, 0, 255),
              b0 = std::clamp(blue, 0, 255);
    if (platform::DialogScript::isEnabled()) {
        char start[40];
        std::snprintf(start, sizeof start, "%d %d %d", r0, g0, b0);
        std::string value;
        if (!platform::DialogScript::answerChooser("colour", caption, start, value)) return false;
        // A reply that does not parse counts as a cancel.
        return platform::parseColourText(value.c_str(), red, green, blue);
    }
    if (platform::DialogScript::refuseRealDialog(platform::DialogRecord{"colour", caption, ""})) return false;
    if (!platform::isPlatformReady()) {
        std::fprintf(stderr, "%s: no display for the colour dialog\n", caption);
        return false;
    }
    GtkWidget* dialog = gtk_color_chooser_dialog_new(caption, nullptr);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    GtkColorChooser* chooser = GTK_COLOR_CHOOSER(dialog);
    gtk_color_chooser_set_use_alpha(chooser, FALSE);
    const GdkRGBA startColour{r0 / 255.0, g0 / 255.0, b0 / 255.0, 1.0};
    gtk_color_chooser_set_rgba(chooser, &startColour);
    const bool ok = platform::runModalDialog(dialog) == GTK_RESPONSE_OK;
    if (ok) {
        GdkRGBA chosen;
        gtk_color_chooser_get_rgba(chooser, &chosen);
        red = platform::toByte(chosen.red);
        green = platform::toByte(chosen.green);
        blue = platform::toByte(chosen.blue);
    }
    // The colour has to be read before this, since the chooser is the dialog itself.
    gtk_widget_destroy(dialog);
    platform::endModalDialog();
    return ok;
}
