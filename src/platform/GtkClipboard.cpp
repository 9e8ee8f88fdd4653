/*
 * Moves pictures between the desktop clipboard and DIB blocks. Putting a picture hands GTK a
 * heap-allocated offer holding both the BMP file and the block; GTK calls back for the bytes when
 * they are requested, and again to free the offer when it is replaced. Fetching prefers a BMP
 * target and otherwise converts the pixbuf that GTK loads. Whether a picture is present is
 * remembered in shared state, which the owner-change signal resets.
 */
#include "platform/GtkClipboard.h"

#include <gtk/gtk.h>

#include <cstring>
#include <new>

namespace platform {
namespace {

// All four names are recognised when fetching; only the first three are offered when putting.
const char* const kBmpTargets[] = {"image/bmp", "image/x-bmp", "image/x-MS-bmp", "image/x-win-bitmap"};
constexpr guint kInfoBmp = 1;
constexpr guint kInfoPng = 2;

// What this program has put on the clipboard, kept while it owns it.
struct OfferedPicture {
    // Sent as it stands for each BMP request, while the block below is kept to build a PNG on
    // demand.
    std::vector<uint8_t> bmpFile;
    std::vector<uint8_t> dib;
};

GtkClipboard* clipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

// Whether the clipboard holds a picture, remembered until its owner changes
// (menus ask for every redraw; the answer needs a round trip to the owner).
// Only kept where the display reports owner changes.
struct Availability {
    bool watching = false;
    bool known = false;
    bool hasPicture = false;
};
Availability& availability() {
    static Availability a;
    return a;
}
// Only marks the answer stale; the next query does the asking.
void ownerChanged(GtkClipboard*, GdkEvent*, gpointer) { availability().known = false; }

bool isBmpTarget(GdkAtom atom) {
    // The name is a newly allocated string, so it is freed after the comparison.
    gchar* name = gdk_atom_name(atom);
    bool found = false;
    for (const char* t : kBmpTargets)
        if (name && std::strcmp(name, t) == 0) found = true;
    g_free(name);
    return found;
}

// A PNG of a DIB block, made when another program asks for one.
bool pngOfDib(const std::vector<uint8_t>& dib, gchar** buffer, gsize* length) {
    DibPicture picture;
    if (decodeDib(dib.data(), dib.size(), picture) != DibStatus::Ok) return false;
    // The decoded pixels keep the block's own row order, so the layout is read for its topDown
    // flag.
    DibLayout layout;
    examineDib(dib.data(), dib.size(), layout);
    GdkPixbuf* pixbuf =
        gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, picture.width, picture.height);
    if (!pixbuf) return false;
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* out = gdk_pixbuf_get_pixels(pixbuf);
    for (int row = 0; row < picture.height; row++) {
        // A pixbuf's first row is the top one.
        const int stored = layout.topDown ? row : picture.height - 1 - row;
        // In a bottom-up block of height 3, output row 0 reads stored row 2 and row 2 reads stored
        // row 0.
        const uint8_t* src = picture.pixels.data() + (size_t)stored * picture.width * 4;
        // Rows are stepped by the pixbuf's stride, which can exceed 3 * width because of padding.
        guchar* dst = out + (size_t)row * stride;
        for (int x = 0; x < picture.width; x++) {
            // Swaps blue-green-red to red-green-blue and drops the fourth byte.
            dst[3 * x] = src[4 * x + 2];
            dst[3 * x + 1] = src[4 * x + 1];
            dst[3 * x + 2] = src[4 * x];
        }
    }
    GError* error = nullptr;
    // On success the buffer is allocated by the library and the caller must release it with
    // g_free.
    const gboolean saved = gdk_pixbuf_save_to_buffer(pixbuf, buffer, length, "png", &error, nullptr);
    if (error) g_error_free(error);
    g_object_unref(pixbuf);
    return saved;
}

// Runs when a requester wants the data; info tells which form was matched. If the PNG cannot be
// made, the selection is left unset.
void offerData(GtkClipboard*, GtkSelectionData* selection, guint info, gpointer data) {
    OfferedPicture* offered = static_cast<OfferedPicture*>(data);
    GdkAtom target = gtk_selection_data_get_target(selection);
    if (info == kInfoBmp) {
        gtk_selection_data_set(selection, target, 8, offered->bmpFile.data(),
                               (gint)offered->bmpFile.size());
    } else if (info == kInfoPng) {
        gchar* png = nullptr;
        gsize length = 0;
        if (pngOfDib(offered->dib, &png, &length)) {
            gtk_selection_data_set(selection, target, 8, reinterpret_cast<const guchar*>(png),
                                   (gint)length);
            g_free(png);
        }
    }
}

void dropOffer(GtkClipboard*, gpointer data) { delete static_cast<OfferedPicture*>(data); }

// A pixbuf (top row first, RGB or RGBA) as a bottom-up 24-bit DIB block.
bool dibOfPixbuf(GdkPixbuf* pixbuf, std::vector<uint8_t>& dib) {
    if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB ||
        gdk_pixbuf_get_bits_per_sample(pixbuf) != 8)
        return false;
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    if ((channels != 3 && channels != 4) || width <= 0 || height <= 0 || stride < width * channels)
        return false;
    // Computed in 64 bits so the product cannot wrap: 23170 x 23170 needs 2147395600 bytes and
    // passes, 23171 x 23171 needs 2147580964 and is refused.
    if ((uint64_t)width * (uint64_t)height * 4 > 0x7fffffffu) return false;
    const guchar* in = gdk_pixbuf_read_pixels(pixbuf);
    std::vector<uint8_t> bgra;
    try {
        // The fill of 255 stays in each fourth byte, since the loop writes only three; a source
        // alpha channel is ignored, not blended.
        bgra.assign((size_t)width * height * 4, 255);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int row = 0; row < height; row++) {
        const guchar* src = in + (size_t)(height - 1 - row) * stride;
        uint8_t* dst = bgra.data() + (size_t)row * width * 4;
        for (int x = 0; x < width; x++) {
            dst[4 * x] = src[channels * x + 2];
            dst[4 * x + 1] = src[channels * x + 1];
            dst[4 * x + 2] = src[channels * x];
        }
    }
    return encodeDib24(width, height, bgra.data(), dib);
}

}  // namespace

