// Window captures and pixel counts for the end-to-end tests, one small
// program for what they poll many times a second.  ImageMagick's import and
// a Python interpreter each cost a quarter of a second of processor time per
// start on a small machine; four journeys polling at once on two cores took
// more of the processors than the programs they watched.
//
//   e2e_pixels capture WINDOW FILE      the window's picture (WINDOW: an X id
//                                       or "root") as a binary PPM (P6)
//   e2e_pixels pixel FILE X Y           "R G B" of the pixel (rows from the top)
//   e2e_pixels diff FILE_A FILE_B       how many pixels differ
//   e2e_pixels nonwhite FILE X Y W H    how many pixels of the box are not white
//   e2e_pixels black FILE X Y W H       how many pixels of the box are black
//   e2e_pixels diffin FILE_A FILE_B X Y W H
//                                       how many pixels inside the box differ
//   e2e_pixels diffout FILE_A FILE_B X Y W H
//                                       how many pixels outside the box differ
//   e2e_pixels count FILE X Y W H R G B TOL
//                                       how many pixels of the box are within TOL
//                                       of (R, G, B) on every channel
//   e2e_pixels reach FILE X Y DX DY     how many steps of (DX, DY) from (X, Y)
//                                       reach the first pixel that is not white
//                                       (-1: none)
//   e2e_pixels crop FILE X Y W H OUT    the box of the picture as a picture of its own
//   e2e_pixels zeros FILE               the percentage of colour bytes that are 0
//                                       (a window not drawn yet is all black)
//
// Boxes are clipped to the picture.  Errors go to standard error with exit
// status 1; a wrong command line gives this usage and status 2.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A picture read from a file is mapped, not copied: on a small virtual
// machine each page of fresh memory a program touches costs tens of
// microseconds, more than the counting itself.
struct Picture {
    int width = 0, height = 0;
    const unsigned char* rgb = nullptr;  // rows from the top, three bytes a pixel
    size_t bytes() const { return (size_t)width * height * 3; }
    const unsigned char* at(int x, int y) const { return rgb + ((size_t)y * width + x) * 3; }
};

[[noreturn]] void die(const std::string& message) {
    std::fprintf(stderr, "e2e_pixels: %s\n", message.c_str());
    std::exit(1);
}

[[noreturn]] void usage() {
    std::fputs("usage: e2e_pixels capture WINDOW FILE | pixel FILE X Y | diff A B | nonwhite|black FILE X Y W H |\n"
               "       diffin|diffout A B X Y W H | count FILE X Y W H R G B TOL | reach FILE X Y DX DY |\n"
               "       crop FILE X Y W H OUT | zeros FILE\n",
               stderr);
    std::exit(2);
}

int number(const char* text) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno || end == text || *end || v < -1000000000L || v > 1000000000L) usage();
    return (int)v;
}

// Reads a binary PPM with 8-bit samples; comments are allowed in the header.
// The mapping stays until the program ends.
Picture readPicture(const char* path) {
    const int fd = open(path, O_RDONLY);
    if (fd < 0) die(std::string(path) + ": " + std::strerror(errno));
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_size <= 0) die(std::string(path) + ": empty or unreadable");
    const size_t size = (size_t)st.st_size;
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    close(fd);
    if (mapped == MAP_FAILED) die(std::string(path) + ": " + std::strerror(errno));
    const unsigned char* data = static_cast<const unsigned char*>(mapped);
    size_t pos = 0;
    std::vector<std::string> fields;
    while (fields.size() < 4) {
        while (pos < size && std::isspace(data[pos])) pos++;
        if (pos < size && data[pos] == '#') {
            while (pos < size && data[pos] != '\n') pos++;
            continue;
        }
        const size_t start = pos;
        while (pos < size && !std::isspace(data[pos]) && pos - start < 16) pos++;
        if (start == pos) die(std::string(path) + ": not a binary PPM");
        fields.emplace_back(data + start, data + pos);
    }
    if (fields[0] != "P6") die(std::string(path) + ": not a binary PPM");
    Picture p;
    p.width = std::atoi(fields[1].c_str());
    p.height = std::atoi(fields[2].c_str());
    if (fields[3] != "255") die(std::string(path) + ": only 8-bit PPM is read");
    if (p.width <= 0 || p.height <= 0 || p.width > 100000 || p.height > 100000)
        die(std::string(path) + ": bad size");
    if (pos + 1 + p.bytes() > size) die(std::string(path) + ": truncated");
    p.rgb = data + pos + 1;
    return p;
}

