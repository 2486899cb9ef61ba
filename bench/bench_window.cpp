// What a user waits for on a real X server: from a key press, click, paste or resize sent to the
// window until the last rectangle it made the window draw, for Quennix and for the bare window,
// each on a virtual screen of its own, their samples interleaved.
//   bench_window QUENNIX BARE_WINDOW NO_BLINK_LIBRARY [samples [scale [case]]]
// At scale 2 both run with QT_SCALE_FACTOR=2 on screens of 3840 x 2160, the same screen in their
// own pixels as 1920 x 1080 at scale 1. Prints one line per case: CASE|Quennix's median us|the bare window's|their median rectangles
// drawn|their median pixels drawn.
#include "VirtualScreen.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = VirtualScreen::Clock;

// Longer than any pause between the paints one event causes, shorter than a user's next event.
constexpr auto kQuiet = 50ms;

struct Program {
    const char *name;
    std::unique_ptr<VirtualScreen> screen;
    pid_t pid = -1;
    Window window = 0;

    Display *x() const { return screen->display(); }
    // The window's pixels per pixel of the program's own.
    int scale() const { return screen->scale(); }

    VirtualScreen::Drawing settle(Clock::duration first = 100ms, Clock::duration quiet = kQuiet)
    {
        return screen->drawingUntilQuiet(first, quiet);
    }

    void key(KeySym symbol, KeySym modifier = NoSymbol)
    {
        const KeyCode code = XKeysymToKeycode(x(), symbol);
        const KeyCode held = modifier == NoSymbol ? 0 : XKeysymToKeycode(x(), modifier);
        if (held)
            XTestFakeKeyEvent(x(), held, True, CurrentTime);
        XTestFakeKeyEvent(x(), code, True, CurrentTime);
        XTestFakeKeyEvent(x(), code, False, CurrentTime);
        if (held)
            XTestFakeKeyEvent(x(), held, False, CurrentTime);
        XFlush(x());
    }

    // Points at a place in the window, given in the program's own pixels, and lets it draw what
    // hovering there changes.
    void pointAt(int left, int top)
    {
        int rootLeft = 0, rootTop = 0;
        Window child = 0;
        XTranslateCoordinates(x(), window, DefaultRootWindow(x()), left * scale(), top * scale(), &rootLeft, &rootTop,
                              &child);
        XTestFakeMotionEvent(x(), DefaultScreen(x()), rootLeft, rootTop, CurrentTime);
        settle();
    }

    void click()
    {
        XTestFakeButtonEvent(x(), Button1, True, CurrentTime);
        XTestFakeButtonEvent(x(), Button1, False, CurrentTime);
        XFlush(x());
    }

    // In the program's own pixels.
    void resize(int width, int height)
    {
        XResizeWindow(x(), window, unsigned(width * scale()), unsigned(height * scale()));
        XFlush(x());
    }

    // The input box (at the same place in both windows) holds `text`, with the caret at its end.
    void setText(const std::string &text)
    {
        pointAt(600, 590);
        click();
        settle();
        key(XK_a, XK_Control_L);
        settle();
        if (text.empty()) {
            key(XK_Delete);
        } else {
            screen->setClipboard(text);
            key(XK_v, XK_Control_L);
        }
        settle(5s);
        pointAt(1190, 750);  // off every control, so that nothing shows as hovered
    }
};

struct Case {
    const char *name;
    std::function<void(Program &)> prepare;
    std::function<void(Program &, int sample)> action;
    std::function<void(Program &, int sample)> takeBack;  // may be empty
    int samplesPer100 = 100;                               // of the samples asked for
    std::function<void(Program &, int sample)> aim = {};  // untimed, before the action: where to click
    // Nothing drawn for this long ends the action's drawing and the taking back's.
    Clock::duration quiet = kQuiet;
};

// Alternating characters, so that every key changes a cell.
KeySym keyFor(int sample)
{
    return sample % 2 == 0 ? XK_a : XK_b;
}

