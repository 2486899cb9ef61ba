/*
 * Plays a series of warnings into a WarningNotice and checks what a screen reader would get to
 * hear. The calls to heard() come out as spoken signals of the Announcement found below the
 * window, and a spy collects them for comparison with the expected list. A second test reads that
 * same Announcement through the accessibility interface, for its role, name and parent.
 */
#include "Announcement.h"
#include "WarningNotice.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>
#include <QtTest>

namespace {

using Warning = WarningNotice::Warning;

// One call of heard(): the kind of warning and the sentence that goes with it at that moment.
struct Step {
    Warning warning;
    QString sentence;
};

}  // namespace

// Has to stand at global scope, outside the unnamed namespace, because the macro specialises a Qt
// template.
Q_DECLARE_METATYPE(QList<Step>)

class TestWarningNotice : public QObject {
    Q_OBJECT

private slots:
    void saysEachChangeOnce_data()
    {
        const QString none = QStringLiteral("All characters have console glyphs");
        const QString one = QStringLiteral("1 character has no console glyph and shows as a red dot: x at 3");
        const QString two = QStringLiteral("2 characters have no console glyph and show as a red dot: x at 3, y at 4");
        const QString over = QStringLiteral("Over 399 characters: the preview does not draw the text");
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("keys without a change") << QList<Step>{{Warning::None, none}, {Warning::None, none}} << QStringList{};
        // Only a change of kind is spoken: going from one character to two and back stays within
        // RedDot, so those sentences are not heard.
        QTest::newRow("the red dot comes and goes")
            << QList<Step>{{Warning::None, none}, {Warning::RedDot, one}, {Warning::RedDot, two}, {Warning::RedDot, one},
                           {Warning::None, none}}
            << QStringList{"notification: " + one, "notification: " + none};
        QTest::newRow("past the limit and back")
            << QList<Step>{{Warning::None, none}, {Warning::OverLimit, over}, {Warning::OverLimit, over}, {Warning::None, none}}
            << QStringList{"notification: " + over, QStringLiteral("notification: The preview draws the text again")};
        // The first step already speaks, since a notice starts out as if there were no warning.
        // Coming back from the limit to a red dot puts both facts into one sentence.
        QTest::newRow("back with a red dot")
            << QList<Step>{{Warning::RedDot, one}, {Warning::OverLimit, over}, {Warning::RedDot, two}}
            << QStringList{"notification: " + one, "notification: " + over,
                           "notification: The preview draws the text again. " + two};
    }
    void saysEachChangeOnce()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(QStringList, said);
        // The order matters: locals are destroyed in reverse, so the box leaves its parent before
        // the window would delete it as a child.
        QWidget window;
        QWidget box(&window);
        WarningNotice notice(box, &window);
        auto *announcement = window.findChild<Announcement *>();
        QVERIFY(announcement);
        // The spy must be connected before the first step, or that step's sentence would be
        // missed.
        QSignalSpy spoken(announcement, &Announcement::spoken);
        for (const Step &step : steps)
            notice.heard(step.warning, step.sentence);
        QStringList notices;
        for (const QList<QVariant> &sentence : spoken)
            notices << QStringLiteral("notification: ") + sentence.first().toString();
        QCOMPARE(notices, said);
    }

    // A screen reader finds the sentence as a notification of the box's window, and hears it as
    // that notification is shown.
    void isTheWindowsNotification()
    {
        QWidget window;
        window.setAccessibleName(QStringLiteral("Window"));
        QWidget box(&window);
        WarningNotice notice(box, &window);
        notice.heard(Warning::OverLimit, QStringLiteral("Over 399 characters: the preview does not draw the text"));
        QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(window.findChild<Announcement *>());
        QVERIFY(heard);
        QCOMPARE(heard->role(), QAccessible::Notification);
        QCOMPARE(heard->text(QAccessible::Name), QStringLiteral("Over 399 characters: the preview does not draw the text"));
        QCOMPARE(heard->parent()->text(QAccessible::Name), QStringLiteral("Window"));
        // The notification must not become a stop for the keyboard.
        QVERIFY(!heard->state().focusable);
        QCOMPARE(heard->childCount(), 0);
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestWarningNotice)
#include "tst_warning_notice.moc"