int shiftOf(unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        s++;
    }
    return s;
}

int channel(unsigned long pixel, unsigned long mask, int shift) {
    const unsigned long top = mask >> shift;
    const unsigned long v = (pixel & mask) >> shift;
    return top ? (int)(v * 255 / top) : 0;
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// Captures the window in bands of rows through one image buffer, written
// out band by band, so the program touches a few hundred kilobytes however
// large the window is.  Written beside and renamed: a test polling the file
// never reads half of it.
void capture(const char* window, const char* path) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) die("cannot open the display");
    XSetErrorHandler(ignoreErrors);
    Window w = std::strcmp(window, "root") == 0 ? DefaultRootWindow(display)
                                                : (Window)std::strtoul(window, nullptr, 0);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, w, &attributes)) die(std::string("no window ") + window);
    const int width = attributes.width, height = attributes.height, band = 32;
    XImage* image = XGetImage(display, w, 0, 0, width, std::min(band, height), AllPlanes, ZPixmap);
    if (!image) die(std::string("cannot capture the window ") + window);
    const unsigned long rm = image->red_mask, gm = image->green_mask, bm = image->blue_mask;
    const int rs = shiftOf(rm), gs = shiftOf(gm), bs = shiftOf(bm);
    std::vector<unsigned char> rows((size_t)width * band * 3);
    const std::string temporary = std::string(path) + ".part";
    FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) die(temporary + ": " + std::strerror(errno));
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    for (int y0 = 0; y0 < height; y0 += band) {
        const int n = std::min(band, height - y0);
        if (y0 > 0 && !XGetSubImage(display, w, 0, y0, width, n, AllPlanes, ZPixmap, image, 0, 0))
            die(std::string("cannot capture the window ") + window);
        unsigned char* out = rows.data();
        for (int y = 0; y < n; y++) {
            for (int x = 0; x < width; x++) {
                const unsigned long v = XGetPixel(image, x, y);
                *out++ = (unsigned char)channel(v, rm, rs);
                *out++ = (unsigned char)channel(v, gm, gs);
                *out++ = (unsigned char)channel(v, bm, bs);
            }
        }
        const size_t bytes = (size_t)width * n * 3;
        if (std::fwrite(rows.data(), 1, bytes, f) != bytes) die(temporary + ": cannot write");
    }
    if (std::fclose(f) != 0) die(temporary + ": cannot write");
    XDestroyImage(image);
    XCloseDisplay(display);
    if (std::rename(temporary.c_str(), path) != 0) die(std::string(path) + ": " + std::strerror(errno));
}

struct Box {
    int x0, y0, x1, y1;  // clipped, half open
};

Box clip(const Picture& p, int x, int y, int w, int h) {
    Box b{std::max(0, x), std::max(0, y), std::min(p.width, x + w), std::min(p.height, y + h)};
    if (b.x1 < b.x0) b.x1 = b.x0;
    if (b.y1 < b.y0) b.y1 = b.y0;
    return b;
}

template <class Test>
long countIn(const Picture& p, const Box& b, Test test) {
    long n = 0;
    for (int y = b.y0; y < b.y1; y++)
        for (int x = b.x0; x < b.x1; x++)
            if (test(p.at(x, y))) n++;
    return n;
}

long differing(const Picture& a, const Picture& b, const Box& box) {
    long n = 0;
    for (int y = box.y0; y < box.y1; y++) {
        const unsigned char* pa = a.at(box.x0, y);
        const unsigned char* pb = b.at(box.x0, y);
        const size_t bytes = (size_t)(box.x1 - box.x0) * 3;
        if (std::memcmp(pa, pb, bytes) == 0) continue;
        for (size_t i = 0; i < bytes; i += 3)
            if (pa[i] != pb[i] || pa[i + 1] != pb[i + 1] || pa[i + 2] != pb[i + 2]) n++;
    }
    return n;
}

