/*
 * Opens the help and About boxes for real and checks what they show and what a screen reader can
 * find in them. A box holds up the call that opens it, so a timer started beforehand finds it from
 * within, hands it to the test's callback and closes it. The callbacks copy out what they need,
 * and the tests compare afterwards, together with the list of boxes seen.
 */
#include "HelpDialogs.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Hands the modal box that `show` opens to `use`, then closes it with Escape if `use` left it up.
// Returns the names of the modal boxes seen, in order.
QStringList withModalBox(const std::function<void()> &show, const std::function<void(QMessageBox &)> &use)
{
    QStringList seen;
    // Declared after `seen`, the timer is destroyed before it, and its connection goes with it:
    // the lambda cannot run once the locals it refers to are gone.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Ticks with no message box up, or with the one noted last still up, do nothing. A box
        // therefore gets a single Escape, on the tick that notes it, and has to close on that.
        if (!box || (!seen.isEmpty() && seen.last() == box->objectName() + u'|' + box->windowTitle()))
            return;
        seen << box->objectName() + u'|' + box->windowTitle();
        // Only the first box goes to `use`; one that follows it is noted and closed.
        if (seen.size() == 1)
            use(*box);
        if (box->isVisible())
            QTest::keyClick(box, Qt::Key_Escape);
    });
    // Started before `show`, which does not return while the box is open.
    poll.start();
    show();
    return seen;
}

QString plainText(const QString &richText)
{
    // `simplified` turns line breaks and runs of spaces into single spaces, so a sentence is found
    // however the rich text was broken up.
    return QTextDocumentFragment::fromHtml(richText).toPlainText().simplified();
}

// Whether a screen reader finds `text` among the names of what the box holds.
bool readOut(QWidget &box, const QString &text)
{
    // Asks the box's direct children only. Their names may hold rich text, so they are stripped as
    // the box's own text is.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&box);
    for (int i = 0; i < accessible->childCount(); ++i) {
        if (plainText(accessible->child(i)->text(QAccessible::Name)).contains(text))
            return true;
    }
    return false;
}

}  // namespace

class TestHelpDialogs : public QObject {
    Q_OBJECT

private slots:
    void helpShowsTheWindowsRulesAndKeys_data()
    {
        QTest::addColumn<QString>("said");
        QTest::newRow("the preview") << "the preview grid of 40 by 10 cells draws every character";
        QTest::newRow("the listing") << "The listing box shows the hexadecimal code of every character";
        QTest::newRow("cells past the end") << "Cells past the end of the text keep their glyphs until Clear.";
        QTest::newRow("picture symbols") << "Lower-case a to o are picture symbols";
        // 399 is one less than the 40 × 10 = 400 cells of the grid.
        QTest::newRow("the limit") << "The preview stops at 399 characters: a longer text changes only the length.";
        QTest::newRow("F1") << "F1 shows the help";
        QTest::newRow("Tab") << "Tab, Shift+Tab move the focus";
        QTest::newRow("the menu keys") << "Menu, Shift+F10 open the focused box's context menu";
    }
    void helpShowsTheWindowsRulesAndKeys()
    {
        QFETCH(QString, said);
        QWidget window;
        window.show();
        QString text;
        bool read = false;
        const QStringList seen = withModalBox([&] { helpdialogs::showHelp(&window); }, [&](QMessageBox &box) {
            text = plainText(box.text());
            read = readOut(box, said);
        });
        // The list must match whole, so a second box after the help would fail here too.
        QCOMPARE(seen, QStringList{QStringLiteral("help|Quennix Help")});
        QVERIFY2(text.contains(said), qPrintable(text));
        QVERIFY(read);
    }

    void aboutNamesTheVersionAndTheLicence()
    {
        QWidget window;
        window.show();
        QString version;
        QString about;
        bool read = false;
        const QStringList seen = withModalBox([&] { helpdialogs::showAbout(&window); }, [&](QMessageBox &box) {
            version = box.text();
            about = plainText(box.informativeText());
            read = readOut(box, QStringLiteral("Quennix 1.00"));
        });
        QCOMPARE(seen, QStringList{QStringLiteral("about|About Quennix")});
        QCOMPARE(version, QStringLiteral("Quennix 1.00"));
        QVERIFY2(about.contains(QStringLiteral("MIT licence")), qPrintable(about));
        // The project has no address yet: none is made up.
        QVERIFY2(!about.contains(QStringLiteral("http")), qPrintable(about));
        QVERIFY(read);
    }

    // From the keyboard: Tab reaches the button, Space presses it, and Qt's own About follows.
    void aboutQtIsOneKeyPressAway()
    {
        QWidget window;
        window.show();
        const QStringList seen = withModalBox([&] { helpdialogs::showAbout(&window); }, [](QMessageBox &box) {
            QPushButton *aboutQt = nullptr;
            for (QAbstractButton *button : box.buttons()) {
                // The button's text keeps its mnemonic's ampersand, so the comparison needs it as
                // well.
                if (button->text() == QLatin1String("About &Qt"))
                    aboutQt = qobject_cast<QPushButton *>(button);
            }
            QVERIFY(aboutQt);
            // The focus is set directly below, without pressing Tab, so the focus policy is what
            // shows that Tab can get there.
            QVERIFY(aboutQt->focusPolicy() & Qt::TabFocus);
            aboutQt->setFocus();
            QTest::keyClick(aboutQt, Qt::Key_Space);
        });
        // The first part is empty because Qt's own box has no object name. That box never reaches
        // the callback: it is noted and closed with Escape.
        QCOMPARE(seen, (QStringList{QStringLiteral("about|About Quennix"), QStringLiteral("|About Qt")}));
    }

    void escapeClosesTheAboutBox()
    {
        QWidget window;
        window.show();
        // The callback leaves the box up, so it is the helper's Escape that has to close it and
        // let the call return.
        const QStringList seen = withModalBox([&] { helpdialogs::showAbout(&window); }, [](QMessageBox &) {});
        QCOMPARE(seen, QStringList{QStringLiteral("about|About Quennix")});
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestHelpDialogs)
#include "tst_help_dialogs.moc"
