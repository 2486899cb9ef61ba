/*
 * Checks what a screen reader is told about context menus: where a popup hangs in the accessible
 * tree, how its entries read, which one has the focus and what pressing one does. Apart from the
 * last test, which builds a menu of its own, the tests open a real menu on a box of a text window
 * and question it inside a callback, while it is still up. Results needed after the menu has gone
 * are copied into locals of the test. The walk from an interface up through its parents is shared
 * by the tests of the tree and of the entries.
 */
#include "ContextMenu.h"
#include "ContextMenuAccessible.h"
#include "TextWindow.h"
#include "UserInput.h"

#include <QAccessible>
#include <QClipboard>

using namespace support;

namespace {

// The interfaces from `accessible` up to the top, `accessible` first.
QList<QAccessibleInterface *> ancestry(QAccessibleInterface *accessible)
{
    // A null `accessible` gives an empty list. The cap of 50 ends the walk even if parents form a
    // loop; a longer chain would be cut there, and its last element would not be the top.
    QList<QAccessibleInterface *> chain;
    for (QAccessibleInterface *at = accessible; at && chain.size() < 50; at = at->parent())
        chain << at;
    return chain;
}

bool reaches(QAccessibleInterface *accessible, QObject *object)
{
    // The list is named so that both iterators come from one object: calling `ancestry` once for
    // the begin and once for the end would mix two temporaries.
    const QList<QAccessibleInterface *> chain = ancestry(accessible);
    return std::any_of(chain.begin(), chain.end(), [object](QAccessibleInterface *at) { return at->object() == object; });
}

// The input box's menu, with "AB" typed and nothing on the clipboard, handed to `use` open.
void withInputBoxMenu(const std::function<void(QMenu &, TextWindow &)> &use)
{
    // The order matters: the text is typed first so that the menu opens with something to undo and
    // to copy, and the clipboard is emptied before the menu opens. `kept` is taken before the
    // clearing and held until the callback is done.
    auto window = startWindow<TextWindow>();
    type(vText(*window), QStringLiteral("AB"));
    const auto kept = clipboardKept();
    QApplication::clipboard()->clear();
    withContextMenu(vText(*window), MenuOpening::MenuKey, [&use, &window](QMenu &menu) { use(menu, *window); });
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in `_data` fills the table for its
// namesake, which then runs once per row; `QFETCH` finds a column by name and needs the type it
// was added with.
class TestContextMenuAccessible : public QObject {
    Q_OBJECT

private slots:
    // Inside the window, under the box it was opened on: a popup under the application made a
    // screen reader take the focus coming back to the box for a return into the window.
    void menuHangsInsideTheWindow_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<MenuOpening>("opening");
        QTest::newRow("input box, menu key") << "vText" << MenuOpening::MenuKey;
        QTest::newRow("input box, right-click") << "vText" << MenuOpening::RightClick;
        QTest::newRow("listing box, menu key") << "db" << MenuOpening::MenuKey;
    }
    void menuHangsInsideTheWindow()
    {
        QFETCH(QString, box);
        QFETCH(MenuOpening, opening);
        auto window = startWindow<TextWindow>();
        QPlainTextEdit *opened = control<QPlainTextEdit>(*window, qPrintable(box));
        // A check that fails in here leaves only the lambda, though it still marks the test as
        // failed.
        withContextMenu(opened, opening, [opened, &window](QMenu &menu) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&menu);
            QVERIFY(accessible);
            QCOMPARE(accessible->role(), QAccessible::PopupMenu);
            QVERIFY(accessible->parent());
            // The box must be the direct parent; the window need only be somewhere further up.
            QCOMPARE(accessible->parent()->object(), opened);
            QVERIFY(reaches(accessible, window.get()));
            // The chain has at least the menu in it, so `last()` is valid. Finding the application
            // there also shows that the walk ended at the top and not at the cap.
            QCOMPARE(ancestry(accessible).last()->role(), QAccessible::Application);
            // Its entries with it.
            QVERIFY(reaches(accessible->child(0), window.get()));
        });
    }

    void submenuHangsUnderItsEntry()
    {
        withInputBoxMenu([](QMenu &menu, TextWindow &window) {
            // `choose` is given the actions' texts with their mnemonics, while the accessible
            // names below come without the ampersand. The last text names an entry with a submenu,
            // so that submenu is the popup left on top.
            choose(menu, {QStringLiteral("&Insert console symbol"), QStringLiteral("&Letters")});
            auto *letters = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(letters);
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(letters);
            QCOMPARE(accessible->role(), QAccessible::PopupMenu);
            QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Letters"));
            QCOMPARE(accessible->childCount(), 26);
            // Children count from 0: child 7 is 0x41 + 7 = 0x48, the letter H, out of 26 for A to
            // Z.
            QCOMPARE(accessible->child(7)->text(QAccessible::Name), QStringLiteral("0x48 capital letter H, key H"));
            const QList<QAccessibleInterface *> chain = ancestry(accessible);
            // Menus and entries alternate on the way up: 0 is the Letters menu, 1 its entry, 2 the
            // symbol menu, 3 its entry, 4 the context menu and 5 the box. More than five are
            // needed before `at(5)` may be asked.
            QVERIFY(chain.size() > 5);
            QCOMPARE(chain.at(1)->role(), QAccessible::MenuItem);
            QCOMPARE(chain.at(1)->text(QAccessible::Name), QStringLiteral("Letters"));
            // The link must hold both ways: the entry is the submenu's parent, and the submenu is
            // the entry's one child.
            QCOMPARE(chain.at(1)->childCount(), 1);
            QCOMPARE(chain.at(1)->child(0)->object(), letters);
            QCOMPARE(chain.at(3)->text(QAccessible::Name), QStringLiteral("Insert console symbol"));
            QCOMPARE(chain.at(3)->state().hasPopup, true);
            QCOMPARE(chain.at(4)->object(), &menu);
            QCOMPARE(chain.at(5)->object(), vText(window));
            QVERIFY(reaches(accessible, &window));
        });
    }

    // Each entry as the menu shows it, found at its index among the menu's actions.
    void entriesReadAsShown_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<QStringList>("actions");
        const QStringList press{QAccessibleActionInterface::pressAction()};
        // An int, as the column is: a value streamed into a row must have the column's type, so
        // the separator's role is converted too.
        const int item = QAccessible::MenuItem;
        QTest::newRow("undo") << 0 << "Undo\tCtrl+Z" << item << false << press;
        // Redo's key as the offscreen platform's key theme has it.
        QTest::newRow("redo, nothing to redo") << 1 << "Redo\tCtrl+Y" << item << true << QStringList();
        QTest::newRow("separator") << 2 << "" << int(QAccessible::Separator) << true << QStringList();
        QTest::newRow("cut, nothing selected") << 3 << "Cut\tCtrl+X" << item << true << QStringList();
        QTest::newRow("select all") << 8 << "Select All\tCtrl+A" << item << false << press;
        QTest::newRow("copy as assembler data") << 10 << "Copy as assembler data" << item << false << press;
        QTest::newRow("copy as C string") << 11 << "Copy as C string" << item << false << press;
        QTest::newRow("paste source data") << 12 << "Paste assembler or C data" << item << false << press;
        // An entry with a submenu offers to show it in place of being pressed.
        QTest::newRow("symbols") << 14 << "Insert console symbol" << item << false
                                 << QStringList{QAccessibleActionInterface::showMenuAction()};
        QTest::newRow("help") << 16 << "Help\tF1" << item << false << press;
        QTest::newRow("about") << 17 << "About Quennix" << item << false << press;
    }
    void entriesReadAsShown()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(bool, disabled);
        QFETCH(QStringList, actions);
        withInputBoxMenu([&](QMenu &menu, TextWindow &window) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&menu);
            // Separators count as children, so a child's index is also its action's index: the one
            // at 2 puts Cut at 3.
            QCOMPARE(accessible->childCount(), 18);
            QAccessibleInterface *entry = accessible->child(index);
            QVERIFY(entry);
            QCOMPARE(entry->text(QAccessible::Name), name);
            QCOMPARE(int(entry->role()), role);
            QCOMPARE(entry->state().disabled, disabled);
            QCOMPARE(entry->state().focusable, !disabled);
            QCOMPARE(entry->state().invisible, false);
            // No key has been sent to the open menu yet, so the entry must not claim the focus,
            // even where it could take it.
            QCOMPARE(entry->state().focused, false);
            QVERIFY(entry->actionInterface());
            QCOMPARE(entry->actionInterface()->actionNames(), actions);
            QCOMPARE(entry->parent()->object(), &menu);
            QCOMPARE(accessible->indexOfChild(entry), index);
            // The same object each time it is asked for, as a listener keeps it.
            QCOMPARE(accessible->child(index), entry);
            // `actionGeometry` is in the menu's coordinates and an accessible rectangle in the
            // screen's, so the corner is mapped and the size kept. The same rectangle's centre
            // must lead back to the entry.
            const QRect shown(menu.mapToGlobal(menu.actionGeometry(menu.actions().at(index)).topLeft()),
                              menu.actionGeometry(menu.actions().at(index)).size());
            QCOMPARE(entry->rect(), shown);
            QCOMPARE(accessible->childAt(shown.center().x(), shown.center().y()), entry);
            QVERIFY(reaches(entry, &window));
        });
    }

    // The entry the keys made the menu's active one is its focused child, and the only one.
    void focusedEntryIsTheActiveOne_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        // With no entry active yet, Down takes the first and Up the last: Up gives 17, and a
        // second Up 16.
        QTest::newRow("down") << QList<int>{Qt::Key_Down} << 0 << "Undo\tCtrl+Z";
        QTest::newRow("up") << QList<int>{Qt::Key_Up} << 17 << "About Quennix";
        QTest::newRow("up, up") << QList<int>{Qt::Key_Up, Qt::Key_Up} << 16 << "Help\tF1";
    }
    void focusedEntryIsTheActiveOne()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, index);
        QFETCH(QString, name);
        withInputBoxMenu([&](QMenu &menu, TextWindow &) {
            for (int key : keys)
                QTest::keyClick(&menu, Qt::Key(key));
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&menu);
            // Every focused index is collected, not just the first, so that a second focused entry
            // would fail the comparison.
            QList<int> focused;
            for (int i = 0; i < accessible->childCount(); ++i) {
                const QAccessible::State state = accessible->child(i)->state();
                QCOMPARE(state.selected, state.focused);
                if (state.focused)
                    focused << i;
            }
            QCOMPARE(focused, QList<int>{index});
            QAccessibleInterface *entry = accessible->focusChild();
            QVERIFY(entry);
            QCOMPARE(entry->text(QAccessible::Name), name);
            QCOMPARE(accessible->indexOfChild(entry), index);
        });
    }

    // Pressed, an entry is chosen as a click chooses it: the menu closes and the entry acts.
    void pressChoosesTheEntry()
    {
        // Both start with values that fail, so the checks after the call also catch a callback
        // that left early or never ran.
        QString copied;
        bool closed = false;
        withInputBoxMenu([&copied, &closed](QMenu &menu, TextWindow &) {
            QAccessibleInterface *entry = QAccessible::queryAccessibleInterface(&menu)->child(11);
            QCOMPARE(entry->text(QAccessible::Name), QStringLiteral("Copy as C string"));
            entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            closed = !menu.isVisible();
            // Read in the callback, while the clipboard is still the one this test set up.
            copied = QApplication::clipboard()->text();
        });
        QVERIFY(closed);
        // Unescaped, this is eight characters: a quote, A, B, a backslash, 2, 0, 0 and a quote.
        QCOMPARE(copied, QStringLiteral("\"AB\\200\""));
    }

    // What a menu of other entries than the boxes' shows: checks, mnemonics, shortcuts.
    void entriesOfAnyMenu_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("accelerator");
        // The shortcut belongs to the action here: it is expected as key binding and accelerator,
        // and the name stays plain "Bold".
        QTest::newRow("checked") << 0 << "Bold" << true << true << false << QStringList{"Ctrl+B"} << "Ctrl+B";
        QTest::newRow("unchecked") << 1 << "Italic" << true << false << false << QStringList() << "";
        QTest::newRow("ampersand") << 2 << "Fish & Chips" << false << false << false << QStringList() << "";
        QTest::newRow("disabled") << 3 << "Gone" << false << false << true << QStringList() << "";
        QTest::newRow("separator") << 4 << "" << false << false << true << QStringList() << "";
    }
    void entriesOfAnyMenu()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(bool, checkable);
        QFETCH(bool, checked);
        QFETCH(bool, disabled);
        QFETCH(QStringList, keys);
        QFETCH(QString, accelerator);
        // There is no text window in this test, so it installs the accessibility itself before it
        // asks for the menu's interface. It does so once for each row.
        installContextMenuAccessibility();
        QWidget owner;
        owner.resize(300, 200);
        owner.show();
        // Declared after `owner`, the menu is destroyed first and leaves its parent. The other way
        // round, the parent would delete an object that lives on the stack.
        QMenu menu(&owner);
        QAction *bold = menu.addAction(QStringLiteral("&Bold"));
        bold->setCheckable(true);
        bold->setChecked(true);
        bold->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
        menu.addAction(QStringLiteral("&Italic"))->setCheckable(true);
        // A doubled ampersand is a literal one and a single one marks a mnemonic, so this reads as
        // "Fish & Chips".
        menu.addAction(QStringLiteral("Fish && &Chips"));
        menu.addAction(QStringLiteral("&Gone"))->setEnabled(false);
        menu.addSeparator();
        // `popup` returns at once, unlike `exec`, so the test must wait for the menu to be on
        // screen.
        menu.popup(owner.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&menu);
        QCOMPARE(accessible->parent()->object(), &owner);
        QAccessibleInterface *entry = accessible->child(index);
        QVERIFY(entry);
        QCOMPARE(entry->text(QAccessible::Name), name);
        QCOMPARE(entry->state().checkable, checkable);
        QCOMPARE(entry->state().checked, checked);
        QCOMPARE(entry->state().disabled, disabled);
        QCOMPARE(entry->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()), keys);
        QCOMPARE(entry->text(QAccessible::Accelerator), accelerator);
        // The entry fetched while the menu was open must still answer once it is hidden, and then
        // say that it is invisible.
        menu.hide();
        QCOMPARE(entry->state().invisible, true);
    }
};

QTEST_MAIN(TestContextMenuAccessible)
#include "tst_context_menu_accessible.moc"