void sameSize(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) die("pictures differ in size");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) usage();
    const std::string cmd = argv[1];
    if (cmd == "capture" && argc == 4) {
        capture(argv[2], argv[3]);
    } else if (cmd == "pixel" && argc == 5) {
        const Picture p = readPicture(argv[2]);
        const int x = number(argv[3]), y = number(argv[4]);
        if (x < 0 || y < 0 || x >= p.width || y >= p.height) die("outside the picture");
        const unsigned char* c = p.at(x, y);
        std::printf("%d %d %d\n", c[0], c[1], c[2]);
    } else if (cmd == "diff" && argc == 4) {
        const Picture a = readPicture(argv[2]), b = readPicture(argv[3]);
        sameSize(a, b);
        std::printf("%ld\n", differing(a, b, Box{0, 0, a.width, a.height}));
    } else if ((cmd == "nonwhite" || cmd == "black") && argc == 7) {
        const Picture p = readPicture(argv[2]);
        const Box b = clip(p, number(argv[3]), number(argv[4]), number(argv[5]), number(argv[6]));
        const bool black = cmd == "black";
        std::printf("%ld\n", countIn(p, b, [black](const unsigned char* c) {
                        return black ? (c[0] == 0 && c[1] == 0 && c[2] == 0)
                                     : !(c[0] == 255 && c[1] == 255 && c[2] == 255);
                    }));
    } else if ((cmd == "diffin" || cmd == "diffout") && argc == 8) {
        const Picture a = readPicture(argv[2]), b = readPicture(argv[3]);
        sameSize(a, b);
        const Box box = clip(a, number(argv[4]), number(argv[5]), number(argv[6]), number(argv[7]));
        const long inside = differing(a, b, box);
        std::printf("%ld\n", cmd == "diffin" ? inside : differing(a, b, Box{0, 0, a.width, a.height}) - inside);
    } else if (cmd == "count" && argc == 11) {
        const Picture p = readPicture(argv[2]);
        const Box b = clip(p, number(argv[3]), number(argv[4]), number(argv[5]), number(argv[6]));
        const int want[3] = {number(argv[7]), number(argv[8]), number(argv[9])};
        const int tol = number(argv[10]);
        std::printf("%ld\n", countIn(p, b, [&](const unsigned char* c) {
                        return std::abs(c[0] - want[0]) <= tol && std::abs(c[1] - want[1]) <= tol &&
                               std::abs(c[2] - want[2]) <= tol;
                    }));
    } else if (cmd == "reach" && argc == 7) {
        const Picture p = readPicture(argv[2]);
        int x = number(argv[3]), y = number(argv[4]);
        const int dx = number(argv[5]), dy = number(argv[6]);
        long steps = 0;
        while (x >= 0 && y >= 0 && x < p.width && y < p.height) {
            const unsigned char* c = p.at(x, y);
            if (!(c[0] == 255 && c[1] == 255 && c[2] == 255)) {
                std::printf("%ld\n", steps);
                return 0;
            }
            if (dx == 0 && dy == 0) break;
            x += dx;
            y += dy;
            steps++;
        }
        std::printf("-1\n");
    } else if (cmd == "crop" && argc == 8) {
        const Picture p = readPicture(argv[2]);
        const Box b = clip(p, number(argv[3]), number(argv[4]), number(argv[5]), number(argv[6]));
        if (b.x1 <= b.x0 || b.y1 <= b.y0) die("the box lies outside the picture");
        const std::string temporary = std::string(argv[7]) + ".part";
        FILE* f = std::fopen(temporary.c_str(), "wb");
        if (!f) die(temporary + ": " + std::strerror(errno));
        std::fprintf(f, "P6\n%d %d\n255\n", b.x1 - b.x0, b.y1 - b.y0);
        const size_t row = (size_t)(b.x1 - b.x0) * 3;
        for (int y = b.y0; y < b.y1; y++)
            if (std::fwrite(p.at(b.x0, y), 1, row, f) != row) die(temporary + ": cannot write");
        if (std::fclose(f) != 0) die(temporary + ": cannot write");
        if (std::rename(temporary.c_str(), argv[7]) != 0) die(std::string(argv[7]) + ": " + std::strerror(errno));
    } else if (cmd == "zeros" && argc == 3) {
        const Picture p = readPicture(argv[2]);
        const long zeros = (long)std::count(p.rgb, p.rgb + p.bytes(), 0);
        std::printf("%ld\n", 100 * zeros / std::max<long>(1, (long)p.bytes()));
    } else {
        usage();
    }
    return 0;
}
