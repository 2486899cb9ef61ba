#include "TextControls.h"

#include "ListingBox.h"
#include "ReadOutBox.h"
#include "TextBox.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <limits>

namespace textcontrols {

namespace {

// Where no face has the name asked for, as Courier and Courier New on Linux, Liberation Mono
// (which the install scripts and the package bring) stands in with their width per character.
// Asking the system for its own stand-in costs more than drawing the window, and for Courier may
// load a slow Type 1 face.
QString faceOrStandIn(const QString &family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive) ? family : QStringLiteral("Liberation Mono");
}

QFont fontOf(const QString &family, qreal points, QFont::Weight weight)
{
    QFont font(faceOrStandIn(family));
    font.setPointSizeF(points);
    font.setWeight(weight);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

void explain(QWidget &box, const QString &name, const QString &explanation)
{
    box.setAccessibleName(name);
    box.setAccessibleDescription(explanation);
    box.setToolTip(explanation);
}

template <typename Box>
Box *multiLineBox(QWidget *window, const QString &name, const QRect &geometry, const QFont &font,
                  Qt::ScrollBarPolicy verticalBar)
{
    auto *box = new Box(window);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setFont(font);
    box->setVerticalScrollBarPolicy(verticalBar);
    return box;
}

QLineEdit *readOut(QWidget *window, const QString &name, const QRect &geometry)
{
    auto *box = new ReadOutBox(window);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setMaxLength(std::numeric_limits<int>::max());  // a text box has no length limit of its own
    textbox::setReadOutText(*box, QStringLiteral("0"));
    return box;
}

}  // namespace

QPlainTextEdit *createInputBox(QWidget *window)
{
    QPlainTextEdit *vText = multiLineBox<MultiLineTextBox>(window, QStringLiteral("vText"), {70, 385, 605, 214},
                                         fontOf(QStringLiteral("Courier New"), 18, QFont::Bold), Qt::ScrollBarAlwaysOn);
    // Not "Input text": a screen reader says the role after the name, "Input text text".
    explain(*vText, QStringLiteral("Input"),
            QStringLiteral("The text to preview: a text of up to 399 characters is drawn in the preview above"));
    return vText;
}

ListingBox *createListingBox(QWidget *window)
{
    QFont font = fontOf(QStringLiteral("Courier"), 9.75, QFont::Normal);
    // The listing is hex digits and full stops, which never need shaping nor a second face;
    // skipping both keeps a keystroke's relayout of the whole listing cheap, and lets a change
    // repaint only from its own character on. What the face lacks it shows as its empty box.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoFontMerging));
    ListingBox *db = multiLineBox<ListingBox>(window, QStringLiteral("db"), {7, 609, 1128, 148}, font, Qt::ScrollBarAlwaysOff);
    db->setText(QStringLiteral("ASCii HEX VALUES\r\n"));
    explain(*db, QStringLiteral("Hex listing"),
            QStringLiteral("The hexadecimal code of every character of the input text, each followed by a full stop"));
    return db;
}

QLineEdit *createLengthReadOut(QWidget *window)
{
    QLineEdit *txtLen = readOut(window, QStringLiteral("txtLen"), {14, 385, 50, 19});
    explain(*txtLen, QStringLiteral("Length"),
            QStringLiteral("The number of characters of the input text, in decimal, a line break counting two; "
                           "only texts of up to 399 characters are drawn"));
    return txtLen;
}

QLineEdit *createLastCodeReadOut(QWidget *window)
{
    QLineEdit *txtASCii = readOut(window, QStringLiteral("txtASCii"), {14, 413, 50, 19});
    explain(*txtASCii, QStringLiteral("Last code"),
            QStringLiteral("The hexadecimal code of the last character of the input text"));
    return txtASCii;
}

}  // namespace textcontrols
