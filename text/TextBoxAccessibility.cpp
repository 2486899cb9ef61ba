#include "TextBoxAccessibility.h"

#include "MultiLineTextBox.h"
#include "MultiLineTextBoxAccessible.h"
#include "ReadOutAccessible.h"
#include "ReadOutBox.h"

#include <QAccessible>
#include <QFontInfo>

namespace {

// The boxes declare no meta-object of their own, so they are asked for under their Qt class
// names; a factory installed later is asked first, so this one comes before the standard one.
QAccessibleInterface *textBoxFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("QLineEdit")) {
        if (auto *box = dynamic_cast<ReadOutBox *>(object))
            return new ReadOutAccessible(box);
    } else if (className == QLatin1String("QPlainTextEdit")) {
        if (auto *box = dynamic_cast<MultiLineTextBox *>(object))
            return new MultiLineTextBoxAccessible(box);
    }
    return nullptr;
}

}  // namespace

void installTextBoxAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(textBoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

namespace textboxaccessibility {

QString wholeTextAttributes(const QFont &font, int offset, int length, int *startOffset, int *endOffset)
{
    if (offset < 0 || offset > length) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = length;
    const QFontInfo face(font);
    QString family = face.family();
    family.replace(u'\\', QLatin1String("\\\\")).replace(u':', QLatin1String("\\:")).replace(u';', QLatin1String("\\;"));
    // The names and values of the attributes as the standard text edit gives them.
    const QString weight = face.weight() == QFont::Normal ? QStringLiteral("normal")
                         : face.weight() == QFont::Bold   ? QStringLiteral("bold")
                                                          : QString::number(face.weight());
    return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;text-position:baseline;text-align:left")
        .arg(family, QString::number(face.pointSizeF()), weight,
             face.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
}

}  // namespace textboxaccessibility
