/*
 * Builds the text boxes as children of the window, which then owns and deletes them. The two
 * multi-line boxes go through multiLineBox with a font from fontOf, and the two read-outs go
 * through readOut, which sets no font. Text is put in through the textbox functions, so it follows
 * their line break and cursor rules.
 */
#include "text/TextBoxes.h"

#include "text/TextBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <limits>

namespace textboxes {

namespace {

QFont fontOf(const QString &family, qreal points, QFont::Weight weight)
{
    QFont font(family);
    // The size is set as a real number because the listing's 9.75 points would not fit the integer
    // setter.
    font.setPointSizeF(points);
    font.setWeight(weight);
    // The hint counts only when the family is not found: the substitute should then be a
    // typewriter face too.
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QPlainTextEdit *multiLineBox(QWidget *window, const QString &name, const QRect &geometry, const QFont &font,
                             Qt::ScrollBarPolicy verticalBar)
{
    auto *box = new MultiLineTextBox(window);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setFont(font);
    box->setVerticalScrollBarPolicy(verticalBar);
    return box;
}

QLineEdit *readOut(QWidget *window, const QString &name, const QRect &geometry)
{
    auto *box = new QLineEdit(window);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setMaxLength(std::numeric_limits<int>::max());  // a text box has no length limit of its own
    textbox::setReadOutText(*box, QStringLiteral("0"));
    return box;
}

}  // namespace

QPlainTextEdit *createInputBox(QWidget *window)
{
    return multiLineBox(window, QStringLiteral("vText"), {70, 385, 605, 214},
                        fontOf(QStringLiteral("Courier New"), 18, QFont::Bold), Qt::ScrollBarAlwaysOn);
}

QPlainTextEdit *createListingBox(QWidget *window)
{
    // The listing is hex digits and full stops, which never need shaping; skipping it keeps a
    // keystroke's relayout of the whole listing cheap.
    QFont font = fontOf(QStringLiteral("Courier"), 9.75, QFont::Normal);
    font.setStyleStrategy(QFont::PreferNoShaping);
    QPlainTextEdit *db = multiLineBox(window, QStringLiteral("db"), {7, 609, 1128, 148}, font, Qt::ScrollBarAlwaysOff);
    // The closing CR LF leaves an empty second line under the heading. Setting the text this way
    // also leaves nothing to undo.
    textbox::setText(*db, QStringLiteral("ASCii HEX VALUES\r\n"));
    return db;
}

QLineEdit *createLengthReadOut(QWidget *window)
{
    return readOut(window, QStringLiteral("txtLen"), {14, 385, 50, 19});
}

QLineEdit *createLastCodeReadOut(QWidget *window)
{
    return readOut(window, QStringLiteral("txtASCii"), {14, 413, 50, 19});
}

}  // namespace textboxes
