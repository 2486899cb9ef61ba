/*
 * Holds the manual page against the code it describes, so that neither changes alone. The helpers
 * read the page's roff source and pull out its example blocks and key names with the escapes
 * undone. The tests compare the examples with what the copy functions make and the source reader
 * reads, and the keys and version with the output of the program, run as a separate process. The
 * option lines are looked up in the raw roff, escapes included.
 */
#include "AssemblerData.h"
#include "CStringLiteral.h"
#include "SourceReader.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

QStringList manualLines()
{
    QFile file(QStringLiteral(QUENNIX_MANUAL));
    // qFatal ends the whole run, so callers never get an empty list for an unreadable page.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", QUENNIX_MANUAL);
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

// The characters the page writes as roff escapes, as the reader sees them.
QString unescaped(QString roff)
{
    // Works on its own copy of the line, as replace changes the string in place. For example,
    // \(dqHI\e015 becomes "HI\015.
    return roff.replace(QStringLiteral("\\e"), QStringLiteral("\\"))
        .replace(QStringLiteral("\\-"), QStringLiteral("-"))
        .replace(QStringLiteral("\\(*W"), QStringLiteral("\u03A9"))
        .replace(QStringLiteral("\\(dq"), QStringLiteral("\""))
        .replace(QStringLiteral("\\(ga"), QStringLiteral("`"));
}

// Every example the page shows as it stands (between .nf and .fi), one string a block, each line
// ending in a line break.
QStringList examples()
{
    QStringList blocks;
    QString block;
    bool inside = false;
    // The .nf and .fi lines stay out of the block. A block is added only at its .fi, so one left
    // open is dropped.
    for (const QString &line : manualLines()) {
        if (line == QLatin1String(".nf")) {
            inside = true;
            block.clear();
        } else if (line == QLatin1String(".fi")) {
            inside = false;
            blocks << block;
        } else if (inside) {
            block += unescaped(line) + u'\n';
        }
    }
    return blocks;
}

// The keys that the KEYBOARD section names, each the bold term of an entry.
QStringList manualKeys()
{
    QStringList keys;
    bool inSection = false;
    QString previous;
    for (const QString &line : manualLines()) {
        // Every section heading sets the flag anew, so the heading after KEYBOARD switches it off.
        if (line.startsWith(QLatin1String(".SH ")))
            inSection = line == QLatin1String(".SH KEYBOARD");
        else if (inSection && previous == QLatin1String(".TP") && line.startsWith(QLatin1String(".B ")))
            keys << unescaped(line.mid(3)).remove(u'"');
        // Kept for each line, whatever it is, so a .B line counts as a key only directly below a
        // .TP.
        previous = line;
    }
    return keys;
}

// Returns the standard output, or an empty string when the program fails to start, runs past 30
// seconds or ends with a nonzero code. The callers' comparisons then fail on the empty text.
QString runQuennix(const QStringList &arguments)
{
    QProcess quennix;
    quennix.start(QStringLiteral(QUENNIX_BINARY), arguments);
    if (!quennix.waitForFinished(30000) || quennix.exitCode() != 0)
        return QString();
    return QString::fromUtf8(quennix.readAllStandardOutput());
}

}  // namespace

