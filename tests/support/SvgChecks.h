// What the SVG tests share: the SVG 1.1 DTD that xmllint validates against
// (Debian's w3c-sgml-lib) and the pixels of a picture rsvg-convert rendered.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace testing_support {

inline const char* const kSvg11Dtd =
    "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG11-20110816/svg11.dtd";

struct Pixel {
    int r, g, b, a;
};

// The pixel of a rendered picture at (x, y) from its top-left corner.
inline Pixel pixelAt(GdkPixbuf* p, int x, int y) {
    const int n = gdk_pixbuf_get_n_channels(p);
    const guchar* px = gdk_pixbuf_get_pixels(p) + y * gdk_pixbuf_get_rowstride(p) + x * n;
    return Pixel{px[0], px[1], px[2], n == 4 ? px[3] : 255};
}

}  // namespace testing_support
