// One key press into the input box, until every event and paint it causes is done, against the
// same press into a bare text box set up like the input box.
//   bench_typing [samples]   wall-clock medians of interleaved samples
//   valgrind --tool=callgrind --collect-atstart=no bench_typing
//                            instructions of the presses alone, one dump per case and box,
//                            named "CASE|quennix|PRESSES" and "CASE|bare|PRESSES"
#include "Quennix.h"
#include "StartUp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

struct Case {
    const char *name;
    QString text;
    QTextCursor::MoveOperation caret;  // where the caret stands before each press
    Qt::Key press;                     // Qt::Key_unknown: type a character
    Qt::Key takeBack;                  // undoes the press, untimed
};

// Alternating characters, so that every press changes what the grid shows.
char keyFor(int sample)
{
    return sample % 2 == 0 ? 'A' : 'B';
}

void press(QPlainTextEdit *box, const Case &c, int sample)
{
    if (c.press == Qt::Key_unknown)
        QTest::keyClick(box, keyFor(sample));
    else
        QTest::keyClick(box, c.press);
    settle();
}

void takeBack(QPlainTextEdit *box, const Case &c, int sample)
{
    if (c.takeBack == Qt::Key_unknown)
        QTest::keyClick(box, keyFor(sample));
    else
        QTest::keyClick(box, c.takeBack);
    box->moveCursor(c.caret);
    settle();
}

// One timed press; a function of its own so that a profiler can be pointed at it.
[[gnu::noinline]] double timedPress(QPlainTextEdit *box, const Case &c, int sample)
{
    QElapsedTimer timer;
    timer.start();
    press(box, c, sample);
    return double(timer.nsecsElapsed()) / 1000.0;
}

[[gnu::noinline]] void countedPress(QPlainTextEdit *box, const Case &c, int sample)
{
    CALLGRIND_TOGGLE_COLLECT;
    press(box, c, sample);
    CALLGRIND_TOGGLE_COLLECT;
}

void prepare(QPlainTextEdit *box, const Case &c)
{
    box->window()->activateWindow();
    box->setFocus();
    box->setPlainText(c.text);
    box->moveCursor(c.caret);
    settle();
    // Warm-up: the first presses lay out and cache what later ones reuse.
    for (int sample = 0; sample < 4; ++sample) {
        press(box, c, sample);
        takeBack(box, c, sample);
    }
}

// Presses into each box in turn, each taken back untimed before the next, so that both see the
// same machine at the same moments. Returns the two medians in microseconds.
std::pair<double, double> medianPresses(QPlainTextEdit *quennix, QPlainTextEdit *bare, const Case &c, int samples)
{
    std::vector<double> quennixTimes, bareTimes;
    for (int sample = 0; sample < samples; ++sample) {
        for (auto [box, times] : {std::pair{quennix, &quennixTimes}, std::pair{bare, &bareTimes}}) {
            box->window()->activateWindow();
            box->setFocus();
            settle();
            times->push_back(timedPress(box, c, sample));
            takeBack(box, c, sample);
        }
    }
    return {median(quennixTimes), median(bareTimes)};
}

void countPresses(QPlainTextEdit *box, const Case &c, int samples, const char *who)
{
    box->window()->activateWindow();
    box->setFocus();
    settle();
    for (int sample = 0; sample < samples; ++sample) {
        countedPress(box, c, sample);
        takeBack(box, c, sample);
    }
    const std::string dumpName = std::string(c.name) + '|' + who + '|' + std::to_string(samples);
    CALLGRIND_DUMP_STATS_AT(dumpName.c_str());
}

// Every code the glyphs draw and a few they do not, so that no two neighbours are alike.
QString varied(qsizetype characters)
{
    QString text;
    for (qsizetype i = 0; i < characters; ++i)
        text += QChar(char16_t(0x20 + (i * 7) % 0x5F));
    return text;
}

QString linesOf60(qsizetype characters)
{
    QString text;
    text.reserve(characters);
    const QString line = QString(QStringLiteral("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789 ")).leftJustified(59, u'.') + u'\n';
    while (text.size() + line.size() <= characters)
        text += line;
    return text + QString(characters - text.size(), u'X');
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setCursorFlashTime(0);  // no blink timer between samples
    const bool counting = RUNNING_ON_VALGRIND;
    const int samples = argc > 1 ? std::max(5, std::atoi(argv[1])) : (counting ? 6 : 41);

    const std::unique_ptr<Quennix> loaded = createLoadedWindow();
    Quennix &window = *loaded;
    window.showCentred();
    auto *input = window.findChild<QPlainTextEdit *>(QStringLiteral("vText"));

    QWidget bareWindow;
    bareWindow.resize(window.size());
    auto *bare = new QPlainTextEdit(&bareWindow);
    bare->setGeometry(input->geometry());
    bare->setFont(input->font());
    bare->setVerticalScrollBarPolicy(input->verticalScrollBarPolicy());
    bare->setHorizontalScrollBarPolicy(input->horizontalScrollBarPolicy());
    bare->setLineWrapMode(input->lineWrapMode());
    bare->setWordWrapMode(input->wordWrapMode());
    bare->setTabChangesFocus(input->tabChangesFocus());
    bareWindow.show();
    (void)QTest::qWaitForWindowExposed(&window);
    (void)QTest::qWaitForWindowExposed(&bareWindow);
    // On a screen too small for it the window scrolls, and what lies outside is never painted.
    const auto *scroller = window.findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    if (scroller->horizontalScrollBar()->isVisible() || scroller->verticalScrollBar()->isVisible()) {
        std::fprintf(stderr, "bench_typing: the screen is too small to show the whole window\n");
        return 1;
    }

    const std::vector<Case> cases{
        {"append at 398 characters", QString(398, u'H'), QTextCursor::End, Qt::Key_unknown, Qt::Key_Backspace},
        {"insert at the front of 398 characters", varied(398), QTextCursor::Start, Qt::Key_unknown, Qt::Key_Backspace},
        {"delete at the front of 399 characters", varied(399), QTextCursor::Start, Qt::Key_Delete, Qt::Key_unknown},
        {"append at a million characters", linesOf60(1000000), QTextCursor::End, Qt::Key_unknown, Qt::Key_Backspace},
    };
    for (const Case &c : cases) {
        prepare(input, c);
        prepare(bare, c);
        if (counting) {
            countPresses(input, c, samples, "quennix");
            countPresses(bare, c, samples, "bare");
        } else {
            const auto [quennix, plain] = medianPresses(input, bare, c, samples);
            std::printf("%s|%.1f|%.1f\n", c.name, quennix, plain);
        }
    }
    return 0;
}
