// Preloaded into Quennix and the bare window alike by the real-window benchmarks, so that the
// caret shows without blinking and whatever is drawn after an event is the event's. Qt 6 on X11
// reads the flash time from no setting a benchmark could give both programs, and the programs
// stay exactly as users run them.
#include <QStyleHints>

int QStyleHints::cursorFlashTime() const
{
    return 0;
}