bool gtkClipboardHasPicture() {
    Availability& a = availability();
    GtkClipboard* cb = clipboard();
    // The watching flag keeps the handler from being connected more than once.
    if (!a.watching && gdk_display_supports_selection_notification(gtk_clipboard_get_display(cb))) {
        g_signal_connect(cb, "owner-change", G_CALLBACK(ownerChanged), nullptr);
        a.watching = true;
    }
    if (a.watching && a.known) return a.hasPicture;
    a.hasPicture = gtk_clipboard_wait_is_image_available(cb);
    // Without owner-change signals the answer could go stale unnoticed, so it is then asked for
    // afresh each time.
    a.known = a.watching;
    return a.hasPicture;
}

bool gtkClipboardGetDib(std::vector<uint8_t>& dib, DibStatus& status) {
    dib.clear();
    status = DibStatus::Ok;
    GtkClipboard* cb = clipboard();

    GdkAtom bmpTarget = GDK_NONE;
    GdkAtom* targets = nullptr;
    gint count = 0;
    if (gtk_clipboard_wait_for_targets(cb, &targets, &count)) {
        // Stops at the first match, so the order in which the owner lists its targets decides.
        for (gint i = 0; i < count && bmpTarget == GDK_NONE; i++)
            if (isBmpTarget(targets[i])) bmpTarget = targets[i];
        g_free(targets);
    }
    if (bmpTarget != GDK_NONE) {
        // Once data arrives its result is final, and a bad BMP is not retried as another form.
        // Only a null result goes on to the image request below.
        GtkSelectionData* data = gtk_clipboard_wait_for_contents(cb, bmpTarget);
        if (data) {
            const gint length = gtk_selection_data_get_length(data);
            const guchar* bytes = gtk_selection_data_get_data(data);
            // GTK reports a failed transfer as a negative length, which counts as damaged here,
            // like an empty one.
            status = length > 0 && bytes ? bmpFileToDib(bytes, (size_t)length, dib)
                                         : DibStatus::Damaged;
            gtk_selection_data_free(data);
            return status == DibStatus::Ok;
        }
    }

    GdkPixbuf* pixbuf = gtk_clipboard_wait_for_image(cb);
    if (!pixbuf) return false;
    const bool ok = dibOfPixbuf(pixbuf, dib);
    g_object_unref(pixbuf);
    if (!ok) status = DibStatus::Damaged;
    return ok;
}

bool gtkClipboardPutDib(const std::vector<uint8_t>& dib) {
    OfferedPicture* offered = new (std::nothrow) OfferedPicture;
    if (!offered) return false;
    try {
        offered->dib = dib;
    } catch (const std::bad_alloc&) {
        delete offered;
        return false;
    }
    // The BMP file is built before the clipboard is taken, so a block that fails leaves the
    // present contents alone.
    if (dibToBmpFile(dib.data(), dib.size(), offered->bmpFile) != DibStatus::Ok) {
        delete offered;
        return false;
    }
    GtkTargetEntry entries[] = {
        {const_cast<gchar*>(kBmpTargets[0]), 0, kInfoBmp},
        {const_cast<gchar*>(kBmpTargets[1]), 0, kInfoBmp},
        {const_cast<gchar*>(kBmpTargets[2]), 0, kInfoBmp},
        {const_cast<gchar*>("image/png"), 0, kInfoPng},
    };
    // On success the clipboard owns the offer and frees it through dropOffer.
    if (!gtk_clipboard_set_with_data(clipboard(), entries, G_N_ELEMENTS(entries), offerData,
                                     dropOffer, offered)) {
        // When GTK refuses, it ignores the callbacks, so dropOffer will not run and the offer is
        // freed here.
        delete offered;
        return false;
    }
    // A null list means every offered form may be stored by a clipboard manager, letting the
    // picture outlive the program.
    gtk_clipboard_set_can_store(clipboard(), nullptr, 0);
    // Spares the next query a round trip; it counts only while owner changes are watched.
    availability().known = true;
    availability().hasPicture = true;
    return true;
}

}  // namespace platform
