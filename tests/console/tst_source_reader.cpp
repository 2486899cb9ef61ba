#include "AssemblerData.h"
#include "CStringLiteral.h"
#include "SourceReader.h"

#include <QtTest>

namespace {

// The 80 characters that have console glyphs, in code order.
QString allGlyphCharacters()
{
    QString text;
    for (char16_t code = 0x20; code <= 0x6F; ++code)
        text += QChar(code);
    return text;
}

// What a source that reads describes.
void compareText()
{
    QFETCH(QString, source);
    QFETCH(QString, text);
    const SourceReading reading = readSource(source);
    QCOMPARE(reading.error, QString());
    QCOMPARE(reading.text, text);
}

// What a source that does not read says, with nothing taken.
void compareError(const QString &error)
{
    QFETCH(QString, source);
    const SourceReading reading = readSource(source);
    QCOMPARE(reading.error, error);
    QCOMPARE(reading.text, QString());
}

}  // namespace

class TestSourceReader : public QObject {
    Q_OBJECT

private slots:
    void assemblerSource_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("text");
        // Assembler: every form of item, directive and line.
        QTest::newRow("FCC, FCB $80") << "\tFCC \"HELLO\"\n\tFCB $80\n" << "HELLO";
        QTest::newRow("FCC between slashes") << "\tFCC /HI THERE/" << "HI THERE";
        QTest::newRow("FCC between apostrophes, a quote inside") << "\tFCC 'A\"B'" << "A\"B";
        QTest::newRow("FCC between bars, a semicolon inside") << "\tFCC |A;B| ; the end" << "A;B";
        QTest::newRow(".ascii") << "\t.ascii \"HI\"" << "HI";
        QTest::newRow("FCB $hex") << "\tFCB $48,$49,$80" << "HI";
        QTest::newRow("DB 0x hex, blanks after commas") << "\tDB 0x48, 0X49 , 0x80" << "HI";
        QTest::newRow(".byte decimal") << "\t.byte 72,73,128" << "HI";
        QTest::newRow(".db") << "\t.db 72" << "H";
        QTest::newRow("%binary") << "\tFCB %01001000,%1001001" << "HI";
        QTest::newRow("'c' items") << "\tFCB 'H','I',$80" << "HI";
        QTest::newRow("Motorola 'c items") << "\tFCB 'H,'I,', " << "HI,";
        QTest::newRow("an apostrophe as 'c'") << "\tFCB ''',$27" << "''";
        QTest::newRow("hex digits in lower case, leading zeros") << "\tFCB $6f,0x0041,000065" << "oAA";
        QTest::newRow("lower-case mnemonics") << "\tfcc \"A\"\n\tfcb $42\n\tdb 67\n\t.BYTE 68\n\tFcC \"E\"" << "ABCDE";
        QTest::newRow("label in the label field") << "TITLE FCC \"HI\"" << "HI";
        QTest::newRow("label with a colon") << "title: FCB $48,$49" << "HI";
        QTest::newRow("indented label with a colon") << "\ttitle:\tFCB $48" << "H";
        QTest::newRow("labels on lines of their own") << "TITLE\ntitle2:\n\tFCC \"HI\"" << "HI";
        QTest::newRow("mnemonic in the label field") << "FCC \"HI\"\nFCB $80" << "HI";
        QTest::newRow("comments") << "; a title\n* the old kind\n  * indented\n\tFCC \"A\" ; trailing\n\tFCB $42;no blank\n" << "AB";
        QTest::newRow("several lines") << "\tFCC \"HELLO\"\n\tFCB $20\n\tFCC \"WORLD\"\n\tFCB $80" << "HELLO WORLD";
        QTest::newRow("CR LF lines") << "\tFCC \"A\"\r\n\tFCB $42\r\n\r\n\tFCB $80\r\n" << "AB";
        QTest::newRow("a line break") << "\tFCC \"A\"\n\tFCB $0D,$0A\n\tFCC \"B\"" << "A\r\nB";
        QTest::newRow("no terminator") << "\tFCC \"HI\"" << "HI";
        QTest::newRow("the upper half of the code page") << "\tFCB $E9,$93,$A0" << QStringLiteral("\u00E9\u201C\u00A0");
        QTest::newRow("a tab") << "\tFCB $09,$41" << "\tA";
        QTest::newRow("stops at the first $80 of a list") << "\tFCB $41,$80,$42" << "A";
        QTest::newRow("stops at the first $80: the rest is not read")
            << "\tFCC \"A\"\n\tFCB $80\n\tFCC \"B\"\n\tFCB $80\n\tLDX #title\n\tFDB $1234" << "A";
        QTest::newRow("stops at a euro sign in FCC") << QStringLiteral("\tFCC \"X\u20ACY\" junk") << "X";
        QTest::newRow("only a terminator: the empty string") << "\tFCB $80" << "";
        // Mixes as real files hold them.
        QTest::newRow("a title screen's strings")
            << "; strings of the title screen\n"
               "*\n"
               "title_text:\n"
               "        fcc     \"GAME OVER\"   ; shown at the end\n"
               "        fcb     $80\n"
               "score_text\n"
               "        fcc     \"SCORE\"\n"
               "        fcb     $80\n"
            << "GAME OVER";
        QTest::newRow("FCC, FCB and 'c' on one title")
            << "MSG     FCC     \"PRESS \"\n        FCB     $22,'1',$22\n        FCC     / TO START/\n        FCB     $80"
            << "PRESS \"1\" TO START";
        QTest::newRow("as6809 style")
            << "_title:\n\t.ascii\t\"HI\"\n\t.byte\t0x20, 0x31\n\t.byte\t0x80\n" << "HI 1";
    }

    void assemblerSource() { compareText(); }

    void cSource_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("text");
        QTest::newRow("C literal") << "\"HELLO\\200\"" << "HELLO";
        QTest::newRow("C escapes") << "\"\\\"\\\\\\?\\'\\x41\\101\\t\\x6f\"" << "\"\\?'AA\to";
        QTest::newRow("C octal escapes of one and two digits") << "\"\\11A\\60\"" << "\tA0";
        QTest::newRow("C hex escape takes every hex digit") << "\"\\x04" "1\"" << "A";
        QTest::newRow("C line break") << "\"A\\r\\nB\\015\\012C\"" << "A\r\nB\r\nC";
        QTest::newRow("C adjacent literals") << "\"HEL\" \"LO\"" << "HELLO";
        QTest::newRow("C literals on lines, comments between")
            << "/* the title */\n\"HI \" // first half\n  \"THERE\\x80\";\n" << "HI THERE";
        QTest::newRow("C item of a list") << "\"HI\\x80\",\n" << "HI";
        QTest::newRow("C line continued") << "\"HI \\\nTHERE\"" << "HI THERE";
        QTest::newRow("C stops at the first \\200") << "\"A\\200B\\q\" \"C\"" << "A";
        QTest::newRow("C copy with its comment")
            << "/* no console glyph: x at position 2 */\n\"Ax\\200\"" << "Ax";
        QTest::newRow("C characters of the upper half") << "\"\u00E9\\351\"" << "\u00E9\u00E9";
    }

    void cSource() { compareText(); }

    void unreadableAssemblerSource_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("error");
        QTest::newRow("FDB on line 3") << "; title\nTITLE FCC \"HI\"\n\tFDB $1234\n" << "line 3: \"FDB\" is not a byte list";
        QTest::newRow("FDB in the label field") << "FDB $1234" << "line 1: \"FDB\" is not a byte list";
        QTest::newRow("FDB after a label") << "TITLE FDB $1234" << "line 1: \"FDB\" is not a byte list";
        QTest::newRow("FDB after a label with a colon") << "title: fdb $1234" << "line 1: \"fdb\" is not a byte list";
        QTest::newRow("an instruction") << "\tFCC \"A\"\n\tLDA #1" << "line 2: \"LDA\" is not a byte list";
        QTest::newRow("plain text") << "HELLO WORLD" << "line 1: \"WORLD\" is not a byte list";
        QTest::newRow("a bare number") << "$41" << "line 1: \"$41\" is not a byte list";
        QTest::newRow("more than a byte, hex") << "\tFCB $100" << "line 1: \"$100\" is more than a byte";
        QTest::newRow("more than a byte, decimal") << "\tDB 256" << "line 1: \"256\" is more than a byte";
        QTest::newRow("more than a byte, long") << "\tDB 99999999999999999999" << "line 1: \"99999999999999999999\" is more than a byte";
        QTest::newRow("not a hex digit") << "\tFCB $4G" << "line 1: \"$4G\" is not a byte";
        QTest::newRow("not a binary digit") << "\tFCB %102" << "line 1: \"%102\" is not a byte";
        QTest::newRow("a dollar alone") << "\tFCB $" << "line 1: \"$\" is not a byte";
        QTest::newRow("an expression") << "\tFCB $80+1" << "line 1: \"$80+1\" is not a byte";
        QTest::newRow("a negative number") << "\tFCB -1" << "line 1: \"-1\" is not a byte";
        QTest::newRow("no comma") << "\tFCB $41 $42" << "line 1: \"$42\" follows the byte list without a comma";
        QTest::newRow("an empty item") << "\tFCB $41,,$42" << "line 1: the byte list has an empty item";
        QTest::newRow("a comma at the end") << "\tFCB $41," << "line 1: the byte list has an empty item";
        QTest::newRow("no bytes") << "\tFCB ; none" << "line 1: FCB has no bytes";
        QTest::newRow("an apostrophe at the end") << "\tFCB '" << "line 1: \"'\" has no character after it";
        QTest::newRow("no string") << "\tFCC" << "line 1: FCC has no string";
        QTest::newRow("no closing delimiter") << "\tFCC \"HI" << "line 1: the string has no closing \"";
        QTest::newRow("something after the string") << "\tFCC \"HI\",$80" << "line 1: \",$80\" follows the string";
        QTest::newRow("lone line feed") << "\tFCC \"A\"\n\tFCB $0A" << "line 2: $0A without $0D is no line break of the input box";
        QTest::newRow("lone carriage return") << "\tFCB $0D,$41" << "line 1: $0D without $0A is no line break of the input box";
        QTest::newRow("unassigned code") << "\tFCB $41\n\tFCB $81" << "line 2: $81 has no character in the code page";
        QTest::newRow("zero") << "\tFCB $00" << "line 1: $00 cannot be a character of the input box";
        QTest::newRow("outside the code page") << QStringLiteral("\tFCC \"\u03A9\"") << QStringLiteral("line 1: \"\u03A9\" is not in the code page");
        QTest::newRow("outside the code page, two units") << QStringLiteral("\tFCB '\U0001F600'")
                                                          << QStringLiteral("line 1: \"\U0001F600\" is not in the code page");
    }

    void unreadableAssemblerSource()
    {
        QFETCH(QString, error);
        compareError(error);
    }

    void unreadableCSource_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("error");
        QTest::newRow("C: not closed") << "\"HI" << "line 1: the string literal is not closed";
        QTest::newRow("C: not closed on its line") << "\"A\"\n\"HI\n\"" << "line 2: the string literal is not closed";
        QTest::newRow("C: unknown escape on line 2") << "\"A\"\n\"B\\q\"" << "line 2: \"\\q\" is not an escape";
        QTest::newRow("C: octal more than a byte") << "\"\\400\"" << "line 1: \"\\400\" is more than a byte";
        QTest::newRow("C: hex more than a byte") << "\"\\x100\"" << "line 1: \"\\x100\" is more than a byte";
        QTest::newRow("C: hex without digits") << "\"\\xg\"" << "line 1: \"\\x\" has no hex digits";
        QTest::newRow("C: an operator") << "\"A\" + \"B\"" << "line 1: \"+\" is not a C string literal";
        QTest::newRow("C: a literal after the semicolon") << "\"A\";\n\"B\"" << "line 2: a string literal follows \";\"";
        QTest::newRow("C: two separators") << "\"A\",;" << "line 1: \";\" is not a C string literal";
        QTest::newRow("C: comment not closed") << "/* open\n\"A\"" << "line 1: the comment is not closed";
        QTest::newRow("C: lone line feed") << "\"A\\n\"" << "line 1: $0A without $0D is no line break of the input box";
        QTest::newRow("C: outside the code page") << QStringLiteral("\"\u03A9\"") << QStringLiteral("line 1: \"\u03A9\" is not in the code page");
    }

    void unreadableCSource()
    {
        QFETCH(QString, error);
        compareError(error);
    }

    void sourceWithoutData_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("empty") << "";
        QTest::newRow("only comments and labels") << "; nothing\n* here\nTITLE:\n";
        QTest::newRow("C: only a comment") << "// nothing";
    }

    void sourceWithoutData() { compareError(QStringLiteral("no assembler data (FCC, FCB, DB, .byte) and no C string literal")); }

    // Every text copied in either form pastes back as itself, up to its first code 0x80.
    void copiesPasteBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pasted");
        const QString all = allGlyphCharacters();
        QTest::newRow("all 80 glyph characters and a line break") << all + "\r\n" << all + "\r\n";
        QTest::newRow("a line break between the halves") << all.left(40) + "\r\n" + all.mid(40) << all.left(40) + "\r\n" + all.mid(40);
        QTest::newRow("empty") << "" << "";
        QTest::newRow("quotes and backslashes") << "\"\\\"\\\\" << "\"\\\"\\\\";
        QTest::newRow("no glyphs") << QStringLiteral("xyz{|}~\t\u00E9\u00FF\u201C\u0178") << QStringLiteral("xyz{|}~\t\u00E9\u00FF\u201C\u0178");
        QTest::newRow("trigraph question marks") << "?\?=?\?/?\?'" << "?\?=?\?/?\?'";
        QTest::newRow("many codes in a row") << QString(40, u'~') + QString(45, u'B') << QString(40, u'~') + QString(45, u'B');
        QTest::newRow("a euro sign ends it") << QStringLiteral("X\u20ACY") << "X";
    }

    void copiesPasteBack()
    {
        QFETCH(QString, text);
        QFETCH(QString, pasted);
        const SourceReading assembler = readSource(::assemblerData(text));
        QCOMPARE(assembler.error, QString());
        QCOMPARE(assembler.text, pasted);
        const SourceReading c = readSource(::cStringLiteral(text));
        QCOMPARE(c.error, QString());
        QCOMPARE(c.text, pasted);
    }
};

QTEST_GUILESS_MAIN(TestSourceReader)
#include "tst_source_reader.moc"
