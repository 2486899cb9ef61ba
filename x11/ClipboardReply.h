#pragma once

// The answer of a program that owns an X display's clipboard to one request for it: the targets
// it offers (TARGETS and UTF8_STRING), or its text as UTF-8, or a refusal where it has none to give.
// Xlib alone, for the real-window tests and the benchmarks, which serve the clipboard themselves.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

namespace support {

// `text` is asked for only when the request is for the text; the string it gives stays its owner's,
// and a null one refuses the request.
template <typename TextSource>
void answerClipboardRequest(Display *x, const XSelectionRequestEvent &request, TextSource text)
{
    const Atom targets = XInternAtom(x, "TARGETS", False);
    const Atom utf8 = XInternAtom(x, "UTF8_STRING", False);
    // A requestor from before ICCCM 2 names no property: the target is the property.
    const Atom property = request.property == None ? request.target : request.property;
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = x;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    if (request.target == targets) {
        const Atom offered[] = {targets, utf8};
        XChangeProperty(x, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(offered), 2);
        reply.property = property;
    } else if (request.target == utf8) {
        if (const std::string *given = text()) {
            XChangeProperty(x, request.requestor, property, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(given->data()), int(given->size()));
            reply.property = property;
        }
    }
    XSendEvent(x, request.requestor, False, NoEventMask, reinterpret_cast<XEvent *>(&reply));
    XFlush(x);
}

}  // namespace support
