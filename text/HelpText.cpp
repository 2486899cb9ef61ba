/*
 * Assembles the program's texts about itself from literals, one key table and the release
 * constants. The window help and the About text are HTML and escape what they insert, while the
 * version line and the command-line help stay plain.
 */
#include "HelpText.h"

#include "QuennixRelease.h"

namespace helptext {

namespace {

// Both strings are plain UTF-8 text, since one of their two readers prints them as they stand;
// markup put in here would show up literally in the window help.
struct Key {
    const char *keys;
    const char *action;
};

// The window's keys, in the order the manual page's KEYBOARD section lists them.
constexpr Key kKeys[] = {
    {"F1", "shows the help"},
    {"Tab, Shift+Tab", "move the focus through the input box, Test, Clear, the two read-outs and the listing box"},
    {"Enter", "in the input box starts a new line, CR and LF"},
    {"Space", "presses the focused Test or Clear button"},
    {"Menu, Shift+F10", "open the focused box's context menu"},
    {"` and a to o", "type the picture symbols 60 to 6F"},
    {"Alt+F4", "closes the window"},
};

QString escaped(const char *text)
{
    return QString::fromUtf8(text).toHtmlEscaped();
}

}  // namespace

QString versionLine()
{
    return QStringLiteral("Quennix ") + QString::fromLatin1(quennixrelease::kVersion);
}

QString windowHelp()
{
    QString keys;
    // Both values go in with one arg() call, so a "%1" or "%2" inside a key's text is not taken
    // for a marker.
    for (const Key &key : kKeys)
        keys += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(escaped(key.keys), escaped(key.action));
    // The table rows replace the one "%1" near the end; a percent sign followed by a digit
    // elsewhere in this text would be read as a marker too.
    return QStringLiteral(
               "<p>Type into the <b>input box</b>: the <b>preview grid</b> of 40 by 10 cells draws every character "
               "with the Vectrex console's glyph, a character without one as a red dot. The <b>listing box</b> "
               "shows the hexadecimal code of every character; the <b>read-outs</b> show the text's length and "
               "the code of its last character. A click on a glyph of the <b>palette</b> appends it; a click on "
               "a cell selects its character. <b>Test</b> shows every glyph in code order, <b>Clear</b> blanks "
               "the grid.</p>"
               "<p><b>Cells past the end of the text keep their glyphs until Clear.</b> "
               "<b>Lower-case a to o are picture symbols</b> (codes 61 to 6F, ` is 60): they draw the console's "
               "symbols, not small letters. <b>The preview stops at 399 characters</b>: a longer text changes only the length. A "
               "line break counts as two characters, CR and LF.</p>"
               "<p>The context menus of the input box and the listing box copy the text as assembler data or as "
               "a C string, paste assembler or C data, and insert any console symbol by name.</p>"
               "<table cellspacing=\"4\">%1</table>")
        .arg(keys);
}

QString commandLineHelp()
{
    QString help = QStringLiteral(
        "Usage: quennix [--help | --version]\n"
        "Previews text in the Vectrex console's character set in a window.\n"
        "\n"
        "  --help     print this help and end\n"
        "  --version  print the version and end\n"
        "Any other argument is ignored.\n"
        "\n"
        "Keys in the window:\n");
    // Padding to 15 fits the longest entry, "Menu, Shift+F10", exactly, so "F1" gets 13 spaces and
    // the actions line up. A longer entry would not be cut but would push its action out of the
    // column.
    for (const Key &key : kKeys)
        help += QStringLiteral("  %1  %2\n").arg(QString::fromUtf8(key.keys).leftJustified(15), QString::fromUtf8(key.action));
    help += QStringLiteral("\nSee the manual page quennix(1) for the copies and the paste of source data.\n");
    return help;
}

QString aboutText()
{
    QString text = QStringLiteral(
        "<p>Previews text in the Vectrex console's character set.</p>"
        "<p>Released under the MIT licence: free to use, copy, change and pass on, with no warranty.</p>");
    const QString homepage = QString::fromUtf8(quennixrelease::kHomepage).toHtmlEscaped();
    // The one argument fills both markers, the link's target and its visible text; escaping also
    // covers quotes, which would otherwise end the attribute. An empty address adds no paragraph.
    if (!homepage.isEmpty())
        text += QStringLiteral("<p><a href=\"%1\">%1</a></p>").arg(homepage);
    return text;
}

}  // namespace helptext
