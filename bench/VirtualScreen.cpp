/*
 * Runs an X server as a child process and measures what programs draw on it through a single
 * client connection. The constructor learns the display number over a pipe, connects and watches
 * the root window; if a step fails, the connection stays null, which callers must check before
 * anything else. Damage events gather in that connection's queue until drawingUntilQuiet takes
 * them out, and clipboard requests are answered in that same loop, so a paste is served only while
 * it runs.
 */
#include "VirtualScreen.h"

#include "ClipboardReply.h"

#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

VirtualScreen::VirtualScreen(int width, int height, int scale)
    : scale_(scale)
{
    int number[2];
    if (pipe(number) != 0)
        return;
    server_ = fork();
    if (server_ == 0) {
        close(number[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        const std::string fd = std::to_string(number[1]);
        const std::string geometry = std::to_string(width) + 'x' + std::to_string(height) + "x24";
        // Xvfb writes the number of the display it found free to the descriptor given.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", geometry.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char *>(nullptr));
        _exit(127);
    }
    // While this copy of the write end stayed open, a server that failed to start would never give
    // the read below its end of file.
    close(number[1]);
    std::string read;
    char c = 0;
    while (server_ > 0 && ::read(number[0], &c, 1) == 1 && c != '\n')
        read += c;
    close(number[0]);
    if (read.empty())
        return;
    displayName_ = ':' + read;
    x_ = XOpenDisplay(displayName_.c_str());
    if (!x_)
        return;
    int error = 0;
    if (!XDamageQueryExtension(x_, &damageEvent_, &error)) {
        XCloseDisplay(x_);
        x_ = nullptr;
        return;
    }
    // Never mapped, so it draws nothing; it exists to own the clipboard selection.
    owner_ = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 1, 1, 0, 0, 0);
    watch(DefaultRootWindow(x_));
}

VirtualScreen::~VirtualScreen()
{
    // stop() takes the process out of the list, which ends the loop. Programs go first, then the
    // connection, then the server they all depend on.
    while (!programs_.empty())
        stop(programs_.back());
    if (x_)
        XCloseDisplay(x_);
    // After a failed fork this is -1, and kill() would take that as every process it may signal.
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

pid_t VirtualScreen::start(const std::vector<std::string> &command, const std::string &preload)
{
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", displayName_.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
        unsetenv("WAYLAND_DISPLAY");
        // Set even at 1, so that neither program inherits a factor of the benchmark's own.
        setenv("QT_SCALE_FACTOR", std::to_string(scale_).c_str(), 1);
        unsetenv("QT_SCREEN_SCALE_FACTORS");
        unsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
        if (!preload.empty())
            setenv("LD_PRELOAD", preload.c_str(), 1);
        std::vector<char *> arguments;
        for (const std::string &argument : command)
            arguments.push_back(const_cast<char *>(argument.c_str()));
        // execvp needs the null at the end; `command` must hold at least the program, which is
        // looked up in PATH.
        arguments.push_back(nullptr);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    programs_.push_back(pid);
    return pid;
}

void VirtualScreen::stop(pid_t pid)
{
    kill(pid, SIGTERM);
    // Blocks until the process has ended, so files it writes on exit are complete when this
    // returns.
    waitpid(pid, nullptr, 0);
    programs_.erase(std::remove(programs_.begin(), programs_.end(), pid), programs_.end());
    if (x_)
        XSync(x_, False);
}

std::optional<Window> VirtualScreen::waitForWindow(const char *titlePrefix, std::chrono::seconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    // Looks at least once, even with a timeout of zero, and only at direct children of the root.
    do {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        std::optional<Window> found;
        if (XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i) {
                XWindowAttributes attributes;
                char *name = nullptr;
                if (XGetWindowAttributes(x_, children[i], &attributes) && attributes.map_state == IsViewable &&
                    XFetchName(x_, children[i], &name) && name) {
                    if (std::strncmp(name, titlePrefix, std::strlen(titlePrefix)) == 0)
                        found = children[i];
                    XFree(name);
                }
            }
            if (children)
                XFree(children);
        }
        if (found)
            return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (Clock::now() < deadline);
    return std::nullopt;
}

void VirtualScreen::watch(Window window)
{
    // One damage object at a time, or drawing in both windows would be counted together.
    if (damage_)
        XDamageDestroy(x_, damage_);
    damage_ = XDamageCreate(x_, window, XDamageReportRawRectangles);
    XSync(x_, False);
}

VirtualScreen::Drawing VirtualScreen::drawingUntilQuiet(Clock::duration first, Clock::duration quiet)
{
    XFlush(x_);
    Drawing drawing;
    const auto started = Clock::now();
    for (;;) {
        // Events Xlib has already read no longer make the socket readable, so the queue must be
        // empty before ppoll sleeps.
        while (XPending(x_)) {
            XEvent event;
            XNextEvent(x_, &event);
            if (event.type == damageEvent_ + XDamageNotify) {
                const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
                drawing.any = true;
                drawing.last = Clock::now();
                ++drawing.rectangles;
                // Overlaps count each time: two 10 x 10 fills of one spot give 200. Widened first,
                // as 65535 x 65535 overflows an int.
                drawing.pixels += (long long)damage.area.width * damage.area.height;
            } else if (event.type == SelectionRequest) {
                support::answerClipboardRequest(x_, event.xselectionrequest, [this] { return &clipboard_; });
            }
        }
        // With `first` 300 ms and `quiet` 100 ms, no drawing returns at 300 ms; a rectangle at 250
        // ms moves the end to 350 ms, and each later one moves it again, without an upper limit.
        const auto deadline = drawing.any ? drawing.last + quiet : started + first;
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero())
            return drawing;
        pollfd connection{ConnectionNumber(x_), POLLIN, 0};
        const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec wait{time_t(nanoseconds / 1000000000), long(nanoseconds % 1000000000)};
        // The result is not needed: after an event, a timeout or a signal, the loop looks at the
        // queue and the clock again.
        ppoll(&connection, 1, &wait, nullptr);
    }
}

void VirtualScreen::setClipboard(std::string text)
{
    // Stored before ownership is claimed, so that no request can meet the old text.
    clipboard_ = std::move(text);
    XSetSelectionOwner(x_, XInternAtom(x_, "CLIPBOARD", False), owner_, CurrentTime);
    XSync(x_, False);
}
