/*
 * Pins down what the command line functions answer and which arguments they see, without starting
 * the program or its window. Each slot ending in _data fills a table, and Qt Test runs the slot of
 * the same name once for each row. One table gives argument lists with the beginning of the
 * expected answer, another gives lines that the help must hold. The last slot feeds a hand-made
 * argv to the conversion that yields such lists.
 */
#include "CommandLine.h"

#include <QtTest>

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answersHelpAndVersionOnly_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("starts");  // "-" for no answer: the window starts
        const QString help = QStringLiteral("Usage: quennix [--help | --version]\n");
        QTest::newRow("none") << QStringList() << "-";
        QTest::newRow("version") << QStringList{"--version"} << "Quennix 1.00\n";
        QTest::newRow("help") << QStringList{"--help"} << help;
        // Options meant for Qt stay in the list here, so --version has to be found behind them.
        QTest::newRow("after Qt's own") << QStringList{"-platform", "offscreen", "--version"} << "Quennix 1.00\n";
        QTest::newRow("the first of both") << QStringList{"--help", "--version"} << help;
        QTest::newRow("Qt's own") << QStringList{"-platform", "offscreen"} << "-";
        QTest::newRow("unknown") << QStringList{"--verbose", "file.txt"} << "-";
        QTest::newRow("a prefix") << QStringList{"--vers"} << "-";
        QTest::newRow("one dash") << QStringList{"-version"} << "-";
    }
    void answersHelpAndVersionOnly()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, starts);
        const std::optional<QString> answer = commandline::answer(arguments);
        if (starts == QLatin1String("-")) {
            QVERIFY2(!answer, qPrintable(answer.value_or(QString())));
            return;
        }
        // QVERIFY leaves the slot when it fails, so the lines below never dereference an empty
        // optional.
        QVERIFY(answer);
        QVERIFY2(answer->startsWith(starts), qPrintable(*answer));
        QVERIFY(answer->endsWith(u'\n'));
    }

    void helpListsTheOptionsAndTheKeys_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("--help") << "  --help     print this help and end";
        QTest::newRow("--version") << "  --version  print the version and end";
        QTest::newRow("others") << "Any other argument is ignored.";
        QTest::newRow("F1") << "  F1               shows the help";
        QTest::newRow("Alt+F4") << "  Alt+F4           closes the window";
    }
    void helpListsTheOptionsAndTheKeys()
    {
        QFETCH(QString, line);
        const QStringList lines = commandline::answer({QStringLiteral("--help")})->split(u'\n');
        // Compares whole lines, so the indent and the spaces between the columns count too.
        QVERIFY2(lines.contains(line), qPrintable(lines.join(u'\n')));
    }

    void argumentsLeaveOutTheProgramsName()
    {
        char program[] = "quennix";
        char first[] = "--version";
        // These two bytes are é in UTF-8, so the list must hold one character for them.
        char second[] = "\xc3\xa9";
        char *argv[] = {program, first, second, nullptr};
        QCOMPARE(commandline::arguments(3, argv), (QStringList{QStringLiteral("--version"), QStringLiteral("é")}));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
