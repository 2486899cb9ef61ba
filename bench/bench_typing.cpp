// How long one key press into the input box takes, until every event and paint it causes is
// done, against the same key press into a bare text box of the same font and size.
//   bench_typing [samples]
#include "app/Quennix.h"
#include "app/StartUp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QtTest>

#include <algorithm>
#include <cstdio>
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

// One timed press; a function of its own so that a profiler can be pointed at it.
[[gnu::noinline]] double timedPress(QPlainTextEdit *box)
{
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(box, 'A');
    settle();
    return double(timer.nsecsElapsed()) / 1000.0;
}

void prepare(QPlainTextEdit *box, const QString &text)
{
    box->setPlainText(text);
    box->moveCursor(QTextCursor::End);
    settle();
}

// Times one press into each box in turn, each taken back untimed before the next, so that
// both see the same machine at the same moments. Returns the two medians in microseconds.
std::pair<double, double> medianKeyPresses(QPlainTextEdit *first, QPlainTextEdit *second, int samples)
{
    std::vector<double> firstTimes, secondTimes;
    for (int i = 0; i < samples; ++i) {
        for (auto [box, times] : {std::pair{first, &firstTimes}, std::pair{second, &secondTimes}}) {
            box->window()->activateWindow();
            box->setFocus();
            settle();
            times->push_back(timedPress(box));
            QTest::keyClick(box, Qt::Key_Backspace);
            settle();
        }
    }
    return {median(firstTimes), median(secondTimes)};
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
    const int samples = argc > 1 ? std::max(5, std::atoi(argv[1])) : 41;

    const std::unique_ptr<Quennix> loaded = createLoadedWindow();
    Quennix &window = *loaded;
    window.showCentred();
    auto *input = window.findChild<QPlainTextEdit *>(QStringLiteral("vText"));

    QWidget bareWindow;
    bareWindow.resize(window.size());
    auto *bare = new QPlainTextEdit(&bareWindow);
    bare->setGeometry(input->geometry());
    bare->setFont(input->font());
    bare->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bareWindow.show();
    (void)QTest::qWaitForWindowExposed(&window);
    (void)QTest::qWaitForWindowExposed(&bareWindow);

    struct Case {
        const char *name;
        QString text;
        double goal;
    };
    const std::vector<Case> cases{
        {"398 characters (the press makes 399: full redraw)", QString(398, u'H'), 2.0},
        {"1,000,000 characters in lines of 60", linesOf60(1000000), 1.1},
    };
    int failures = 0;
    for (const Case &c : cases) {
        prepare(input, c.text);
        prepare(bare, c.text);
        const auto [quennix, plain] = medianKeyPresses(input, bare, samples);
        const double ratio = quennix / plain;
        std::printf("%s: Quennix %.0f us, bare text box %.0f us, ratio %.2f (goal at most %.1f)\n", c.name, quennix,
                    plain, ratio, c.goal);
        failures += ratio > c.goal;
    }
    return failures == 0 ? 0 : 1;
}
