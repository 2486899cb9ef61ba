/*
 * Checks readSource(), which turns pasted 6809 assembler or C source into the text it describes,
 * or into an error message with no text. The tables of readable source are checked twice: against
 * the text written in the row, then against the bytes that asm80 or gcc lay out for the same
 * source, cut at the first $80. Row names tie the tables to unlikeAsm80() and cHarnessOf(), which
 * exempt a row or choose its C program, so a row must be renamed in both places. The error tables
 * compare the exact message. The last test feeds the output of assemblerData() and
 * cStringLiteral() back through the reader.
 */
#include "AssemblerData.h"
#include "CStringLiteral.h"
#include "RealTools.h"
#include "SourceReader.h"

#include <QtTest>

namespace {

// The 80 characters that have console glyphs, in code order.
QString allGlyphCharacters()
{
    QString text;
    // Both ends count: 0x6F - 0x20 + 1 = 111 - 32 + 1 = 80, from the blank to the letter o.
    for (char16_t code = 0x20; code <= 0x6F; ++code)
        text += QChar(code);
    return text;
}

// What a source that reads describes.
void compareText()
{
    // QFETCH looks the column up by name in the row now running, so a helper can fetch it,
    // provided that the calling test's table has columns "source" and "text".
    QFETCH(QString, source);
    QFETCH(QString, text);
    const SourceReading reading = readSource(source);
    // The error is compared first, so that a row that fails to read shows the reader's message and
    // not just a missing text. A null QString equals an empty one here.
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

// The bytes up to the first $80, as the console prints them.
QByteArray untilTerminator(const QByteArray &bytes)
{
    // indexOf gives -1 when there is no $80, and then the bytes are kept whole. For 41 80 42 it
    // gives 1, which leaves 41; a leading $80 leaves nothing.
    const qsizetype end = bytes.indexOf('\x80');
    return end < 0 ? bytes : bytes.left(end);
}

// The codes of a row's text in the code page: Latin-1, but for the one character above it that
// the rows hold.
QByteArray codesOf(const QString &text)
{
    QByteArray codes;
    // The cast keeps the low byte only: U+00E9 becomes $E9, but U+0178 would become $78, an x. A
    // row with another character above U+00FF therefore needs a case of its own here, as U+201C
    // has.
    for (QChar c : text)
        codes += c == u'\u201C' ? '\x93' : char(c.unicode());
    return codes;
}

// The rows of the assembler table that asm80 does not lay out as the reader reads them, and why:
// each is checked still to differ, so that a mark that no longer holds is seen.
QString unlikeAsm80(const QString &row)
{
    // The keys are row names of assemblerSource_data(), letter for letter. A row renamed only
    // there loses its exemption and is then held to asm80's bytes.
    static const QHash<QString, QString> reasons{
        {QStringLiteral(".ascii"), QStringLiteral("asm80 knows no .ascii")},
        {QStringLiteral("FCC between bars, a semicolon inside"), QStringLiteral("asm80 ends the string at the semicolon")},
        {QStringLiteral("as6809 style"), QStringLiteral("asm80 knows no .ascii")},
        {QStringLiteral("Motorola 'c items"), QStringLiteral("asm80 knows no Motorola 'c")},
        {QStringLiteral("Motorola 'c before a blank and a comment"), QStringLiteral("asm80 knows no Motorola 'c")},
        {QStringLiteral("an apostrophe as 'c'"), QStringLiteral("asm80 reads ''' as no item")},
        {QStringLiteral("comments"), QStringLiteral("asm80 knows no * comment lines")},
        {QStringLiteral("a title screen's strings"), QStringLiteral("asm80 knows no * comment lines")},
        {QStringLiteral("labels on lines of their own"), QStringLiteral("asm80 takes no label without a colon alone on a line")},
        {QStringLiteral("a quote in a string in apostrophes"), QStringLiteral("asm80 reads the quoted part as a string expression")},
        {QStringLiteral("stops at the first $80: the rest is not read"), QStringLiteral("the rest names a label that is not there")},
        {QStringLiteral("stops at a euro sign in FCC"), QStringLiteral("asm80 takes the euro sign as $AC, the low byte of U+20AC")},
        {QStringLiteral("$80 inside a string item ends it"), QStringLiteral("asm80 takes the euro sign as $AC, the low byte of U+20AC")},
    };
    // A row without an entry gives an empty string, which assemblerSource() takes to mean that
    // asm80 must agree.
    return reasons.value(row);
}

// How gcc is given a row of the C table, exactly as the row stands, to show the bytes of its first
// literal: as the initialiser of a char array, or inside a program that writes that literal out.
enum class CHarness { Initialiser, Expression, Call, DesignatedInitialiser, ArrayItem, ArrayInitialiser, Declaration, ArrayDeclaration, Function, None };

// Gives a whole C program with %1 where the row's source goes; cSource() fills it in. The programs
// print with fputs, which ends at the first NUL, so a row whose text holds a NUL needs the
// Initialiser way instead, as "C: NUL" has.
QString harnessProgram(CHarness harness)
{
    // print_str_c writes only its first string, as the first literal is the one read.
    const QString head = QStringLiteral(
        "#include <stdint.h>\n#include <stdio.h>\n"
        "static void print_str_c(int y, int x, const char *s) { static int once; (void)y; (void)x; if (!once++) fputs(s, stdout); }\n");
    // In each program %1 has a line to itself, so that a // comment or a directive in the row
    // cannot swallow the code around it. With no default case, a compiler that checks enum
    // switches can point out a new CHarness value that is left out.
    switch (harness) {
    case CHarness::Expression:
        // The semicolon on its own line ends a row that has none and is an empty statement after
        // one that has. With "A"; and "B" on the next line, s is "A" and "B" becomes a statement
        // without effect.
        return head + QStringLiteral("int main(void)\n{\n    const char *s =\n%1\n    ;\n    fputs(s, stdout);\n    return 0;\n}\n");
    case CHarness::Call:
        return head + QStringLiteral("int main(void)\n{\n%1\n    ;\n    return 0;\n}\n");
    case CHarness::DesignatedInitialiser:
        // The row stands inside the braces, where C allows the comma that ends .title = "MY
        // GAME\x80",
        return head + QStringLiteral("struct header { const char *title; };\nstatic const struct header h = {\n%1\n};\n"
                                     "int main(void) { fputs(h.title, stdout); return 0; }\n");
    case CHarness::ArrayItem:
        return head + QStringLiteral("static const char *const title[] = {\n%1\n};\nint main(void) { fputs(title[0], stdout); return 0; }\n");
    case CHarness::ArrayInitialiser:
        // Here the row brings its own braces, as {"A", "B"} does, while for ArrayItem the program
        // supplies them.
        return head + QStringLiteral("static const char *const title[] =\n%1\n;\nint main(void) { fputs(title[0], stdout); return 0; }\n");
    case CHarness::Declaration:
        // The row itself must declare a variable called title. The cast lets one program print a
        // char array, a pointer and a uint8_t array alike.
        return head + QStringLiteral("%1\nint main(void) { fputs((const char *)title, stdout); return 0; }\n");
    case CHarness::ArrayDeclaration:
        // Kept apart from Declaration because title is an array of pointers here: the cast there
        // would print the pointers' own bytes, so title[0] is printed instead.
        return head + QStringLiteral("%1\nint main(void) { fputs(title[0], stdout); return 0; }\n");
    case CHarness::Function:
        return head + QStringLiteral("static const char *title(void)\n{\n%1\n}\nint main(void) { fputs(title(), stdout); return 0; }\n");
    // Neither value has a program: Initialiser rows go through cStringBytes() and None rows are
    // not compiled.
    case CHarness::Initialiser:
    case CHarness::None:
        break;
    }
    return QString();
}

// Chooses how gcc sees a row, by the row's name in cSource_data().
CHarness cHarnessOf(const QString &row)
{
    static const QHash<QString, CHarness> harnesses{
        {QStringLiteral("C literals on lines, comments between"), CHarness::Expression},
        {QStringLiteral("C item of a list"), CHarness::ArrayItem},
        {QStringLiteral("C: a literal after the semicolon is another string"), CHarness::Expression},
        {QStringLiteral("C: a call"), CHarness::Call},
        {QStringLiteral("C: a call, a space before its parenthesis"), CHarness::Call},
        {QStringLiteral("C: a designated initialiser"), CHarness::DesignatedInitialiser},
        {QStringLiteral("C: a cast"), CHarness::Expression},
        {QStringLiteral("C: an array of strings"), CHarness::ArrayInitialiser},
        {QStringLiteral("C: a declaration"), CHarness::Declaration},
        {QStringLiteral("C: a pointer declaration"), CHarness::Declaration},
        {QStringLiteral("C: a declaration of a typedef's type"), CHarness::Declaration},
        {QStringLiteral("C: an array declaration"), CHarness::ArrayDeclaration},
        {QStringLiteral("C: character constants skipped"), CHarness::Call},
        {QStringLiteral("C: comments skipped, a quote in them"), CHarness::Call},
        {QStringLiteral("C: adjacent literals, a comment between, then code"), CHarness::Call},
        {QStringLiteral("C: what may follow a literal without \\x80"), CHarness::Call},
        {QStringLiteral("C: a blank line first"), CHarness::Call},
        {QStringLiteral("C: a return"), CHarness::Function},
        // Rows that gcc cannot judge, and why.
        {QStringLiteral("C stops at the first \\200"), CHarness::None},                // gcc refuses the \q after it
        {QStringLiteral("C characters of the upper half"), CHarness::None},             // gcc lays out é in UTF-8
        {QStringLiteral("C: nothing after the literal matters"), CHarness::None},       // a pointer plus a pointer
        {QStringLiteral("C: after the separator"), CHarness::None},                     // ",;" ends no C
        {QStringLiteral("C: stops at the terminator, the literal left open"), CHarness::None},
        {QStringLiteral("C: #pragma vx_title"), CHarness::None},                        // gcc lays out no pragma it does not know
        {QStringLiteral("C: #include's file name is no literal"), CHarness::None},      // the header is not here
        {QStringLiteral("C: an open comment after the literal"), CHarness::None},
    };
    // Rows without an entry hold nothing but literals, with comments at most, and so can
    // initialise a char array as they stand. A new row with other code around its literal needs an
    // entry above.
    return harnesses.value(row, CHarness::Initialiser);
}

}  // namespace

// Qt Test pairs each slot with the slot of the same name plus _data and runs it once for each row
// added there, so the two names must change together.
class TestSourceReader : public QObject {
    Q_OBJECT

private slots:
    void assemblerSource_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("text");
        // Assembler: every form of item, directive and line.
        QTest::newRow("FCC, FCB $80") << "\tFCC \"HELLO\"\n\tFCB $80\n" << "HELLO";
        // The first character after FCC is the delimiter and the same one closes the string, so
        // blanks, quotes or a semicolon can stand inside.
        QTest::newRow("FCC between slashes") << "\tFCC /HI THERE/" << "HI THERE";
        QTest::newRow("FCC between apostrophes, a quote inside") << "\tFCC 'A\"B'" << "A\"B";
        QTest::newRow("FCC between bars, a semicolon inside") << "\tFCC |A;B| ; the end" << "A;B";
        QTest::newRow(".ascii") << "\t.ascii \"HI\"" << "HI";
        QTest::newRow("FCB $hex") << "\tFCB $48,$49,$80" << "HI";
        QTest::newRow("DB 0x hex, blanks after commas") << "\tDB 0x48, 0X49 , 0x80" << "HI";
        QTest::newRow(".byte decimal") << "\t.byte 72,73,128" << "HI";
        QTest::newRow(".db") << "\t.db 72" << "H";
        // %01001000 is 64 + 8 = 72, H, and %1001001 is 64 + 8 + 1 = 73, I: a binary number need
        // not have eight digits.
        QTest::newRow("%binary") << "\tFCB %01001000,%1001001" << "HI";
        QTest::newRow("'c' items") << "\tFCB 'H','I',$80" << "HI";
        // In this form an apostrophe takes just the next character, without a closing one. The
        // third item is the apostrophe and the comma after it, so that comma is text and not a
        // separator.
        QTest::newRow("Motorola 'c items") << "\tFCB 'H,'I,', " << "HI,";
        // The middle one of the three apostrophes is the character; $27 is the same character as a
        // number.
        QTest::newRow("an apostrophe as 'c'") << "\tFCB ''',$27" << "''";
        // Leading zeros do not make a number octal: 000065 is decimal 65, A, as 0x0041 is.
        QTest::newRow("hex digits in lower case, leading zeros") << "\tFCB $6f,0x0041,000065" << "oAA";
        QTest::newRow("lower-case mnemonics") << "\tfcc \"A\"\n\tfcb $42\n\tdb 67\n\t.BYTE 68\n\tFcC \"E\"" << "ABCDE";
        QTest::newRow("label in the label field") << "TITLE FCC \"HI\"" << "HI";
        QTest::newRow("label with a colon") << "title: FCB $48,$49" << "HI";
        QTest::newRow("indented label with a colon") << "\ttitle:\tFCB $48" << "H";
        QTest::newRow("labels on lines of their own") << "TITLE\ntitle2:\n\tFCC \"HI\"" << "HI";
        // A word in the first column is usually a label, but a known directive there is still read
        // as one.
        QTest::newRow("mnemonic in the label field") << "FCC \"HI\"\nFCB $80" << "HI";
        QTest::newRow("comments") << "; a title\n* the old kind\n  * indented\n\tFCC \"A\" ; trailing\n\tFCB $42;no blank\n" << "AB";
        QTest::newRow("several lines") << "\tFCC \"HELLO\"\n\tFCB $20\n\tFCC \"WORLD\"\n\tFCB $80" << "HELLO WORLD";
        QTest::newRow("CR LF lines") << "\tFCC \"A\"\r\n\tFCB $42\r\n\r\n\tFCB $80\r\n" << "AB";
        // The two bytes of a line break come in one list, in the order $0D, $0A; either one alone
        // is an error, as the table of unreadable source shows.
        QTest::newRow("a line break") << "\tFCC \"A\"\n\tFCB $0D,$0A\n\tFCC \"B\"" << "A\r\nB";
        QTest::newRow("no terminator") << "\tFCC \"HI\"" << "HI";
        QTest::newRow("the upper half of the code page") << "\tFCB $E9,$93,$A0" << QStringLiteral("\u00E9\u201C\u00A0");
        QTest::newRow("a tab") << "\tFCB $09,$41" << "\tA";
        QTest::newRow("stops at the first $80 of a list") << "\tFCB $41,$80,$42" << "A";
        QTest::newRow("stops at the first $80: the rest is not read")
            << "\tFCC \"A\"\n\tFCB $80\n\tFCC \"B\"\n\tFCB $80\n\tLDX #title\n\tFDB $1234" << "A";
        // The euro sign is code $80 in the code page, so it ends the text like a written $80, and
        // the junk after the string raises no error.
        QTest::newRow("stops at a euro sign in FCC") << QStringLiteral("\tFCC \"X\u20ACY\" junk") << "X";
        // An empty text without an error is a valid result, unlike source that holds no data at
        // all, which sourceWithoutData() expects to fail.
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
        // $22 is the quotation mark, given as a byte because the FCC strings on the other lines do
        // not hold it.
        QTest::newRow("FCC, FCB and 'c' on one title")
            << "MSG     FCC     \"PRESS \"\n        FCB     $22,'1',$22\n        FCC     / TO START/\n        FCB     $80"
            << "PRESS \"1\" TO START";
        QTest::newRow("as6809 style")
            << "_title:\n\t.ascii\t\"HI\"\n\t.byte\t0x20, 0x31\n\t.byte\t0x80\n" << "HI 1";
        // Strings among the items of byte lists, in either quote.
        QTest::newRow("DB string, $80") << "\tDB \"HELLO\",$80" << "HELLO";
        QTest::newRow("db string in apostrophes") << "\tdb 'HI',$80" << "HI";
        QTest::newRow("FCB strings and bytes") << "\tFCB \"AB\",$0D,$0A,\"CD\",$80" << "AB\r\nCD";
        QTest::newRow("an apostrophe in a string in quotes") << "\tFCB \"IT'S\",$80" << "IT'S";
        QTest::newRow("a quote in a string in apostrophes") << "\t.byte 'SAY \"HI\"',$80" << "SAY \"HI\"";
        QTest::newRow("an empty string item") << "\tFCB $41,\"\",$42" << "AB";
        QTest::newRow("a semicolon in a string item") << "\tFCB \"A;B\" ; comment" << "A;B";
        // The same quotes hold one character or several: 'A' gives one byte and 'BC' two.
        QTest::newRow("'c' and 'HI' in one list") << "\tFCB 'A','BC',$80" << "ABC";
        // No closing apostrophe follows on the line, so 'A is a whole item and the semicolon
        // starts a comment. In the next row one does follow, and the blank belongs to the string.
        QTest::newRow("Motorola 'c before a blank and a comment") << "\tFCB 'A ; the letter" << "A";
        QTest::newRow("a string in apostrophes with a blank") << "\tFCB 'A B'" << "A B";
        QTest::newRow("$80 inside a string item ends it")
            << QStringLiteral("\tFCB \"A\u20ACB\" junk") << "A";
        // Negative numbers as their two's complement.
        QTest::newRow("negative bytes") << "\tdb 50,-50,\"TEXT\",$80" << QStringLiteral("2\u00CETEXT");
        // -128 is 256 - 128 = 128 = $80, so it ends the text and $42 is not read.
        QTest::newRow("the least byte, -128, is the terminator") << "\tFCB $41,-128,$42" << "A";
        // By the same rule -$40 is $C0, -%1 is $FF and -0x20 is $E0, while -0 stays 0 and is a NUL
        // in the text, not its end.
        QTest::newRow("negative hex and binary") << "\tFCB -$40,-%1,-0x20,-0" << QStringLiteral("\u00C0\u00FF\u00E0") + QChar(0);
        // Words and the directives that lay out nothing.
        QTest::newRow("FDB high byte first") << "\tFDB $4142,$4344\n\tFCB $80" << "ABCD";
        // 16706 is $4142, so its bytes are A and B; -1 is $FFFF, two bytes of $FF.
        QTest::newRow("DW, negative and decimal words") << "\tDW 16706,-1\n\tFCB $80" << QStringLiteral("AB\u00FF\u00FF");
        QTest::newRow("ORG and EQU before the string")
            << "music1  EQU     $FD0D\n        ORG     $0000\n        FCC     \"HI\"\n        FCB     $80" << "HI";
        QTest::newRow("the cartridge header: its copyright string")
            << "; the cartridge header\n"
               "music1  EQU     $FD0D\n"
               "        ORG     0\n"
               "        FCC     \"g GCE 2025\"\n"
               "        FCB     $80             ; ends the copyright\n"
               "        FDB     music1          ; the music\n"
               "        FCB     $F8,$50,$20,-$40 ; height, width, y, x\n"
               "        FCC     \"MY GAME\"\n"
               "        FCB     $80,0\n"
            << "g GCE 2025";
        // NUL is a character of the input box.
        QTest::newRow("NUL") << "\tFCB $41,$00,0" << QStringLiteral("A") + QChar(0) + QChar(0);
    }

