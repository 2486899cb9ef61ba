// From process start to the window's first frame on a virtual X screen, for Quennix and for a
// bare Qt window with one text box. The first frame is the first moment the whole window shows
// its settled picture, learnt from a run before the measured ones.
//   bench_startup wall QUENNIX BARE_WINDOW [runs]
//       interleaved runs; prints the median milliseconds and the median peak resident memory
//   bench_startup instructions QUENNIX BARE_WINDOW OUTDIR
//       one run of each under callgrind, ended at its first frame; the counts are in
//       OUTDIR/quennix.out and OUTDIR/bare.out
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
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Picture = std::string;

struct Program {
    const char *path;
    const char *titlePrefix;
    const char *name;
    std::set<Picture> settled;  // the caret blinks, so more than one
};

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

// Every pixel of the window, or nothing while it is not on screen.
std::optional<Picture> grab(Display *x, const char *titlePrefix)
{
    const auto window = findWindow(x, DefaultRootWindow(x), titlePrefix);
    if (!window)
        return std::nullopt;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x, *window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    XImage *image = XGetImage(x, *window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    Picture picture(image->data, std::size_t(image->bytes_per_line) * std::size_t(image->height));
    XDestroyImage(image);
    return picture;
}

long peakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

pid_t start(const std::vector<std::string> &command)
{
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        std::vector<char *> arguments;
        for (const std::string &argument : command)
            arguments.push_back(const_cast<char *>(argument.c_str()));
        arguments.push_back(nullptr);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    return pid;
}

void stop(Display *x, pid_t pid)
{
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XSync(x, False);
}

// Watches a first run until its picture has stopped changing but for the caret.
bool learnSettledPicture(Display *x, Program &program)
{
    const pid_t pid = start({program.path});
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!grab(x, program.titlePrefix) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    for (int i = 0; i < 12; ++i) {
        if (auto picture = grab(x, program.titlePrefix))
            program.settled.insert(std::move(*picture));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    stop(x, pid);
    return !program.settled.empty() && program.settled.size() <= 2;
}

struct Sample {
    double milliseconds;
    long peakKiB;
};

std::optional<Sample> runToFirstFrame(Display *x, const Program &program, const std::vector<std::string> &command,
                                      std::chrono::seconds timeout)
{
    const auto started = Clock::now();
    const pid_t pid = start(command);
    std::optional<Sample> sample;
    while (Clock::now() - started < timeout) {
        if (auto picture = grab(x, program.titlePrefix); picture && program.settled.count(*picture)) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            sample = Sample{ms, peakResidentKiB(pid)};
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    stop(x, pid);
    return sample;
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int wall(Display *x, Program &quennix, Program &bare, int runs)
{
    std::vector<double> quennixMs, bareMs;
    std::vector<long> quennixKiB, bareKiB;
    for (int run = 0; run < runs; ++run) {  // alternated, so both see the same machine
        const auto q = runToFirstFrame(x, quennix, {quennix.path}, std::chrono::seconds(20));
        const auto b = runToFirstFrame(x, bare, {bare.path}, std::chrono::seconds(20));
        if (!q || !b) {
            std::fprintf(stderr, "bench_startup: a window did not reach its settled picture\n");
            return 1;
        }
        quennixMs.push_back(q->milliseconds);
        quennixKiB.push_back(q->peakKiB);
        bareMs.push_back(b->milliseconds);
        bareKiB.push_back(b->peakKiB);
    }
    std::printf("startup|%.1f|%.1f\n", median(quennixMs), median(bareMs));
    std::printf("memory|%ld|%ld\n", median(quennixKiB), median(bareKiB));
    return 0;
}

// Callgrind writes its counts when the process ends, the terminating signal included.
int instructions(Display *x, Program &quennix, Program &bare, const std::string &outDir)
{
    for (Program *program : {&quennix, &bare}) {
        const std::vector<std::string> command{"valgrind", "--tool=callgrind", "--log-file=/dev/null",
                                               "--callgrind-out-file=" + outDir + "/" + program->name + ".out",
                                               program->path};
        if (!runToFirstFrame(x, *program, command, std::chrono::seconds(300))) {
            std::fprintf(stderr, "bench_startup: %s did not reach its settled picture under callgrind\n", program->name);
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc < 4 || (mode != "wall" && mode != "instructions") || (mode == "instructions" && argc < 5)) {
        std::fprintf(stderr, "usage: bench_startup wall QUENNIX BARE_WINDOW [runs]\n"
                             "       bench_startup instructions QUENNIX BARE_WINDOW OUTDIR   (both need DISPLAY)\n");
        return 2;
    }
    Display *x = XOpenDisplay(nullptr);
    if (!x) {
        std::fprintf(stderr, "bench_startup: cannot open the display\n");
        return 2;
    }
    Program quennix{argv[2], "Quennix  //  ", "quennix", {}};
    Program bare{argv[3], "bare window", "bare", {}};
    for (Program *program : {&quennix, &bare}) {
        if (!learnSettledPicture(x, *program)) {
            std::fprintf(stderr, "bench_startup: %s did not settle\n", program->name);
            return 1;
        }
    }
    const int status = mode == "wall" ? wall(x, quennix, bare, argc > 4 ? std::max(3, std::atoi(argv[4])) : 21)
                                      : instructions(x, quennix, bare, argv[4]);
    XCloseDisplay(x);
    return status;
}
