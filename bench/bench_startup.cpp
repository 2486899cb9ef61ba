// From process start to the window's first settled frame on a virtual X screen, for Quennix and
// for the bare window. The settled frame is the last thing drawn before the screen stays still:
// the damage extension reports every drawing as it happens, so the server is never asked for
// pictures while the program starts, and the caret is kept from blinking.
//   bench_startup wall QUENNIX BARE_WINDOW NO_BLINK_LIBRARY [runs]
//       interleaved runs; prints the median milliseconds and the median peak resident memory
//   bench_startup instructions QUENNIX BARE_WINDOW NO_BLINK_LIBRARY OUTDIR
//       one run of each under callgrind, ended once it has settled; the counts are in
//       OUTDIR/quennix.out and OUTDIR/bare.out
#include "VirtualScreen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = VirtualScreen::Clock;

struct Program {
    const char *path;
    const char *name;
};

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

// `quiet` is longer than any pause between a starting window's paints.
std::optional<Sample> runToSettledFrame(VirtualScreen &screen, const std::vector<std::string> &command,
                                        const std::string &preload, Clock::duration timeout, Clock::duration quiet)
{
    const auto started = Clock::now();
    const pid_t pid = screen.start(command, preload);
    const VirtualScreen::Drawing drawing = screen.drawingUntilQuiet(timeout, quiet);
    std::optional<Sample> sample;
    if (drawing.any)
        sample = Sample{std::chrono::duration<double, std::milli>(drawing.last - started).count(), peakResidentKiB(pid)};
    screen.stop(pid);
    screen.drawingUntilQuiet(300ms, 100ms);  // the root, uncovered
    return sample;
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int wall(VirtualScreen &quennixScreen, VirtualScreen &bareScreen, const Program &quennix, const Program &bare,
         const std::string &preload, int runs)
{
    std::vector<double> quennixMs, bareMs;
    std::vector<long> quennixKiB, bareKiB;
    for (int run = 0; run < runs; ++run) {  // alternated, so both see the same machine
        const auto q = runToSettledFrame(quennixScreen, {quennix.path}, preload, 20s, 500ms);
        const auto b = runToSettledFrame(bareScreen, {bare.path}, preload, 20s, 500ms);
        if (!q || !b) {
            std::fprintf(stderr, "bench_startup: a window drew nothing\n");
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
int instructions(VirtualScreen &quennixScreen, VirtualScreen &bareScreen, const Program &quennix,
                 const Program &bare, const std::string &preload, const std::string &outDir)
{
    for (auto [program, screen] : {std::pair{&quennix, &quennixScreen}, std::pair{&bare, &bareScreen}}) {
        const std::vector<std::string> command{"valgrind", "--tool=callgrind", "--log-file=/dev/null",
                                               "--callgrind-out-file=" + outDir + "/" + program->name + ".out",
                                               program->path};
        if (!runToSettledFrame(*screen, command, preload, 300s, 15s)) {
            std::fprintf(stderr, "bench_startup: %s drew nothing under callgrind\n", program->name);
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc < 5 || (mode != "wall" && mode != "instructions") || (mode == "instructions" && argc < 6)) {
        std::fprintf(stderr, "usage: bench_startup wall QUENNIX BARE_WINDOW NO_BLINK_LIBRARY [runs]\n"
                             "       bench_startup instructions QUENNIX BARE_WINDOW NO_BLINK_LIBRARY OUTDIR\n");
        return 2;
    }
    VirtualScreen quennixScreen(1920, 1080), bareScreen(1920, 1080);
    if (!quennixScreen.isUp() || !bareScreen.isUp()) {
        std::fprintf(stderr, "bench_startup: a virtual screen did not come up\n");
        return 2;
    }
    const Program quennix{argv[2], "quennix"}, bare{argv[3], "bare"};
    return mode == "wall" ? wall(quennixScreen, bareScreen, quennix, bare, argv[4], argc > 5 ? std::max(3, std::atoi(argv[5])) : 21)
                          : instructions(quennixScreen, bareScreen, quennix, bare, argv[4], argv[5]);
}