    // As the reader reads it, and as asm80, a real 6809 assembler, lays it out up to its first $80.
    void assemblerSource()
    {
        compareText();
        QFETCH(QString, source);
        QFETCH(QString, text);
        const ToolOutput assembled = assembled6809(source);
        const QString unlike = unlikeAsm80(QString::fromLatin1(QTest::currentDataTag()));
        if (!unlike.isEmpty()) {
            // An exempted row passes while asm80 refuses it or gives other bytes. Once both agree
            // the row fails and prints the reason, so that its entry in unlikeAsm80() can be taken
            // out.
            QVERIFY2(!assembled.ok() || untilTerminator(assembled.bytes) != codesOf(text), qPrintable("asm80 now agrees: " + unlike));
            return;
        }
        QVERIFY2(assembled.ok(), qPrintable(assembled.error));
        // The expected text has no terminator, so asm80's bytes are cut at theirs before the two
        // are compared.
        QCOMPARE(untilTerminator(assembled.bytes), codesOf(text));
    }

    // The sources are C inside C++ literals, so each backslash and quote of the pasted text is
    // escaped once more here. The row names are the keys of cHarnessOf().
    void cSource_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("text");
        QTest::newRow("C literal") << "\"HELLO\\200\"" << "HELLO";
        // The pasted text holds \x41 and \101, both 65 and so A, then a tab, the letter t having
        // been used up by the escape, and \x6f, which is o.
        QTest::newRow("C escapes") << "\"\\\"\\\\\\?\\'\\x41\\101\\t\\x6f\"" << "\"\\?'AA\to";
        // An octal escape ends at the first character that is no octal digit: \11 is 9, a tab,
        // before the A, and \60 is 48, the digit 0.
        QTest::newRow("C octal escapes of one and two digits") << "\"\\11A\\60\"" << "\tA0";
        // The pasted text is "\x041": all three digits belong to the escape, giving 0x041 = 0x41 =
        // A, not code 4 followed by a 1.
        QTest::newRow("C hex escape takes every hex digit") << "\"\\x04" "1\"" << "A";
        QTest::newRow("C line break") << "\"A\\r\\nB\\015\\012C\"" << "A\r\nB\r\nC";
        QTest::newRow("C adjacent literals") << "\"HEL\" \"LO\"" << "HELLO";
        QTest::newRow("C literals on lines, comments between")
            << "/* the title */\n\"HI \" // first half\n  \"THERE\\x80\";\n" << "HI THERE";
        QTest::newRow("C item of a list") << "\"HI\\x80\",\n" << "HI";
        QTest::newRow("C line continued") << "\"HI \\\nTHERE\"" << "HI THERE";
        // \q is an error in unreadableCSource_data(), but here it comes after the terminator and
        // is not looked at.
        QTest::newRow("C stops at the first \\200") << "\"A\\200B\\q\" \"C\"" << "A";
        QTest::newRow("C copy with its comment")
            << "/* no console glyph: x at position 2 */\n\"Ax\\200\"" << "Ax";
        // One character typed as itself and once as \351, which is 3 * 64 + 5 * 8 + 1 = 233 = $E9.
        QTest::newRow("C characters of the upper half") << "\"\u00E9\\351\"" << "\u00E9\u00E9";
        QTest::newRow("C: nothing after the literal matters") << "\"A\" + \"B\"" << "A";
        QTest::newRow("C: a literal after the semicolon is another string") << "\"A\";\n\"B\"" << "A";
        QTest::newRow("C: after the separator") << "\"A\",;" << "A";
        QTest::newRow("C: stops at the terminator, a comment opener after it") << "\"A\\200/*B\\200\"" << "A";
        QTest::newRow("C: stops at the terminator, the literal left open") << "\"A\\x80 and then" << "A";
        // \101 takes its three digits and is A; the last 1 is an ordinary character.
        QTest::newRow("C: octal takes three digits at most") << "\"\\1011\"" << "A1";
        // The leading zero counts as one of the three digits: \010 is 8, a backspace, and the 1
        // after it is text.
        QTest::newRow("C: octal of three digits from a zero") << "\"\\0101\"" << "\b1";
        QTest::newRow("C: NUL") << "\"A\\0B\\000\"" << QStringLiteral("A") + QChar(0) + QStringLiteral("B") + QChar(0);
        QTest::newRow("C: a call") << "print_str_c(0x10, -0x50, \"HELLO WORLD!\");" << "HELLO WORLD!";
        QTest::newRow("C: a call, a space before its parenthesis") << "print_str_c (0x10, -0x50, \"HI\");" << "HI";
        QTest::newRow("C: a designated initialiser") << ".title = \"MY GAME\\x80\"," << "MY GAME";
        QTest::newRow("C: a cast") << "(const char *)\"HI\\x80\"" << "HI";
        QTest::newRow("C: an array of strings") << "{\"A\", \"B\"}" << "A";
        QTest::newRow("C: a declaration") << "static const char title[] = \"TITLE\\x80\";" << "TITLE";
        QTest::newRow("C: a pointer declaration") << "const char *title = \"T\";" << "T";
        QTest::newRow("C: an array declaration") << "const char *title[] = {\"ONE\", \"TWO\"};" << "ONE";
        QTest::newRow("C: #pragma vx_title") << "#pragma vx_title \"g GCE 2025\"" << "g GCE 2025";
        // The quoted name on the #include line comes first, so the reader must pass over that line
        // to reach HI.
        QTest::newRow("C: #include's file name is no literal") << "#include \"vectrex.h\"\nprint_str_c(0, 0, \"HI\");" << "HI";
        // The quotation mark in '"' must not open a literal, and the escaped apostrophe in '\''
        // must not close its constant early.
        QTest::newRow("C: character constants skipped") << "print_str_c('\"', '\\'', \"HI\")" << "HI";
        QTest::newRow("C: comments skipped, a quote in them") << "print_str_c(/* \"no\" */ '\\\\', // \"no\"\n0, \"HI\")" << "HI";
        QTest::newRow("C: adjacent literals, a comment between, then code")
            << "print_str_c(0, 0, \"HI \" /* joined */ \"THERE\\x80\");" << "HI THERE";
        QTest::newRow("C: what may follow a literal without \\x80") << "print_str_c(0, 0, \"GAME OVER\");" << "GAME OVER";
        // The open comment is ignored because a literal came before it; without one it is an
        // error.
        QTest::newRow("C: an open comment after the literal") << "\"HI\" /* and so on" << "HI";
        QTest::newRow("C: a return") << "return \"HI\";" << "HI";
        QTest::newRow("C: a declaration of a typedef's type") << "uint8_t title[] = \"T\\x80\";" << "T";
        QTest::newRow("C: a blank line first") << "\n\n\tprint_str_c(0, 0, \"HI\");" << "HI";
    }

    // As the reader reads it, and as gcc lays out the row's first literal, up to its first $80.
    void cSource()
    {
        // This runs before the harness is chosen, so that rows marked None are still checked
        // against their expected text.
        compareText();
        QFETCH(QString, source);
        QFETCH(QString, text);
        const CHarness harness = cHarnessOf(QString::fromLatin1(QTest::currentDataTag()));
        if (harness == CHarness::None)
            return;
        // Only the harness programs have a %1 for the source; an Initialiser row is handed over
        // bare.
        const ToolOutput compiled = harness == CHarness::Initialiser ? cStringBytes(source) : cProgramOutput(harnessProgram(harness).arg(source));
        QVERIFY2(compiled.ok(), qPrintable(compiled.error));
        QCOMPARE(untilTerminator(compiled.bytes), codesOf(text));
    }

    // Messages name the line of the fault, counted from 1, and are compared whole, so a change of
    // wording in the reader must be made here too.
    void unreadableAssemblerSource_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("error");
        const QString list = QStringLiteral(" is no data directive: the paste reads FCC, .ascii, FCB, DB, .db, .byte, FDB, DW, ORG and EQU");
        QTest::newRow("an instruction") << "\tFCC \"A\"\n\tLDA #1" << "line 2: LDA" + list;
        // Told from C by its first line: an operand after a blank, even a bracket or a quote.
        QTest::newRow("indirect operand") << "\tLDA [,X]\n\tFCC \"A\"" << "line 1: LDA" + list;
        QTest::newRow("an operand in quotes") << "\tLDX #\"A\"" << "line 1: LDX" + list;
        QTest::newRow("INCLUDE") << "\tINCLUDE \"VECTREX.I\"\n\tFCC \"A\"" << "line 1: INCLUDE" + list;
        // HELLO in the first column passes as a label, so the message names WORLD, which stands
        // where a directive belongs.
        QTest::newRow("plain text") << "HELLO WORLD" << "line 1: WORLD" + list;
        QTest::newRow("a bare number") << "$41" << "line 1: $41" + list;
        QTest::newRow("more than a byte, hex") << "\tFCB $100" << "line 1: $100 is above 255, not a byte";
        QTest::newRow("more than a byte, decimal") << "\tDB 256" << "line 1: 256 is above 255, not a byte";
        // Twenty nines are more than 64 bits can hold, yet the message must still say that the
        // number is too large, not report a wrapped value or no number.
        QTest::newRow("more than a byte, long") << "\tDB 99999999999999999999" << "line 1: 99999999999999999999 is above 255, not a byte";
        QTest::newRow("below -128") << "\tFCB $41\n\tFCB $42\n\tFCB -200" << "line 3: -200 is below -128, not a byte";
        // The first value outside the range: -128 is still a byte, as a row of
        // assemblerSource_data() shows.
        QTest::newRow("below -128 by one") << "\tFCB -129" << "line 1: -129 is below -128, not a byte";
        QTest::newRow("more than a word") << "\tFDB $10000" << "line 1: $10000 is above 65535, not a word";
        QTest::newRow("below a word") << "\tDW -32769" << "line 1: -32769 is below -32768, not a word";
        QTest::newRow("a name") << "\tFCB $41,X" << "line 1: X is a name, whose value the pasted lines do not give";
        // An unknown name counts as an error here because its bytes would come before the string;
        // after the first $80 it would not be read.
        QTest::newRow("a name in FDB before the string")
            << "\tFDB music\n\tFCC \"HI\"" << "line 1: music is a name, whose value the pasted lines do not give";
        const QString notANumber = QStringLiteral(" is not a number ($hex, 0x hex, %binary or decimal)");
        QTest::newRow("not a hex digit") << "\tFCB $4G" << "line 1: $4G" + notANumber;
        QTest::newRow("not a binary digit") << "\tFCB %102" << "line 1: %102" + notANumber;
        QTest::newRow("a dollar alone") << "\tFCB $" << "line 1: $" + notANumber;
        QTest::newRow("a minus alone") << "\tFCB -" << "line 1: -" + notANumber;
        // Sums are not worked out: the whole item is taken as one number and refused.
        QTest::newRow("an expression") << "\tFCB $80+1" << "line 1: $80+1" + notANumber;
        QTest::newRow("no comma") << "\tFCB $41 $42" << "line 1: $42 follows the list without a comma";
        QTest::newRow("an empty item") << "\tFCB $41,,$42" << "line 1: the list has an empty item";
        QTest::newRow("a comma at the end") << "\tFCB $41," << "line 1: the list has an empty item";
        QTest::newRow("no bytes") << "\tFCB ; none" << "line 1: FCB has no bytes";
        QTest::newRow("no words") << "\tFDB" << "line 1: FDB has no words";
        QTest::newRow("an apostrophe at the end") << "\tFCB '" << "line 1: \"'\" has no character after it";
        QTest::newRow("a string item not closed") << "\tFCB $41,\"HI" << "line 1: the string has no closing \"";
        QTest::newRow("a string in apostrophes not closed") << "\tFCB 'HI" << "line 1: the string has no closing '";
        QTest::newRow("no string") << "\tFCC" << "line 1: FCC has no string";
        QTest::newRow("no closing delimiter") << "\tFCC \"HI" << "line 1: the string has no closing \"";
        QTest::newRow("something after the string")
            << "\tFCC \"HI\",$80" << "line 1: \",$80\" follows the string: FCC takes one string, FCB a list";
        // The quoted piece holds a quotation mark, so the message puts it in apostrophes; the row
        // above, without one, has quotation marks.
        QTest::newRow("quoted once") << "\tFCC \"A\" \"g" << "line 1: '\"g' follows the string: FCC takes one string, FCB a list";
        // The A and the $0A are on different lines, and the message gives the line of the $0A.
        QTest::newRow("lone line feed") << "\tFCC \"A\"\n\tFCB $0A" << "line 2: $0A without $0D is no line break of the input box";
        QTest::newRow("lone carriage return") << "\tFCB $0D,$41" << "line 1: $0D without $0A is no line break of the input box";
        QTest::newRow("unassigned code") << "\tFCB $41\n\tFCB $81" << "line 2: $81 has no character in the code page";
        const QString outside = QStringLiteral(" is not in the code page: no byte of the console stands for it");
        QTest::newRow("outside the code page") << QStringLiteral("\tFCC \"\u03A9\"") << QStringLiteral("line 1: \u03A9") + outside;
        // The character is two UTF-16 units, and the message must show both together, not half of
        // a surrogate pair.
        QTest::newRow("outside the code page, two units") << QStringLiteral("\tFCB '\U0001F600'")
                                                          << QStringLiteral("line 1: \"\U0001F600\"") + outside;
        QTest::newRow("outside the code page, in a string item") << QStringLiteral("\tDB \"A\u03A9\",$80")
                                                                << QStringLiteral("line 1: \u03A9") + outside;
        // A noncharacter has nothing to show, so the message gives its code point instead.
        QTest::newRow("a noncharacter") << QStringLiteral("\tFCC \"\uFDD0\"") << QStringLiteral("line 1: \"<U+FDD0>\"") + outside;
        // A message quotes a short piece of an item, its control characters by name.
        QTest::newRow("a long item") << "\tFCB " + QString(100000, u'9')
                                     << "line 1: " + QString(40, u'9') + QStringLiteral("\u2026 is above 255, not a byte");
        QTest::newRow("a NUL in an item") << QStringLiteral("\tFCB $4") + QChar(0) + QStringLiteral("1")
                                          << "line 1: \"$4<NUL>1\"" + notANumber;
        // The literal is split after \x01 because the C would otherwise join the escape and make
        // it \x01C.
        QTest::newRow("a control character in a word") << "\tFCC \"A\" B\x01" "C" << "line 1: \"B<SOH>C\" follows the string: FCC takes one string, FCB a list";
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
        QTest::newRow("C: unknown escape on line 2") << "\"A\"\n\"B\\q\"" << "line 2: \"\\q\" is not an escape of C";
        // \400 is 4 * 64 = 256, one more than a byte holds, as is \x100 in the next row.
        QTest::newRow("C: octal more than a byte") << "\"\\400\"" << "line 1: \"\\400\" is above \\377, not a byte";
        QTest::newRow("C: hex more than a byte") << "\"\\x100\"" << "line 1: \"\\x100\" is above \\xFF, not a byte";
        QTest::newRow("C: hex without digits") << "\"\\xg\"" << "line 1: \"\\x\" has no hex digits";
        QTest::newRow("C: comment not closed") << "/* open\n\"A\"" << "line 1: the comment is not closed, and no string literal comes before it";
        QTest::newRow("C: lone line feed") << "\"A\\n\"" << "line 1: $0A without $0D is no line break of the input box";
        QTest::newRow("C: outside the code page") << QStringLiteral("\"\u03A9\"")
                                                  << QStringLiteral("line 1: \u03A9 is not in the code page: no byte of the console stands for it");
        QTest::newRow("C: no literal") << "print_str_c(0x10, -0x50, title);" << "line 1: no string literal in this C code";
        QTest::newRow("C: no literal after a comment") << "/* the title */\n\n  f(x);" << "line 3: no string literal in this C code";
        QTest::newRow("C: only a comment") << "// nothing" << "line 1: no string literal in this C code";
        QTest::newRow("C: only a character constant") << "f('\"');" << "line 1: no string literal in this C code";
        // The apostrophe opens a constant that never closes, so the "A" after it must not be taken
        // as the text.
        QTest::newRow("C: character constant not closed") << "f('\"); \"A\"" << "line 1: the character constant is not closed";
        QTest::newRow("C: a wide literal") << "f(L\"HI\");" << "line 1: L\"...\" is a wide string literal: its characters are not the console's bytes";
        QTest::newRow("C: adjacent literal not closed") << "\"A\" \"B" << "line 1: the string literal is not closed";
    }

    void unreadableCSource()
    {
        QFETCH(QString, error);
        compareError(error);
    }

    void sourceWithoutData_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << "" << "the clipboard holds no text";
        // Blanks, tabs and line ends alone count as no text, with the same message as an empty
        // clipboard.
        QTest::newRow("blank lines") << " \n\t\n" << "the clipboard holds no text";
        QTest::newRow("only comments and labels") << "; nothing\n* here\nTITLE:\n"
                                                  << "no data in this assembler source: no FCC, FCB, DB, .byte or FDB line";
        // As C this would give X, but a first line that starts with * is an assembler comment, and
        // the message shows which way it was read.
        QTest::newRow("a comment line of the old kind first") << "*p = \"X\";" << "no data in this assembler source: no FCC, FCB, DB, .byte or FDB line";
        QTest::newRow("only ORG and EQU") << "\tORG 0\nX EQU 1" << "no data in this assembler source: no FCC, FCB, DB, .byte or FDB line";
    }

    void sourceWithoutData()
    {
        QFETCH(QString, error);
        compareError(error);
    }

    // Every text copied in either form pastes back as itself, up to its first code 0x80.
    void copiesPasteBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pasted");
        const QString all = allGlyphCharacters();
        QTest::newRow("all 80 glyph characters and a line break") << all + "\r\n" << all + "\r\n";
        // Puts the line break after 40 of the 80 characters, so that text has to resume after it
        // in both forms.
        QTest::newRow("a line break between the halves") << all.left(40) + "\r\n" + all.mid(40) << all.left(40) + "\r\n" + all.mid(40);
        QTest::newRow("empty") << "" << "";
        QTest::newRow("quotes and backslashes") << "\"\\\"\\\\" << "\"\\\"\\\\";
        QTest::newRow("no glyphs") << QStringLiteral("xyz{|}~\t\u00E9\u00FF\u201C\u0178") << QStringLiteral("xyz{|}~\t\u00E9\u00FF\u201C\u0178");
        QTest::newRow("trigraph question marks") << "?\?=?\?/?\?'" << "?\?=?\?/?\?'";
        // B is also a hex digit: a hex escape for the last ~ written directly before it, as \x7EB,
        // would read as one larger number.
        QTest::newRow("many codes in a row") << QString(40, u'~') + QString(45, u'B') << QString(40, u'~') + QString(45, u'B');
        QTest::newRow("a euro sign ends it") << QStringLiteral("X\u20ACY") << "X";
        QTest::newRow("a euro sign before a comment opener") << QStringLiteral("A\u20AC/*B\u20AC") << "A";
        QTest::newRow("NUL") << QStringLiteral("A") + QChar(0) + QStringLiteral("B") << QStringLiteral("A") + QChar(0) + QStringLiteral("B");
    }

    void copiesPasteBack()
    {
        QFETCH(QString, text);
        QFETCH(QString, pasted);
        // readSource() is not told which form it gets, so both halves also check that it
        // recognises the form from the copied text.
        const SourceReading assembler = readSource(::assemblerData(text));
        QCOMPARE(assembler.error, QString());
        QCOMPARE(assembler.text, pasted);
        const SourceReading c = readSource(::cStringLiteral(text));
        QCOMPARE(c.error, QString());
        QCOMPARE(c.text, pasted);
    }
};

// The class is defined in a .cpp file, so the moc output is included after it; the guiless main
// makes a QCoreApplication, which needs no display.
QTEST_GUILESS_MAIN(TestSourceReader)
#include "tst_source_reader.moc"
