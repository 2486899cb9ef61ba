#pragma once

// A virtual X screen of the benchmark's own (Xvfb on a free display), the programs it starts on
// it, and what they draw, learnt from the damage extension: the server reports each drawing
// operation as it happens, so nothing is read back from the screen and the server does no more
// work than the programs give it.
#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class VirtualScreen {
public:
    using Clock = std::chrono::steady_clock;

    // What a program drew from one moment until it had drawn nothing for a while.
    struct Drawing {
        bool any = false;
        Clock::time_point last;  // when the last rectangle was reported
        int rectangles = 0;
        long long pixels = 0;
    };

    // `scale`: the QT_SCALE_FACTOR of every program started on the screen.
    VirtualScreen(int width, int height, int scale = 1);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen &) = delete;
    VirtualScreen &operator=(const VirtualScreen &) = delete;

    bool isUp() const { return x_ != nullptr; }
    int scale() const { return scale_; }
    Display *display() const { return x_; }

    // Starts `command` on this screen with LD_PRELOAD set to `preload` (if not empty) and no
    // session bus, so that neither program differs from the other by what it finds running.
    pid_t start(const std::vector<std::string> &command, const std::string &preload);
    void stop(pid_t pid);

    // The mapped top-level window whose title starts with `titlePrefix`, waited for.
    std::optional<Window> waitForWindow(const char *titlePrefix, std::chrono::seconds timeout);
    // Reports what is drawn into `window` from now on; the screen's root covers every window.
    void watch(Window window);

    // Handles the server's events until nothing was drawn for `quiet`, or until `first` passed
    // without any drawing at all. Requests for the clipboard are answered meanwhile.
    Drawing drawingUntilQuiet(Clock::duration first, Clock::duration quiet);

    // Owns the clipboard with `text`, served as UTF-8 to whoever asks.
    void setClipboard(std::string text);

private:
    std::vector<pid_t> programs_;  // stopped with the screen if still running
    pid_t server_ = -1;
    Display *x_ = nullptr;
    std::string displayName_;
    int scale_ = 1;
    int damageEvent_ = 0;
    unsigned long damage_ = 0;
    Window owner_ = 0;
    std::string clipboard_;
};
