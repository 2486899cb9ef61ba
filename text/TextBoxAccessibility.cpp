#include "TextBoxAccessibility.h"

#include "MultiLineTextBox.h"
#include "MultiLineTextBoxAccessible.h"
#include "ReadOutAccessible.h"
#include "ReadOutBox.h"

#include <QAccessible>
#include <QFontInfo>

namespace {

// A box is asked for under its own class name before its Qt base's, so the standard interfaces
// never stand in for these, whichever factory was installed first.
QAccessibleInterface *textBoxFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("ReadOutBox"))
        return new ReadOutAccessible(qobject_cast<ReadOutBox *>(object));
    if (className == QLatin1String("MultiLineTextBox"))
        return new MultiLineTextBoxAccessible(qobject_cast<MultiLineTextBox *>(object));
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
