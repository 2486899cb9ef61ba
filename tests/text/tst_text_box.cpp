/*
 * Checks the textbox functions, which set, extend and read a bare QPlainTextEdit as text whose
 * line breaks are CR LF. The first test takes one box through a series of calls. The second runs a
 * table of before and after texts through setText(). Both count textChanged signals beside
 * comparing the text, so the number of notifications is pinned as well as the result.
 */
#include "TextBox.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

class TestTextBox : public QObject {
    Q_OBJECT

private slots:
    void adapterSeesLineBreaksAsCrLf()
    {
        QPlainTextEdit box;
        QSignalSpy changes(&box, &QPlainTextEdit::textChanged);
        textbox::setText(box, QStringLiteral("A\r\nB\r\n"));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(textbox::text(box), QStringLiteral("A\r\nB\r\n"));
        // Two letters and two breaks of two characters each: 2 + 2 * 2 = 6, though the document
        // itself holds a break as one position.
        QCOMPARE(textbox::length(box), 6);
        textbox::setText(box, QStringLiteral("A\r\nB\r\n"));
        QCOMPARE(changes.size(), 1);  // the same text again is no change
        textbox::append(box, QStringLiteral("C"));
        QCOMPARE(changes.size(), 2);
        QCOMPARE(textbox::text(box), QStringLiteral("A\r\nB\r\nC"));
        textbox::setText(box, QString(3, QChar(0xA0)));  // kept as typed, not turned into spaces
        QCOMPARE(textbox::text(box), QString(3, QChar(0xA0)));
    }

    // The box replaces only the part that differs; the result must be the new text exactly.
    void setTextReplacesTheWholeText_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty to text") << "" << "41.";
        QTest::newRow("text to empty") << "41.42." << "";
        QTest::newRow("append") << "41." << "41.42.";
        QTest::newRow("middle") << "41.42.43." << "41.4A.43.";
        // ABC is both the start and the end of the old text; matching it from both sides must not
        // count the same three letters twice.
        QTest::newRow("repeated tail") << "ABCABC" << "ABC";
        QTest::newRow("break replaced") << "A\r\nB" << "AB";
        QTest::newRow("break inserted") << "AB" << "A\r\nB";
        QTest::newRow("one of two breaks") << "A\r\n\r\nB" << "A\r\nB";
        QTest::newRow("after a break") << "A\r\nB" << "A\r\nC";
        QTest::newRow("break at the end") << "A\r\n" << "A\r\nB\r\n";
        QTest::newRow("heading to listing") << "ASCii HEX VALUES\r\n" << "41.D.A.";
    }

    void setTextReplacesTheWholeText()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QPlainTextEdit box;
        textbox::setText(box, before);
        QCOMPARE(textbox::text(box), before);
        // Made after the first setText(), so the one signal counted belongs to the second.
        QSignalSpy changes(&box, &QPlainTextEdit::textChanged);
        textbox::setText(box, after);
        QCOMPARE(textbox::text(box), after);
        QCOMPARE(textbox::length(box), after.size());
        QCOMPARE(changes.size(), 1);
        QVERIFY(!box.document()->isUndoAvailable());
    }
};

QTEST_MAIN(TestTextBox)
#include "tst_text_box.moc"
