#include "ConsoleMenu.h"

#include "Announcement.h"
#include "AssemblerData.h"
#include "BusyCursor.h"
#include "CStringLiteral.h"
#include "ContextMenuAccessible.h"
#include "ErrorGuard.h"
#include "GlyphCells.h"
#include "GlyphTable.h"
#include "HelpDialogs.h"
#include "OfferedText.h"
#include "SourceReader.h"
#include "TextBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>

#include <vector>

namespace consolemenu {

namespace {

// Puts the string that the clipboard's assembler or C source describes into `vText` as a paste
// does: in place of the selection, one step to undo. Source that cannot be read all is named in a
// message box, and `vText` stays as it was. `offered` is what the menu learnt when it was made:
// a clipboard that offered no text then is not asked again.
void pasteSourceData(QPlainTextEdit &vText, bool offered)
{
    // The closed menu's pixels go before the work: the window server is told that the menu is
    // gone, and the window repaints where it was uncovered now, not once a long paste is done.
    // A repaint alone, without the window server's word, left them on the screen.
    QGuiApplication::sync();
    std::optional<QString> source;
    SourceReading reading;
    {
        const BusyCursor busy;
        const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
        source = offered && clipboard ? offeredText(*clipboard) : std::nullopt;
        if (source)
            reading = readSource(*source);
        if (source && reading.error.isEmpty()) {
            textbox::insertAtCaret(vText, reading.text);
            return;
        }
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Paste assembler or C data"),
                    source ? QStringLiteral("The clipboard holds no assembler or C data that can be pasted; nothing was pasted.")
                           : QStringLiteral("The clipboard could not be read: it holds no text, or the program that owns it "
                                            "did not answer; nothing was pasted."),
                    QMessageBox::Ok, vText.window());
    box.setObjectName(QStringLiteral("pasteError"));
    if (source)
        box.setInformativeText(reading.error);
    box.exec();
}

struct CodeRange {
    int first;
    int last;
};

struct SymbolGroup {
    const char *title;
    std::vector<CodeRange> codes;
};

void addSymbols(QMenu &menu, QPlainTextEdit &vText)
{
    const SymbolGroup groups[] = {{"&Digits and punctuation", {{0x20, 0x40}, {0x5B, 0x5F}}},
                                  {"&Letters", {{0x41, 0x5A}}},
                                  {"&Picture symbols", {{0x60, 0x6F}}}};
    QMenu *symbols = menu.addMenu(QStringLiteral("&Insert console symbol"));
    for (const SymbolGroup &group : groups) {
        QMenu *submenu = symbols->addMenu(QString::fromLatin1(group.title));
        for (const CodeRange &range : group.codes) {
            for (int code = range.first; code <= range.last; ++code) {
                const int glyph = code - glyphs::kFirstCode;
                QAction *action = submenu->addAction(glyphCodeNameAndKey(glyph).replace(u'&', QStringLiteral("&&")));
                QObject::connect(action, &QAction::triggered, submenu,
                                 guarded([&vText, code] { textbox::insertAtCaret(vText, QString(QChar(code))); }));
            }
        }
    }
}

// What a listener hears once a copy is on the clipboard, as nothing on the screen changes.
QString copiedSentence(const QString &copy, const char *as)
{
    const qsizetype lines = copy.count(u'\n') + (copy.endsWith(u'\n') ? 0 : 1);
    return QStringLiteral("The text is on the clipboard as %1, %2 %3")
        .arg(QLatin1String(as))
        .arg(lines)
        .arg(lines == 1 ? QStringLiteral("line") : QStringLiteral("lines"));
}

QMenu *createMenu(QPlainTextEdit &box, QPlainTextEdit &vText, Announcement &copied, QPoint position)
{
    installContextMenuAccessibility();
    QMenu *menu = box.createStandardContextMenu(position);
    menu->addSeparator();
    auto copy = [&vText, &copied](QString (*format)(const QString &), const char *as) {
        return [&vText, &copied, format, as] {
            const QString copy = format(textbox::text(vText));
            QGuiApplication::clipboard()->setText(copy);
            copied.say(copiedSentence(copy, as));
        };
    };
    QObject::connect(menu->addAction(QStringLiteral("Copy as &assembler data")), &QAction::triggered, menu,
                     guarded(copy(assemblerData, "assembler data")));
    QObject::connect(menu->addAction(QStringLiteral("Copy as C &string")), &QAction::triggered, menu,
                     guarded(copy(cStringLiteral, "a C string")));
    // The standard entry has just asked the clipboard whether it offers text; asking again would
    // keep the window waiting once more for an owner that does not answer.
    const QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
    const bool offered = !paste || paste->isEnabled();
    QObject::connect(menu->addAction(QStringLiteral("Paste assembler or C &data")), &QAction::triggered, menu,
                     guarded([&vText, offered] { pasteSourceData(vText, offered); }));
    if (&box == &vText) {
        menu->addSeparator();
        addSymbols(*menu, vText);
    }
    menu->addSeparator();
    QObject::connect(menu->addAction(QStringLiteral("&Help\tF1")), &QAction::triggered, menu,
                     guarded([&box] { helpdialogs::showHelp(&box); }));
    QObject::connect(menu->addAction(QStringLiteral("About &Quennix")), &QAction::triggered, menu,
                     guarded([&box] { helpdialogs::showAbout(&box); }));
    return menu;
}

void attachTo(QPlainTextEdit &box, QPlainTextEdit &vText, Announcement &copied)
{
    box.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&box, &QWidget::customContextMenuRequested, &box, guarded<QPoint>([&box, &vText, &copied](QPoint position) {
        // The menu is the box's child: should the box go while the menu is open, the menu goes too.
        const QPointer<QMenu> menu = createMenu(box, vText, copied, position);
        menu->exec(box.viewport()->mapToGlobal(position));
        delete menu.data();
    }));
}

}  // namespace

void attach(QPlainTextEdit &vText, QPlainTextEdit &db)
{
    // A child of vText: both menus act on it, and go with it.
    auto *copied = new Announcement(vText, &vText);
    copied->setObjectName(QStringLiteral("copied"));
    attachTo(vText, vText, *copied);
    attachTo(db, vText, *copied);
}

}  // namespace consolemenu