class TestManualPage : public QObject {
    Q_OBJECT

private slots:
    // Each text's copy is one of the page's examples, as the menu's entry makes it.
    void copyExamplesAreWhatTheCopiesMake_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("assembler");
        QTest::addColumn<QString>("shown");  // as the page must show it
        QTest::newRow("HI, a line break, !, assembler")
            << "HI\r\n!" << true
            << "; no console glyph: $0D $0A at positions 3-4\n\tFCC \"HI\"\n\tFCB $0D,$0A\n\tFCC \"!\"\n\tFCB $80\n";
        // The same bytes in C are octal escapes: $0D is \015, $0A is \012 and the closing $80 is
        // \200.
        QTest::newRow("HI, a line break, !, C") << "HI\r\n!" << false
                                               << "/* no console glyph: $0D $0A at positions 3-4 */\n\"HI\\015\\012!\\200\"\n";
        QTest::newRow("A omega B, assembler") << QStringLiteral("A\u03A9B") << true
                                              << QStringLiteral("; not in the code page, copied as ?: \u03A9 at position 2\n"
                                                                "\tFCC \"A?B\"\n\tFCB $80\n");
        QTest::newRow("A omega B, C") << QStringLiteral("A\u03A9B") << false
                                      << QStringLiteral("/* not in the code page, copied as ?: \u03A9 at position 2 */\n"
                                                        "\"A?B\\200\"\n");
        QTest::newRow("quotes, C") << "SAY \"HI\"" << false << "\"SAY \\\"HI\\\"\\200\"\n";
    }
    void copyExamplesAreWhatTheCopiesMake()
    {
        QFETCH(QString, text);
        QFETCH(bool, assembler);
        QFETCH(QString, shown);
        const QStringList blocks = examples();
        // Checked first, so that the text compared below is known to stand on the page as a whole
        // block.
        QVERIFY2(blocks.contains(shown), qPrintable(blocks.join(QStringLiteral("----\n"))));
        // Blocks end in a line break. The C literal comes without one, so it is added here, while
        // the assembler text brings its own.
        const QString copy = assembler ? assemblerData(text) : cStringLiteral(text) + u'\n';
        QCOMPARE(copy, shown);
    }

    // The header that the page says pastes its copyright string pastes it.
    void pasteExampleIsWhatThePasteReads()
    {
        const QStringList blocks = examples();
        const auto header = std::find_if(blocks.begin(), blocks.end(),
                                         [](const QString &block) { return block.contains(QLatin1String("g GCE 2025")); });
        // Must precede the dereference below: without a matching block the iterator is the end.
        QVERIFY(header != blocks.end());
        const SourceReading reading = readSource(*header);
        QCOMPARE(reading.error, QString());
        QCOMPARE(reading.text, QStringLiteral("g GCE 2025"));
    }

    // The page and `quennix --help` name the same keys in the same order.
    void keysAreThoseOfTheHelp()
    {
        const QStringList expected{QStringLiteral("F1"),    QStringLiteral("Tab, Shift+Tab"), QStringLiteral("Enter"),
                                   QStringLiteral("Space"), QStringLiteral("Menu, Shift+F10"), QStringLiteral("` and a to o"),
                                   QStringLiteral("Alt+F4")};
        QCOMPARE(manualKeys(), expected);
        const QString help = runQuennix({QStringLiteral("--help")});
        // Gives -1 also when the program failed and help is empty, which the next check reports.
        const qsizetype start = help.indexOf(QLatin1String("Keys in the window:\n"));
        QVERIFY2(start >= 0, qPrintable(help));
        QStringList helpKeys;
        // Skips the heading itself and stops at the first empty line, which ends the list of keys.
        for (const QString &line : help.mid(start).split(u'\n').mid(1)) {
            if (line.isEmpty())
                break;
            // Cuts at two or more spaces, so "F1               shows the help" gives "F1", while
            // the single space within "Tab, Shift+Tab" stays.
            helpKeys << line.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}"))).first();
        }
        QCOMPARE(helpKeys, expected);
    }

    void optionsAreThoseOfTheProgram()
    {
        const QStringList lines = manualLines();
        QVERIFY(lines.contains(QStringLiteral(".RB [ \\-\\-help \" | \" \\-\\-version ]")));
        QVERIFY(lines.contains(QStringLiteral(".B \\-\\-help")));
        QVERIFY(lines.contains(QStringLiteral(".B \\-\\-version")));
        // Compares the entire output, so anything printed besides this one line fails.
        QCOMPARE(runQuennix({QStringLiteral("--version")}), QStringLiteral("Quennix 1.00\n"));
        QVERIFY(lines.contains(QStringLiteral(".BR \"Quennix 1.00\" ,")));
    }
};

QTEST_GUILESS_MAIN(TestManualPage)
#include "tst_manual_page.moc"
