// early-clicks TITLE X,Y [X,Y...]
//
// Clicks at points of a window the moment it is mapped. Waits on the X
// display of $DISPLAY for a top-level window to be mapped that holds a
// window with the title TITLE (a window manager maps its frame; the
// program's own window is inside it), then clicks at each point, given in
// the pixels of that window's client area, through the XTest extension:
// at once, in this order, 5 ms apart. Prints "ready" once it listens
// (start the program after that), then per click "click N: M ms after the
// map".
// Ends with status 1 when no such window is mapped within 30 s.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/select.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr useconds_t kClickGapUs = 5000;

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

std::string Title(Display* display, Window window)
{
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

// The window with the title among the window and its descendants.
Window FindTitled(Display* display, Window window, const std::string& title)
{
    if (Title(display, window) == title)
        return window;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i)
            found = FindTitled(display, children[i], title);
        if (children)
            XFree(children);
    }
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: early-clicks TITLE X,Y [X,Y...]\n");
        return 2;
    }
    const std::string title = argv[1];
    std::vector<std::pair<int, int>> points;
    for (int i = 2; i < argc; ++i) {
        int x = 0, y = 0;
        if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2) {
            std::fprintf(stderr, "early-clicks: not a point: %s\n", argv[i]);
            return 2;
        }
        points.emplace_back(x, y);
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "early-clicks: no X display\n");
        return 2;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "early-clicks: the X server has no XTest extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);

    const double start = NowMs();
    Window target = 0;
    double mapped = 0;
    while (!target && NowMs() - start < 30000) {
        while (!target && XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == MapNotify && !e.xmap.override_redirect) {
                target = FindTitled(display, e.xmap.window, title);
                mapped = NowMs();
            }
        }
        if (target)
            break;
        fd_set read{};
        FD_ZERO(&read);
        FD_SET(ConnectionNumber(display), &read);
        timeval wait{0, 100000};
        select(ConnectionNumber(display) + 1, &read, nullptr, nullptr, &wait);
    }
    if (!target) {
        std::fprintf(stderr, "early-clicks: no window \"%s\" mapped within 30 s\n", title.c_str());
        return 1;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Clicks sent within the same millisecond reach the program with
        // pointer positions mixed up (each press is not preceded by its
        // move), which no hand can do; 5 ms apart they are still 200 a
        // second.
        if (i > 0)
            usleep(kClickGapUs);
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display, target, root, points[i].first, points[i].second, &x, &y, &child);
        XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
        std::printf("click %zu: %.1f ms after the map\n", i + 1, NowMs() - mapped);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
