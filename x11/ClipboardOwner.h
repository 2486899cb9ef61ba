#pragma once

// A clipboard owner of a test's own on an X display, for the real-window tests.
#include <QElapsedTimer>
#include <QStringList>
#include <QtTest>

// After Qt's headers: Xlib's macros (None, Bool, ...) would break them.
#include "ClipboardReply.h"
#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace support {

// Owns the clipboard of a display and answers each request for its text with the next of the texts
// it was given, and with nothing once they have run out, as some clipboard owners do.
class ClipboardOwner {
public:
    // A `silent` owner never answers, as a hung program does; it only counts what it is asked.
    ClipboardOwner(const QString &display, const QStringList &texts, bool silent = false) : silent_(silent)
    {
        for (const QString &text : texts)
            texts_.push_back(text.toStdString());
        x_ = XOpenDisplay(display.toLatin1().constData());
        if (!x_)
            return;
        window_ = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 1, 1, 0, 0, 0);
        clipboard_ = XInternAtom(x_, "CLIPBOARD", False);
        XSetSelectionOwner(x_, clipboard_, window_, CurrentTime);
        XSync(x_, False);
    }
    ~ClipboardOwner()
    {
        if (x_)
            XCloseDisplay(x_);
    }
    bool owns() const { return x_ && XGetSelectionOwner(x_, clipboard_) == window_; }
    int textsServed() const { return served_; }
    int requests() const { return requests_; }

    // Answers what is asked of the clipboard for `milliseconds`.
    void serve(int milliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds) {
            while (XPending(x_) > 0) {
                XEvent event;
                XNextEvent(x_, &event);
                if (event.type != SelectionRequest)
                    continue;
                ++requests_;
                if (silent_)
                    continue;
                answerClipboardRequest(x_, event.xselectionrequest, [this]() -> const std::string * {
                    return std::size_t(served_) < texts_.size() ? &texts_[std::size_t(served_++)] : nullptr;
                });
            }
            QTest::qWait(5);
        }
    }

private:
    std::vector<std::string> texts_;
    Display *x_ = nullptr;
    Window window_ = 0;
    Atom clipboard_ = 0;
    int served_ = 0;
    int requests_ = 0;
    bool silent_ = false;
};

}  // namespace support
