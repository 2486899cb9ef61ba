#include "TextBox.h"
#include "TextWindow.h"
#include "UserInput.h"

#include <QMimeData>
#include <QScopeGuard>
#include <QStyle>

#include <memory>

using namespace support;

namespace {
// What a read-out has on it beside its text when it is compared with a standard box.
enum class OnReadOut { Nothing, Selection, CaretAtEnd, Drag };
}  // namespace
Q_DECLARE_METATYPE(OnReadOut)

class TestReadOutBox : public QObject {
    Q_OBJECT

private slots:
    // The read-outs look exactly as standard text boxes of the same size and text do, with and
    // without the focus, after the pipeline has written them, with a text wider than the box, a
    // text the program never writes, a selection, text dragged over them, and in another style.
    void readOutsMatchStandardBoxes_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("written");  // given to both read-outs after the keys
        QTest::addColumn<QString>("focused");
        QTest::addColumn<OnReadOut>("extra");
        QTest::addColumn<QString>("style");  // the application's, when not its own
        QTest::newRow("start") << QString() << QString() << QString() << OnReadOut::Nothing << QString();
        QTest::newRow("typed") << "Hello" << QString() << QString() << OnReadOut::Nothing << QString();
        QTest::newRow("length focused") << "AB" << QString() << "txtLen" << OnReadOut::Nothing << QString();
        QTest::newRow("last code focused") << QStringLiteral("\u00E9") << QString() << "txtASCii" << OnReadOut::Nothing << QString();
        QTest::newRow("wider than the box") << QString() << "1048576" << QString() << OnReadOut::Nothing << QString();
        QTest::newRow("every hex digit") << QString() << "0123456789ABCDEF" << QString() << OnReadOut::Nothing << QString();
        QTest::newRow("wider, caret at the end") << QString() << "9876543210" << QString() << OnReadOut::CaretAtEnd << QString();
        QTest::newRow("not a number") << QString() << "x, y?" << QString() << OnReadOut::Nothing << QString();
        QTest::newRow("selected") << "Hello" << QString() << QString() << OnReadOut::Selection << QString();
        QTest::newRow("text dragged over") << "Hello" << QString() << QString() << OnReadOut::Drag << QString();
        QTest::newRow("another style") << "Hello" << QString() << QString() << OnReadOut::Nothing << "Windows";
        QTest::newRow("another style, focused") << "Hello" << QString() << "txtLen" << OnReadOut::Nothing << "Windows";
    }

    void readOutsMatchStandardBoxes()
    {
        QFETCH(QString, keys);
        QFETCH(QString, written);
        QFETCH(QString, focused);
        QFETCH(OnReadOut, extra);
        QFETCH(QString, style);
        const QString ownStyle = QApplication::style()->name();
        const auto restoreStyle = qScopeGuard([&] { QApplication::setStyle(ownStyle); });
        if (!style.isEmpty())
            QApplication::setStyle(style);
        const auto restoreFlashTime = qScopeGuard([flashTime = QApplication::cursorFlashTime()] {
            QApplication::setCursorFlashTime(flashTime);
        });
        QApplication::setCursorFlashTime(0);  // a caret that does not blink looks the same in both
        auto window = startWindow<TextWindow>();
        type(vText(*window), keys);
        const QList<QLineEdit *> readOuts{txtLen(*window), txtASCii(*window)};
        if (!written.isEmpty()) {
            for (QLineEdit *readOut : readOuts)
                textbox::setReadOutText(*readOut, written);
        }
        QWidget reference;
        reference.setPalette(window->palette());
        reference.setAutoFillBackground(true);
        reference.resize(window->size());
        reference.setFocusPolicy(Qt::StrongFocus);  // holds the focus that the input box holds in the window
        for (QLineEdit *readOut : readOuts) {
            auto *standard = new QLineEdit(readOut->text(), &reference);
            standard->setObjectName(readOut->objectName());
            standard->setGeometry(readOut->geometry());
            standard->setCursorPosition(readOut->cursorPosition());
        }
        reference.show();
        QVERIFY(QTest::qWaitForWindowExposed(&reference));
        QMimeData dragged;
        dragged.setText(QStringLiteral("dragged"));
        // Each window is grabbed while it is the active one, so that the focus shows.
        auto picture = [&](QWidget &top) {
            top.activateWindow();
            if (!QTest::qWaitForWindowActive(&top))
                qWarning("the window did not become active");
            QList<QLineEdit *> boxes;
            for (const QLineEdit *readOut : readOuts)
                boxes << top.findChild<QLineEdit *>(readOut->objectName());
            // Every box has had the focus once, as a standard box first shown in a window has:
            // only then does it show a caret without the focus, over a selection or a drop.
            for (QLineEdit *box : boxes)
                box->setFocus();
            if (!focused.isEmpty())
                top.findChild<QLineEdit *>(focused)->setFocus();
            else if (&top == &reference)
                reference.setFocus();
            else
                vText(*window)->setFocus();
            QCoreApplication::processEvents();
            for (QLineEdit *box : boxes) {
                if (extra == OnReadOut::Selection) {
                    box->setSelection(0, 1);
                } else if (extra == OnReadOut::CaretAtEnd) {
                    box->end(false);
                } else if (extra == OnReadOut::Drag) {
                    QDragEnterEvent enter(QPoint(20, 9), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(box, &enter);
                }
                box->repaint();  // at once: the selection would not outlast the events still to come
            }
            return top.screen()->grabWindow(top.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage shown = picture(*window);
        const QImage expected = picture(reference);
        for (QLineEdit *readOut : readOuts) {
            auto *standard = reference.findChild<QLineEdit *>(readOut->objectName());
            QCOMPARE(readOut->text(), standard->text());
            QUENNIX_EXPECT_EMPTY(compareImages(shown.copy(inDevicePixels(readOut->geometry(), window->devicePixelRatioF())),
                                               expected.copy(inDevicePixels(standard->geometry(), reference.devicePixelRatioF()))));
        }
    }

    // A length too long for its box still shows from its first digit, as a box that was given
    // the same text and never scrolled does.
    void readOutsShowTheirFirstCharacters()
    {
        auto window = startWindow<TextWindow>();
        paste(vText(*window), QString(1000001, u'x'));
        QLineEdit *length = txtLen(*window);
        QCOMPARE(length->text(), QStringLiteral("1000001"));
        QCOMPARE(length->cursorPosition(), 0);
        QWidget holder;
        holder.setPalette(window->palette());
        holder.setAutoFillBackground(true);
        auto *reference = new QLineEdit(QStringLiteral("1000001"), &holder);
        reference->setGeometry(length->geometry());
        reference->setCursorPosition(0);
        holder.resize(window->size());
        QUENNIX_EXPECT_EMPTY(compareImages(length->grab().toImage(), reference->grab().toImage()));
        QCOMPARE(txtASCii(*window)->cursorPosition(), 0);  // as created
        vText(*window)->selectAll();
        type(vText(*window), QStringLiteral("x"));
        QCOMPARE(txtASCii(*window)->text(), QStringLiteral("78"));
        QCOMPARE(length->cursorPosition(), 0);
        QCOMPARE(txtASCii(*window)->cursorPosition(), 0);
    }

    // A read-out whose palette changes after it was drawn looks as a standard box with that palette.
    void readOutFollowsAPaletteChange()
    {
        auto window = startWindow<TextWindow>();
        QLineEdit *length = txtLen(*window);
        length->grab();  // drawn once with the window's palette
        QPalette changed = window->palette();
        changed.setColor(QPalette::Base, QColor(250, 240, 160));
        changed.setColor(QPalette::Text, QColor(120, 0, 0));
        changed.setColor(QPalette::Window, QColor(20, 60, 20));
        window->setPalette(changed);
        QWidget holder;
        holder.setPalette(changed);
        holder.setAutoFillBackground(true);
        holder.resize(window->size());
        auto *standard = new QLineEdit(length->text(), &holder);
        standard->setGeometry(length->geometry());
        standard->setCursorPosition(0);
        QUENNIX_EXPECT_EMPTY(compareImages(length->grab().toImage(), standard->grab().toImage()));
    }

    // A read-out that is a window of its own, as a standard box can be, looks as one does.
    void readOutStandsAlone()
    {
        const std::unique_ptr<QLineEdit> alone(textcontrols::createLengthReadOut(nullptr));
        QLineEdit standard(alone->text());
        standard.setFont(QFont());
        for (QLineEdit *box : {alone.get(), &standard}) {
            box->resize(50, 19);
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box));
        }
        QUENNIX_EXPECT_EMPTY(compareImages(grabWindow(*alone), grabWindow(standard)));
    }

    // A click on a read-out puts the caret between the digits it falls between, as on a standard
    // box, after the box showed the end of a number too long for it and was given another.
    void clickInAReadOutFindsItsDigit_data()
    {
        QTest::addColumn<QString>("shownFirst");
        QTest::newRow("as long") << QStringLiteral("10485760");
        QTest::newRow("longer") << QStringLiteral("1048576010485760");
    }

    void clickInAReadOutFindsItsDigit()
    {
        QFETCH(QString, shownFirst);
        auto window = startWindow<TextWindow>();
        QWidget holder;
        holder.resize(window->size());
        holder.setFocusPolicy(Qt::StrongFocus);
        auto *standard = new QLineEdit(&holder);
        standard->setGeometry(txtLen(*window)->geometry());
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        auto clickAfterTheEndShowed = [&shownFirst](QLineEdit &box, QWidget &elsewhere) {
            showActive(*box.window());
            textbox::setReadOutText(box, shownFirst);
            box.setFocus();
            box.end(false);
            box.repaint();
            elsewhere.setFocus();
            box.repaint();
            textbox::setReadOutText(box, QStringLiteral("10485761"));
            // A standard box scrolled further than the new number is wide takes two paints to
            // bring it back to its start.
            box.repaint();
            box.repaint();
            QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(12, box.height() / 2));
            return box.cursorPosition();
        };
        const int onStandard = clickAfterTheEndShowed(*standard, holder);
        QCOMPARE(clickAfterTheEndShowed(*txtLen(*window), *vText(*window)), onStandard);
        QCOMPARE(onStandard, 1);
    }
};

QTEST_MAIN(TestReadOutBox)
#include "tst_read_out_box.moc"
