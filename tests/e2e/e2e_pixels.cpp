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
// The program's published state (with TILVANO_PUBLISH_STATE set, see
// src/app/SettledSignal.h), each printed as the program last published it:
//   e2e_pixels state WINDOW             the state as it stands
//   e2e_pixels synced WINDOW SECONDS    pings the window, then waits until the
//                                       program has handled every event sent
//                                       before the ping and drawn what they asked
//   e2e_pixels settle WINDOW SECONDS    as synced, and until nothing moves: no
//                                       frame drawn or asked for, no animation
//   e2e_pixels frames WINDOW N SECONDS  waits until N frames have been drawn
//   e2e_pixels ticks WINDOW N SECONDS   waits until N animation ticks have run
// A wait that runs out of time prints the last state and fails (status 1).
//
// Boxes are clipped to the picture.  Errors go to standard error with exit
// status 1; a wrong command line gives this usage and status 2.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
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
               "       crop FILE X Y W H OUT | zeros FILE | state WINDOW | synced|settle WINDOW SECONDS |\n"
               "       frames|ticks WINDOW N SECONDS\n",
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

// ---- the program's published state ----------------------------------------

struct State {
    bool present = false;
    std::string text;
    unsigned long ack = 0, frames = 0, ticks = 0, input = 0;
    int after = 0, idle = 0;
};

// "ack=K after=A frames=F ticks=T input=I scripts=S kept=M idle=B"; fields in any order,
// unknown ones skipped.
State parseState(const std::string& text) {
    State s;
    s.text = text;
    size_t p = 0;
    int fields = 0;
    while (p < text.size()) {
        const size_t end = std::min(text.find(' ', p), text.size());
        const std::string item = text.substr(p, end - p);
        p = end + 1;
        const size_t eq = item.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = item.substr(0, eq);
        const unsigned long v = std::strtoul(item.c_str() + eq + 1, nullptr, 10);
        if (key == "ack") s.ack = v, fields++;
        else if (key == "after") s.after = (int)v, fields++;
        else if (key == "frames") s.frames = v, fields++;
        else if (key == "ticks") s.ticks = v, fields++;
        else if (key == "input") s.input = v, fields++;
        else if (key == "idle") s.idle = (int)v, fields++;
    }
    s.present = fields == 6;
    return s;
}

struct StateWatch {
    Display* display = nullptr;
    Window window = None;
    Atom state = None, ping = None;
};

StateWatch openWatch(const char* window) {
    StateWatch w;
    w.display = XOpenDisplay(nullptr);
    if (!w.display) die("cannot open the display");
    XSetErrorHandler(ignoreErrors);
    w.window = (Window)std::strtoul(window, nullptr, 0);
    XWindowAttributes attributes;
    if (!w.window || !XGetWindowAttributes(w.display, w.window, &attributes))
        die(std::string("no window ") + window);
    w.state = XInternAtom(w.display, "_TILVANO_STATE", False);
    w.ping = XInternAtom(w.display, "_TILVANO_PING", False);
    // Each change of the state comes as an event: no polling.
    XSelectInput(w.display, w.window, PropertyChangeMask);
    return w;
}

State readState(const StateWatch& w) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(w.display, w.window, w.state, 0, 256, False, AnyPropertyType, &type, &format, &count,
                           &left, &data) != Success)
        die("the window is gone");
    std::string text;
    if (data && format == 8) text.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    return parseState(text);
}

double monotonicSeconds() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// Waits until `done` holds for the published state or `seconds` pass;
// prints the last state either way.
template <class Done>
int waitForState(const StateWatch& w, double seconds, const char* what, Done done) {
    const double end = monotonicSeconds() + seconds;
    State s = readState(w);
    while (!done(s)) {
        const double left = end - monotonicSeconds();
        if (left <= 0) {
            std::printf("%s\n", s.present ? s.text.c_str() : "(no state)");
            std::fprintf(stderr, "e2e_pixels: %s within %g s (state: %s)\n", what, seconds,
                         s.present ? s.text.c_str() : "none published; is TILVANO_PUBLISH_STATE set?");
            return 1;
        }
        // A state event, or a look now and then all the same (the window
        // may end without one).
        if (!XPending(w.display)) {
            pollfd fd{ConnectionNumber(w.display), POLLIN, 0};
            poll(&fd, 1, (int)std::min(500.0, left * 1000 + 1));
        }
        while (XPending(w.display)) {
            XEvent event;
            XNextEvent(w.display, &event);
        }
        s = readState(w);
    }
    std::printf("%s\n", s.text.c_str());
    return 0;
}

// Pings the window: a number the program will acknowledge once it has
// handled every event the server made before the ping.
unsigned long sendPing(const StateWatch& w) {
    const State before = readState(w);
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    unsigned long id = ((unsigned long)t.tv_sec * 1000000UL + t.tv_nsec / 1000) & 0x7fffffffUL;
    if (id == before.ack || id == 0) id = before.ack + 1;
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = w.window;
    event.xclient.message_type = w.ping;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)id;
    if (!XSendEvent(w.display, w.window, False, NoEventMask, &event)) die("cannot ping the window");
    XFlush(w.display);
    return id;
}

double seconds(const char* text) {
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    if (errno || end == text || *end || !(v >= 0) || v > 3600) usage();
    return v;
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
    } else if (cmd == "state" && argc == 3) {
        const StateWatch w = openWatch(argv[2]);
        const State s = readState(w);
        std::printf("%s\n", s.present ? s.text.c_str() : "");
    } else if ((cmd == "synced" || cmd == "settle") && argc == 4) {
        const double budget = seconds(argv[3]);
        const StateWatch w = openWatch(argv[2]);
        const unsigned long id = sendPing(w);
        const bool still = cmd == "settle";
        return waitForState(w, budget, still ? "the program did not settle" : "the program did not catch up",
                            [id, still](const State& s) {
                                return s.present && s.ack == id && s.after >= 1 && (!still || s.idle);
                            });
    } else if ((cmd == "frames" || cmd == "ticks") && argc == 5) {
        const int want = number(argv[3]);
        const double budget = seconds(argv[4]);
        const StateWatch w = openWatch(argv[2]);
        const bool frames = cmd == "frames";
        return waitForState(w, budget, frames ? "too few frames were drawn" : "too few ticks ran",
                            [want, frames](const State& s) {
                                return s.present && (frames ? s.frames : s.ticks) >= (unsigned long)want;
                            });
    } else {
        usage();
    }
    return 0;
}