std::string repeated(std::size_t count, char c)
{
    return std::string(count, c);
}

// Every code the glyphs draw and a few they do not, so that no two neighbours are alike.
std::string varied(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += char(0x20 + (i * 7) % 0x5F);
    return text;
}

std::string linesOf60(std::size_t count)
{
    std::string line = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789 ";
    line.resize(59, '.');
    line += '\n';
    std::string text;
    text.reserve(count);
    while (text.size() + line.size() <= count)
        text += line;
    return text + std::string(count - text.size(), 'X');
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Samples {
    std::vector<double> microseconds;
    std::vector<int> rectangles;
    std::vector<long long> pixels;
};

std::vector<Case> cases()
{
    auto typeKey = [](Program &p, int sample) { p.key(keyFor(sample)); };
    auto backspace = [](Program &p, int) { p.key(XK_BackSpace); };
    auto textAtEnd = [](std::string text) { return [text](Program &p) { p.setText(text); }; };
    auto textAtStart = [](std::string text) {
        return [text](Program &p) {
            p.setText(text);
            p.key(XK_Home, XK_Control_L);
            p.settle();
        };
    };
    auto clickAt = [](int left, int top) {
        return [left, top](Program &p, int) {
            p.pointAt(left, top);
            p.click();
        };
    };
    auto pointAt = [](int left, int top) { return [left, top](Program &p, int) { p.pointAt(left, top); }; };
    auto click = [](Program &p, int) { p.click(); };
    auto resizeTo = [](int width, int height) { return [width, height](Program &p, int) { p.resize(width, height); }; };
    auto resizedWithText = [](int width, int height) {
        return [width, height](Program &p) {
            p.setText("HELLO");
            p.resize(width, height);
            p.settle();
        };
    };
    // Test's and Clear's middles.
    const auto test = clickAt(39, 452), clear = clickAt(39, 480);
    return {
        {"key at 0 characters", textAtEnd(""), typeKey, backspace},
        {"append at 398 characters", textAtEnd(repeated(398, 'H')), typeKey, backspace},
        {"insert at the front of 398 characters", textAtStart(varied(398)), typeKey, backspace},
        {"key at a million characters", textAtEnd(linesOf60(1000000)), typeKey, backspace, 50},
        {"Backspace at 398 characters", textAtEnd(repeated(398, 'H')), backspace,
         [](Program &p, int) { p.key(XK_h, XK_Shift_L); }},
        {"click on Test", textAtEnd(""), click, clear, 100, pointAt(39, 452)},
        {"click on Clear",
         [test](Program &p) {
             p.setText("");
             test(p, 0);
             p.settle();
         },
         click, test, 100, pointAt(39, 480)},
        // Quennix selects the cell's character; the bare box puts its caret at one of two places.
        {"click on a cell", textAtEnd(varied(398)), click, {}, 100,
         [](Program &p, int sample) {
             const bool quennix = p.name[0] == 'q';
             p.pointAt(quennix ? (sample % 2 == 0 ? 168 : 196) : (sample % 2 == 0 ? 150 : 180), quennix ? 39 : 405);
         }},
        // Two images in turn, A and B, as two clicks at one place within a moment are a double-click.
        {"click on a palette image", textAtEnd(repeated(398, 'H')), click, backspace, 100,
         [](Program &p, int sample) { p.pointAt(sample % 2 == 0 ? 728 : 756, 473); }},
        // The two ways apart: the shrink costs more than the grow, and one median of both hid it.
        // The grow comes first, so that the cases after these start at the full size.
        {"grow 1000x600 to 1202x762", resizedWithText(1000, 600), resizeTo(1202, 762), resizeTo(1000, 600)},
        {"shrink 1202x762 to 1000x600", resizedWithText(1202, 762), resizeTo(1000, 600), resizeTo(1202, 762)},
        {"paste of 1 MB",
         [](Program &p) {
             p.setText("");
             p.screen->setClipboard(linesOf60(1 << 20));
         },
         [](Program &p, int) { p.key(XK_v, XK_Control_L); },
         [](Program &p, int) {
             p.key(XK_a, XK_Control_L);
             p.settle();
             p.key(XK_Delete);
         },
         // Reading a megabyte from the clipboard, and emptying the box of it, can pause drawing
         // for longer than a keystroke's pauses.
         25, {}, 500ms},
    };
}

bool startProgram(Program &p, const std::vector<std::string> &command, const std::string &preload, const char *title,
                  int scale)
{
    p.screen = std::make_unique<VirtualScreen>(1920 * scale, 1080 * scale, scale);
    if (!p.screen->isUp())
        return false;
    p.pid = p.screen->start(command, preload);
    const auto window = p.screen->waitForWindow(title, 20s);
    if (!window)
        return false;
    p.window = *window;
    p.screen->watch(p.window);
    XSetInputFocus(p.x(), p.window, RevertToPointerRoot, CurrentTime);
    p.screen->drawingUntilQuiet(5s, 500ms);
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_window QUENNIX BARE_WINDOW NO_BLINK_LIBRARY [samples [scale [case]]]\n");
        return 2;
    }
    const int samples = argc > 4 ? std::max(4, std::atoi(argv[4])) : 60;
    const int scale = argc > 5 ? std::atoi(argv[5]) : 1;
    if (scale != 1 && scale != 2) {
        std::fprintf(stderr, "bench_window: the scale is 1 or 2\n");
        return 2;
    }
    Program quennix{"quennix", {}}, bare{"bare", {}};
    if (!startProgram(quennix, {argv[1]}, argv[3], "Quennix  //  ", scale) ||
        !startProgram(bare, {argv[2], "--controls"}, argv[3], "bare window", scale)) {
        std::fprintf(stderr, "bench_window: a virtual screen or a window did not come up\n");
        return 1;
    }
    const std::string only = argc > 6 ? argv[6] : "";
    for (const Case &c : cases()) {
        if (!only.empty() && only != c.name)
            continue;
        Samples quennixSamples, bareSamples;
        for (Program *p : {&quennix, &bare})
            c.prepare(*p);
        // An even number, so that a case that goes back and forth ends where it started.
        const int count = std::max(4, samples * c.samplesPer100 / 100) / 2 * 2;
        for (int sample = 0; sample < count; ++sample) {
            // Each goes first in turn, so that neither always follows the other's load.
            Program *first = sample % 2 == 0 ? &quennix : &bare, *second = first == &quennix ? &bare : &quennix;
            for (Program *p : {first, second}) {
                Samples &into = p == &quennix ? quennixSamples : bareSamples;
                if (c.aim)
                    c.aim(*p, sample);
                const auto started = Clock::now();
                c.action(*p, sample);
                const VirtualScreen::Drawing drawing = p->settle(10s, c.quiet);
                if (!drawing.any) {
                    std::fprintf(stderr, "bench_window: %s drew nothing for \"%s\"\n", p->name, c.name);
                    return 1;
                }
                into.microseconds.push_back(std::chrono::duration<double, std::micro>(drawing.last - started).count());
                into.rectangles.push_back(drawing.rectangles);
                into.pixels.push_back(drawing.pixels);
                if (c.takeBack) {
                    c.takeBack(*p, sample);
                    p->settle(10s, c.quiet);
                }
            }
        }
        std::printf("%s|%.1f|%.1f|%d|%d|%lld|%lld\n", c.name, median(quennixSamples.microseconds),
                    median(bareSamples.microseconds), median(quennixSamples.rectangles), median(bareSamples.rectangles),
                    median(quennixSamples.pixels), median(bareSamples.pixels));
        std::fflush(stdout);
    }
    return 0;
}
