// From process start to the window's first frame on a virtual X screen, and the process's peak
// resident memory by then, for Quennix and for a bare Qt window with one text box.
//   bench_startup QUENNIX BARE_WINDOW [runs]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::optional<Window> findWindow(Display *x, Window parent, const char *titlePrefix)
{
    Window root = 0, parentOut = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, parent, &root, &parentOut, &children, &count))
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !found; ++i) {
        char *name = nullptr;
        if (XFetchName(x, children[i], &name) && name) {
            if (std::strncmp(name, titlePrefix, std::strlen(titlePrefix)) == 0)
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

// A frame is on screen once the window is mapped and its top-left pixels are no longer the
// screen's black.
bool frameShown(Display *x, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage *image = XGetImage(x, window, 0, 0, 4, 4, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const bool painted = (XGetPixel(image, 2, 2) & 0xFFFFFF) != 0;
    XDestroyImage(image);
    return painted;
}

long peakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

struct Sample {
    double milliseconds;
    long peakKiB;
};

std::optional<Sample> measure(Display *x, const char *program, const char *titlePrefix)
{
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    std::optional<Sample> sample;
    while (Clock::now() - start < std::chrono::seconds(20)) {
        if (auto window = findWindow(x, DefaultRootWindow(x), titlePrefix); window && frameShown(x, *window)) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            sample = Sample{ms, peakResidentKiB(pid)};
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XSync(x, False);
    return sample;
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_startup QUENNIX BARE_WINDOW [runs]   (needs DISPLAY)\n");
        return 2;
    }
    const int runs = argc > 3 ? std::max(3, std::atoi(argv[3])) : 15;
    Display *x = XOpenDisplay(nullptr);
    if (!x) {
        std::fprintf(stderr, "bench_startup: cannot open the display\n");
        return 2;
    }
    std::vector<double> quennixMs, bareMs;
    std::vector<long> quennixKiB, bareKiB;
    for (int run = 0; run < runs; ++run) {  // alternated, so both see the same machine
        const auto quennix = measure(x, argv[1], "Quennix  //  ");
        const auto bare = measure(x, argv[2], "bare window");
        if (!quennix || !bare) {
            std::fprintf(stderr, "bench_startup: a window did not appear\n");
            return 1;
        }
        quennixMs.push_back(quennix->milliseconds);
        quennixKiB.push_back(quennix->peakKiB);
        bareMs.push_back(bare->milliseconds);
        bareKiB.push_back(bare->peakKiB);
    }
    XCloseDisplay(x);
    const double timeRatio = median(quennixMs) / median(bareMs);
    const double memoryRatio = double(median(quennixKiB)) / double(median(bareKiB));
    std::printf("start-up to first frame: Quennix %.1f ms, bare window %.1f ms, ratio %.2f (goal at most 1.3)\n",
                median(quennixMs), median(bareMs), timeRatio);
    std::printf("peak resident memory: Quennix %ld KiB, bare window %ld KiB, ratio %.2f (goal at most 1.3)\n",
                median(quennixKiB), median(bareKiB), memoryRatio);
    return timeRatio <= 1.3 && memoryRatio <= 1.3 ? 0 : 1;
}
