// The real program in a real X11 window on a virtual screen, driven only from outside: keys and
// clicks from xdotool, pictures from ImageMagick's import, texts from the clipboard with xclip.
#include "Pixels.h"
#include "XSession.h"

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

// After Qt's headers: Xlib's macros (None, Bool, ...) would break them.
#include "ClipboardOwner.h"
#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <vector>

using namespace support;

namespace {

constexpr QSize kScreen{1920, 1080};

}  // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

    e2e::XSession session_;
    QString window_;

    QByteArray run(const QString &program, const QStringList &arguments, bool *ok = nullptr)
    {
        return session_.run(program, arguments, ok);
    }

    void xdotool(const QStringList &arguments)
    {
        bool ok = false;
        run(QStringLiteral("xdotool"), arguments, &ok);
        // No wait here: X delivers what was sent in order, and every check polls for its effect.
        QVERIFY2(ok, qPrintable(arguments.join(u' ')));
    }

    void keys(const QStringList &names) { xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + names); }
    void typeText(const QString &text) { xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text}); }
    void clickAt(QPoint point, int button = 1)
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window_, QString::number(point.x()),
                 QString::number(point.y()), QStringLiteral("click"), QString::number(button)});
    }

    QImage screenshot() { return session_.screenshot(window_); }

    // Presses at `press` and drags, a few pixels at a time, to `release`, where it lets go; both
    // are points of the screen, so that a drag may go from one program's window to another's.
    void dragOnScreen(QPoint press, QPoint release)
    {
        xdotool({QStringLiteral("mousemove"), QString::number(press.x()), QString::number(press.y()), QStringLiteral("mousedown"),
                 QStringLiteral("1")});
        for (int step = 1; step <= 12; ++step) {
            const QPoint at = press + (release - press) * step / 13;
            xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("sleep"),
                     QStringLiteral("0.05")});
        }
        xdotool({QStringLiteral("mousemove"), QString::number(release.x()), QString::number(release.y()), QStringLiteral("sleep"),
                 QStringLiteral("0.2"), QStringLiteral("mouseup"), QStringLiteral("1")});
    }

    // The same inside the program's window, in its coordinates.
    void dragInWindow(QPoint press, QPoint release)
    {
        const QPoint origin = session_.clientGeometry(window_).topLeft();
        dragOnScreen(origin + press, origin + release);
    }


    QString clipboard()
    {
        return QString::fromUtf8(run(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")}));
    }

    // What the program puts on the clipboard when `copy` asks it to. The clipboard holds a marker
    // until the program has answered.
    template <typename Copy>
    QString copiedBy(Copy copy)
    {
        const QString marker = QStringLiteral("(nothing copied yet)");
        QProcess hold;
        hold.setProcessEnvironment(session_.environment());
        hold.start(QStringLiteral("xclip"), {QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
        hold.write(marker.toUtf8());
        hold.closeWriteChannel();
        hold.waitForFinished(5000);  // xclip serves the marker from a process of its own
        copy();
        QString copied = clipboard();
        for (int i = 0; i < 50 && copied == marker; ++i) {
            QTest::qWait(100);
            copied = clipboard();
        }
        return copied;
    }

    // Puts `text` on the clipboard from a program of its own, as another program's copy does.
    void putOnClipboard(const QString &text)
    {
        QProcess hold;
        hold.setProcessEnvironment(session_.environment());
        hold.start(QStringLiteral("xclip"), {QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
        hold.write(text.toUtf8());
        hold.closeWriteChannel();
        QVERIFY(hold.waitForFinished(5000));
        QTRY_COMPARE_WITH_TIMEOUT(clipboard(), text, 5000);
    }

    // What the focused control gives when its selection is copied; `selectAll` first selects
    // everything.
    QString copyFocused(bool selectAll)
    {
        return copiedBy([this, selectAll] {
            if (selectAll)
                keys({QStringLiteral("ctrl+a")});
            keys({QStringLiteral("ctrl+c")});
        });
    }

    // Whether a window of the program other than its main window is on screen whose window type
    // `isWanted` accepts.
    template <typename Wanted>
    bool otherWindowShown(Wanted isWanted)
    {
        const QByteArray ids = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                               QStringLiteral("--class"), QStringLiteral("Quennix")});
        for (const QByteArray &id : ids.trimmed().split('\n')) {
            if (id.isEmpty() || QString::fromLatin1(id) == window_)
                continue;
            const QByteArray type = run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::fromLatin1(id),
                                                                  QStringLiteral("_NET_WM_WINDOW_TYPE")});
            if (isWanted(type))
                return true;
        }
        return false;
    }

    // The context menu: any other window but a tooltip.
    bool menuShown()
    {
        return otherWindowShown([](const QByteArray &type) { return !type.contains("_NET_WM_WINDOW_TYPE_TOOLTIP"); });
    }

    // The message box.
    bool dialogShown()
    {
        return otherWindowShown([](const QByteArray &type) { return type.contains("_NET_WM_WINDOW_TYPE_DIALOG"); });
    }

    // "Paste assembler or C data" from the menu of the box at `point`, of a source it refuses: the
    // message box shows, and Return closes it.
    void pasteIsRefused(QPoint point)
    {
        clickAt(point, 3);
        QTRY_VERIFY_WITH_TIMEOUT(menuShown(), 5000);
        keys({QStringLiteral("d")});
        QTRY_VERIFY_WITH_TIMEOUT(dialogShown(), 5000);
        keys({QStringLiteral("Return")});
        QTRY_VERIFY_WITH_TIMEOUT(!dialogShown(), 5000);
    }

    // Right-click at `point` and, once the menu is up, pick an entry by its access key.
    QString copyThroughContextMenu(QPoint point, const QString &accessKey)
    {
        return copiedBy([this, point, accessKey] {
            clickAt(point, 3);
            QTRY_VERIFY_WITH_TIMEOUT(menuShown(), 5000);
            keys({accessKey});
        });
    }

    // The read-outs and the listing, read as a user would: Tab to each, copy, and back to the
    // input box.
    void checkReadOuts(const QString &length, const QString &lastCode, const QString &listing)
    {
        keys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab")});
        QCOMPARE(copyFocused(true), length);
        keys({QStringLiteral("Tab")});
        QCOMPARE(copyFocused(true), lastCode);
        keys({QStringLiteral("Tab")});
        QCOMPARE(copyFocused(true), listing);
        keys({QStringLiteral("Tab")});
    }

    // What tests/e2e/screen-reader reads through AT-SPI on the accessibility bus of the session
    // bus `sessionBus`, one line each.
    QStringList screenReader(const QString &sessionBus, const QStringList &arguments)
    {
        QProcessEnvironment env = session_.environment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBus);
        QProcess reader;
        reader.setProcessEnvironment(env);
        reader.start(QStringLiteral(QUENNIX_SCREEN_READER), arguments);
        const bool finished = reader.waitForFinished(20000);
        const QByteArray out = reader.readAllStandardOutput();
        if (!finished || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
            qWarning("screen-reader %s failed: %s", qPrintable(arguments.join(u' ')), reader.readAllStandardError().constData());
        return QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
    }

    void closeWindow()
    {
        // As a window manager's close button does: the WM_DELETE_WINDOW message.
        Display *x = XOpenDisplay(session_.display().toLatin1().constData());
        QVERIFY(x);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = Window(window_.toULong());
        event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(x, event.xclient.window, False, NoEventMask, &event);
        XCloseDisplay(x);
    }

    QProcess buses_;
    QString busLauncher_;

    // Starts the program again on a session bus of its own with the accessibility bus launched on
    // it, and returns the session bus's address; cleanup() ends both. The shell's process becomes
    // the launcher, and ending it ends both buses. Its runtime folder is the session's, where the
    // accessibility bus keeps its socket.
    QString startOnAccessibilityBus()
    {
        session_.stopProgram();
        buses_.setProcessEnvironment(session_.environment());
        buses_.start(QStringLiteral("dbus-run-session"),
                     {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                      QStringLiteral("echo \"$$ $DBUS_SESSION_BUS_ADDRESS\"; exec /usr/libexec/at-spi-bus-launcher --launch-immediately")});
        if (!buses_.waitForStarted() || !buses_.waitForReadyRead(10000))
            return {};
        const QStringList launcher = QString::fromUtf8(buses_.readLine()).trimmed().split(u' ');
        if (launcher.size() != 2)
            return {};
        busLauncher_ = launcher.first();
        const QString bus = launcher.last();
        window_ = session_.startProgram(QStringLiteral(QUENNIX_BINARY), {QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + bus,
                                                                         QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1")});
        if (window_.isEmpty())
            return {};
        bool ok = false;
        run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window_}, &ok);
        return ok ? bus : QString();
    }

    void endAccessibilityBus()
    {
        if (buses_.state() == QProcess::NotRunning)
            return;
        session_.stopProgram();
        if (!busLauncher_.isEmpty())
            QProcess::execute(QStringLiteral("kill"), {busLauncher_});
        if (!buses_.waitForFinished(5000)) {
            buses_.kill();
            buses_.waitForFinished(5000);
        }
        busLauncher_.clear();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(session_.start(kScreen, false), "the virtual screen did not start");
    }

    void init()
    {
        window_ = session_.startProgram(QStringLiteral(QUENNIX_BINARY));
        QVERIFY2(!window_.isEmpty(), "no Quennix window appeared");
        // The window gets the keyboard as soon as it is shown; there is no window manager to give it.
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window_});
    }

    void cleanup()
    {
        endAccessibilityBus();
        session_.stopProgram();
    }

    void startsCentredWithItsCaptionAndLoadedState()
    {
        const QString caption = QString::fromUtf8(run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window_})).trimmed();
        QVERIFY2(caption.startsWith(QStringLiteral("Quennix  //  ")), qPrintable(caption));
        // The class the toolkit gives the window is the name the program gives itself.
        const QByteArray windowClass = run(QStringLiteral("xprop"), {QStringLiteral("-id"), window_, QStringLiteral("WM_CLASS")});
        QVERIFY2(windowClass.contains("\"Quennix\""), windowClass.constData());
        const QString shell = QString::fromLatin1(run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window_}));
        auto value = [&shell](const char *key) {
            return QRegularExpression(QStringLiteral("%1=(\\d+)").arg(QLatin1String(key))).match(shell).captured(1).toInt();
        };
        QCOMPARE(QSize(value("WIDTH"), value("HEIGHT")), QSize(1202, 762));
        QCOMPARE(QPoint(value("X"), value("Y")), QPoint((1920 - 1202) / 2, (1080 - 762) / 2));

        E2E_EXPECT_SHOWN(compareArea(screenshot(), kGridArea, Qt::black));
        const QImage shot = screenshot();
        QCOMPARE(shot.size(), QSize(1202, 762));
        QUENNIX_EXPECT_EMPTY(compareArea(shot, QRect(0, 0, 1202, 21), kBackground));
        QUENNIX_EXPECT_EMPTY(comparePalette(shot));
        QUENNIX_EXPECT_EMPTY(compareArea(shot, QRect(1106, 562, 29, 34), kBackground));  // where image 80 is hidden

        checkReadOuts(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("ASCii HEX VALUES\n"));
    }

    void typingDrawsListsAndCounts()
    {
        typeText(QStringLiteral("HELLO WORLD"));
        QList<int> glyphs;
        for (QChar c : QStringLiteral("HELLO WORLD"))
            glyphs << c.unicode() - 0x20;
        E2E_EXPECT_SHOWN(compareGridCells(screenshot(), glyphs));
        checkReadOuts(QStringLiteral("11"), QStringLiteral("44"), QStringLiteral("48.45.4C.4C.4F.20.57.4F.52.4C.44."));
    }

    void tabOrderBothWays()
    {
        typeText(QStringLiteral("A"));
        keys({QStringLiteral("Tab"), QStringLiteral("space")});  // "Test"
        E2E_EXPECT_SHOWN(compareGridCells(screenshot(), {0, 1, 2, 3}));
        keys({QStringLiteral("Tab"), QStringLiteral("space")});  // "Clear"
        E2E_EXPECT_SHOWN(compareArea(screenshot(), kGridArea, Qt::black));
        keys({QStringLiteral("Tab")});
        QCOMPARE(copyFocused(true), QStringLiteral("1"));  // txtLen
        keys({QStringLiteral("Tab")});
        QCOMPARE(copyFocused(true), QStringLiteral("41"));  // txtASCii
        keys({QStringLiteral("Tab")});
        QCOMPARE(copyFocused(true), QStringLiteral("41."));  // db
        keys({QStringLiteral("Tab")});
        typeText(QStringLiteral("B"));  // back in vText
        QCOMPARE(copyFocused(true), QStringLiteral("AB"));

        keys({QStringLiteral("shift+Tab")});
        QCOMPARE(copyFocused(true), QStringLiteral("41.42."));  // db
        keys({QStringLiteral("shift+Tab")});
        QCOMPARE(copyFocused(true), QStringLiteral("42"));  // txtASCii
        keys({QStringLiteral("shift+Tab")});
        QCOMPARE(copyFocused(true), QStringLiteral("2"));  // txtLen
        keys({QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab")});  // Clear, Test, vText
        keys({QStringLiteral("ctrl+End")});  // the input box kept its select-all from the copy above
        typeText(QStringLiteral("C"));
        QCOMPARE(copyFocused(true), QStringLiteral("ABC"));
    }

    void paletteAndCellClicks()
    {
        for (int image : {33, 34, 65})
            clickAt(paletteCentre(image));
        E2E_EXPECT_SHOWN(compareGridCells(screenshot(), {33, 34, 65}));
        QCOMPARE(copyFocused(true), QStringLiteral("ABa"));  // the focus stayed in the input box
        clickAt(cellCentre(1));
        QCOMPARE(copyFocused(false), QStringLiteral("B"));
    }

    // 4 px apart and at once: the toolkit takes the second press for a double-click's.
    void quickClicksOnNeighbouringImages()
    {
        const QPoint first = paletteOrigin(37) + QPoint(-2, 18), second = paletteOrigin(37) + QPoint(2, 18);
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window_, QString::number(first.x()),
                 QString::number(first.y()), QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("mousemove"),
                 QStringLiteral("--window"), window_, QString::number(second.x()), QString::number(second.y()),
                 QStringLiteral("click"), QStringLiteral("1")});
        E2E_EXPECT_SHOWN(compareGridCells(screenshot(), {36, 37}));
        QCOMPARE(copyFocused(true), QStringLiteral("DE"));
    }

    void returnAndEnterPressTheButtons()
    {
        keys({QStringLiteral("Tab"), QStringLiteral("Return")});  // "Test"
        E2E_EXPECT_SHOWN(compareGridCells(screenshot(), testGlyphs()));
        keys({QStringLiteral("Tab"), QStringLiteral("KP_Enter")});  // "Clear"
        E2E_EXPECT_SHOWN(compareArea(screenshot(), kGridArea, Qt::black));
        keys({QStringLiteral("shift+Tab"), QStringLiteral("KP_Enter")});  // "Test" again
        E2E_EXPECT_SHOWN(compareGridCells(screenshot(), testGlyphs()));
        keys({QStringLiteral("Tab"), QStringLiteral("Return")});  // "Clear" again
        E2E_EXPECT_SHOWN(compareArea(screenshot(), kGridArea, Qt::black));
    }

    void testAndClearButtons()
    {
        clickAt(QPoint(39, 452));
        E2E_EXPECT_SHOWN(compareGridCells(screenshot(), testGlyphs()));
        QUENNIX_EXPECT_EMPTY(compareArea(screenshot(), QRect(QPoint(14, 91), QPoint(1134, 371)), Qt::black));
        clickAt(QPoint(39, 480));
        E2E_EXPECT_SHOWN(compareArea(screenshot(), kGridArea, Qt::black));
    }

    void contextMenusCopyForTheConsole()
    {
        typeText(QStringLiteral("HI \"X\"abc"));
        keys({QStringLiteral("Return")});
        typeText(QStringLiteral("p"));
        QCOMPARE(copyThroughContextMenu(QPoint(300, 500), QStringLiteral("a")),  // the input box
                 QStringLiteral("; no console glyph: $0D $0A p at positions 10-12\n"
                                "\tFCC \"HI \"\n\tFCB $22\n\tFCC \"X\"\n\tFCB $22\n\tFCC \"abc\"\n"
                                "\tFCB $0D,$0A,$70\n\tFCB $80\n"));
        QCOMPARE(copyThroughContextMenu(QPoint(500, 700), QStringLiteral("s")),  // the listing box
                 QStringLiteral("/* no console glyph: $0D $0A p at positions 10-12 */\n\"HI \\\"X\\\"abc\\015\\012p\\200\""));
        // Nothing else changed: the text and the read-outs are as typed.
        clickAt(QPoint(300, 500));
        QCOMPARE(copyFocused(true), QStringLiteral("HI \"X\"abc\np"));
        checkReadOuts(QStringLiteral("12"), QStringLiteral("70"), QStringLiteral("48.49.20.22.58.22.61.62.63.D.A.70."));
    }

    // A clipboard owner that serves its text once, as some clipboard tools and password managers
    // do, still has it pasted whole, its line separator a line break.
    void pasteFromAnOwnerThatServesOnce()
    {
        QProcess owner;
        owner.setProcessEnvironment(session_.environment());
        owner.start(QStringLiteral("xclip"), {QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                              QStringLiteral("-l"), QStringLiteral("1")});
        owner.write(QStringLiteral("A\u2028B").toUtf8());
        owner.closeWriteChannel();
        QVERIFY(owner.waitForFinished(5000));  // xclip serves from a process of its own
        keys({QStringLiteral("ctrl+v")});
        E2E_EXPECT_SHOWN(compareGridCells(screenshot(), {33, 80, 80, 34}));
        checkReadOuts(QStringLiteral("4"), QStringLiteral("42"), QStringLiteral("41.D.A.42."));
    }

    // A clipboard owner whose text is another the second time it is asked: the one text asked for
    // is what lands, and what the listing, the read-outs and the cells show.
    void pasteFromAnOwnerWhoseTextChanges()
    {
        ClipboardOwner owner(session_.display(), {QStringLiteral("A\u2028B"), QStringLiteral("XYZ")});
        QVERIFY(owner.owns());
        keys({QStringLiteral("ctrl+v")});
        owner.serve(2000);
        QCOMPARE(owner.textsServed(), 1);
        E2E_EXPECT_SHOWN(compareGridCells(screenshot(), {33, 80, 80, 34}));
        checkReadOuts(QStringLiteral("4"), QStringLiteral("42"), QStringLiteral("41.D.A.42."));
    }

    // A clipboard owner that never answers is asked once a paste: the window waits for one of
    // Qt's timeouts and is itself again, and the menu's paste says that it could not be read.
    void pasteFromASilentOwner_data()
    {
        QTest::addColumn<bool>("throughMenu");
        QTest::newRow("Ctrl+V") << false;
        QTest::newRow("menu") << true;
    }
    void pasteFromASilentOwner()
    {
        QFETCH(bool, throughMenu);
        ClipboardOwner owner(session_.display(), {}, true);
        QVERIFY(owner.owns());
        QElapsedTimer clock;
        clock.start();
        if (throughMenu) {
            clickAt(QPoint(300, 500), 3);
            QTRY_VERIFY_WITH_TIMEOUT(menuShown(), 30000);
            keys({QStringLiteral("d")});
            QTRY_VERIFY_WITH_TIMEOUT(dialogShown(), 30000);
            qInfo("from the right-click to the message: %lld ms", clock.elapsed());
            keys({QStringLiteral("Return")});
            QTRY_VERIFY_WITH_TIMEOUT(!dialogShown(), 5000);
            clickAt(QPoint(300, 500));
        } else {
            keys({QStringLiteral("ctrl+v")});
        }
        typeText(QStringLiteral("A"));
        QString failure;
        QTRY_VERIFY2_WITH_TIMEOUT((failure = compareGridCells(screenshot(), {33})).isEmpty(), qPrintable(failure), 30000);
        qInfo("until a key typed after the paste shows: %lld ms", clock.elapsed());
        owner.serve(200);
        QCOMPARE(owner.requests(), 1);
        keys({QStringLiteral("ctrl+a")});
        QCOMPARE(copyFocused(false), QStringLiteral("A"));
    }

    // Text dragged inside the input box moves, on its first line too.
    void dragInsideTheInputBoxMoves()
    {
        typeText(QStringLiteral("AB CD"));
        keys({QStringLiteral("Home"), QStringLiteral("shift+Right"), QStringLiteral("shift+Right")});
        QCOMPARE(copyFocused(false), QStringLiteral("AB"));
        dragInWindow(QPoint(82, 402), QPoint(400, 402));
        E2E_EXPECT_SHOWN(compareGridCells(screenshot(), {0, 35, 36, 33, 34}));
        for (int click = 0; click < 3; ++click) {
            clickAt(QPoint(300 + click * 10, 500));
            QTest::qWait(200);
        }
        QCOMPARE(copyFocused(true), QStringLiteral(" CDAB"));
    }

    // Text dragged out of the listing into the input box is copied: the listing then lists the
    // input box's new text. The drop lands once: clicks in the box afterwards drop nothing more.
    void dragFromTheListingCopies_data()
    {
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<QString>("dropped");
        QTest::newRow("first line") << QPoint(400, 400) << QStringLiteral("HI49.");
        QTest::newRow("lower") << QPoint(400, 560) << QStringLiteral("HI49.");
    }
    void dragFromTheListingCopies()
    {
        QFETCH(QPoint, release);
        QFETCH(QString, dropped);
        typeText(QStringLiteral("HI"));
        // The listing's last entry, "49.", selected from the keyboard.
        keys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
              QStringLiteral("ctrl+End"), QStringLiteral("shift+Left"), QStringLiteral("shift+Left"), QStringLiteral("shift+Left")});
        QCOMPARE(copyFocused(false), QStringLiteral("49."));
        // Pressed on its "9" and dragged, a few pixels at a time, into the input box.
        dragInWindow(QPoint(42, 620), release);
        E2E_EXPECT_SHOWN(compareGridCells(screenshot(), {40, 41, 20, 25, 14}));
        for (int click = 0; click < 5; ++click) {
            clickAt(QPoint(300 + click * 10, 500));
            QTest::qWait(200);
        }
        keys({QStringLiteral("ctrl+a")});
        QCOMPARE(copyFocused(false).remove(u'\n'), dropped);
        checkReadOuts(QStringLiteral("5"), QStringLiteral("2E"), QStringLiteral("48.49.34.39.2E."));
    }

    // Another program's drag that offers only addresses, for a move, released on the input box's
    // first line, is refused: nothing lands, and the source is told so, not of a move after which
    // it would delete its original.
    void dropOfAddressesAloneIsRefused()
    {
        typeText(QStringLiteral("A"));
        E2E_EXPECT_SHOWN(compareGridCells(screenshot(), {33}));
        QProcess source;
        source.setProcessEnvironment(session_.environment());
        source.start(QStringLiteral(QUENNIX_URI_DRAG_SOURCE));
        QVERIFY(source.waitForStarted());
        const auto ends = qScopeGuard([&source] {
            if (source.state() != QProcess::NotRunning) {
                source.kill();
                source.waitForFinished(5000);
            }
        });
        QString sourceWindow;
        QTRY_VERIFY_WITH_TIMEOUT(!(sourceWindow = QString::fromLatin1(run(QStringLiteral("xdotool"),
                                                                           {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                                            QStringLiteral("--name"), QStringLiteral("^uri drag source$")})
                                                                           .trimmed()))
                                      .isEmpty(),
                                 10000);
        const QPoint press = session_.clientGeometry(sourceWindow.section(u'\n', 0, 0)).center();
        dragOnScreen(press, session_.clientGeometry(window_).topLeft() + QPoint(400, 400));
        QVERIFY(source.waitForFinished(10000));
        QCOMPARE(QString::fromLatin1(source.readAllStandardOutput()).trimmed(), QStringLiteral("IgnoreAction"));
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window_});
        E2E_EXPECT_SHOWN(compareGridCells(screenshot(), {33}));
        QCOMPARE(copyFocused(true), QStringLiteral("A"));
    }

    // Source from another program's clipboard into the input box, through either box's menu; a copy
    // pastes back as itself; what cannot be read is named in a message box and changes nothing.
    void contextMenusPasteSourceData()
    {
        putOnClipboard(QStringLiteral("; from a source file\nTITLE   FCC     \"HI \"\n        FCB     $22,'X',$22 ; quoted\n"
                                      "        fcb     $80\n        LDA     #1\n"));
        clickAt(QPoint(300, 500), 3);
        QTRY_VERIFY_WITH_TIMEOUT(menuShown(), 5000);
        keys({QStringLiteral("d")});
        E2E_EXPECT_SHOWN(compareGridCells(screenshot(), {40, 41, 0, 2, 56, 2}));
        QCOMPARE(copyFocused(true), QStringLiteral("HI \"X\""));

        keys({QStringLiteral("End"), QStringLiteral("Return")});
        typeText(QStringLiteral("ab"));
        const QString copied = copyThroughContextMenu(QPoint(500, 700), QStringLiteral("s"));  // C, from the listing box
        QCOMPARE(copied, QStringLiteral("/* no console glyph: $0D $0A at positions 7-8 */\n\"HI \\\"X\\\"\\015\\012ab\\200\""));
        clickAt(QPoint(300, 500));
        keys({QStringLiteral("ctrl+a"), QStringLiteral("Delete")});
        clickAt(QPoint(500, 700), 3);  // pasted through the listing box's menu
        QTRY_VERIFY_WITH_TIMEOUT(menuShown(), 5000);
        keys({QStringLiteral("d")});
        E2E_EXPECT_SHOWN(compareGridCells(screenshot(), {40, 41, 0, 2, 56, 2, 80, 80, 65, 66}));
        clickAt(QPoint(300, 500));  // the right-click gave the listing box the focus
        checkReadOuts(QStringLiteral("10"), QStringLiteral("62"), QStringLiteral("48.49.20.22.58.22.D.A.61.62."));

        putOnClipboard(QStringLiteral("\tFCC \"A\"\n\tFCB -200\n"));
        pasteIsRefused(QPoint(300, 500));
        clickAt(QPoint(300, 500));
        QCOMPARE(copyFocused(true), QStringLiteral("HI \"X\"\nab"));
    }

    // Sources as console programmers write them, through both boxes' menus: a cartridge header
    // gives its copyright string, C's array of strings its first; a refusal shows its message box
    // (whose words tst_console_menu reads) and leaves the box as it was.
    void contextMenusPasteConsoleSources()
    {
        putOnClipboard(QStringLiteral("music1  EQU     $FD0D\n        ORG     0\n        FCC     \"g GCE 2025\"\n"
                                      "        FCB     $80\n        FDB     music1\n        FCB     $F8,$50,$20,-$40\n"
                                      "        FCC     \"MY GAME\"\n        FCB     $80,0\n"));
        clickAt(QPoint(300, 500), 3);
        QTRY_VERIFY_WITH_TIMEOUT(menuShown(), 5000);
        keys({QStringLiteral("d")});
        E2E_EXPECT_SHOWN(compareGridCells(screenshot(), {71, 0, 39, 35, 37, 0, 18, 16, 18, 21}));
        QCOMPARE(copyFocused(true), QStringLiteral("g GCE 2025"));

        keys({QStringLiteral("Delete")});
        putOnClipboard(QStringLiteral("static const char *const titles[] = {\"HI\", \"THERE\"};\n"));
        clickAt(QPoint(500, 700), 3);  // through the listing box's menu
        QTRY_VERIFY_WITH_TIMEOUT(menuShown(), 5000);
        keys({QStringLiteral("d")});
        E2E_EXPECT_SHOWN(compareGridCells(screenshot(), {40, 41}));
        clickAt(QPoint(300, 500));
        QCOMPARE(copyFocused(true), QStringLiteral("HI"));

        putOnClipboard(QStringLiteral("\tFCB $F8,$50\n\tFCB $20,-200\n"));
        pasteIsRefused(QPoint(500, 700));
        clickAt(QPoint(300, 500));
        QCOMPARE(copyFocused(true), QStringLiteral("HI"));
        checkReadOuts(QStringLiteral("2"), QStringLiteral("49"), QStringLiteral("48.49."));
    }

    // F1 and the two boxes' menus show the help and the About box, as a screen reader reads them;
    // the keyboard closes them, and the window takes the keys again afterwards.
    void helpAndAboutFromF1AndTheMenus_data()
    {
        QTest::addColumn<QPoint>("menuAt");  // the box whose menu is opened; none for a key alone
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("starts");
        QTest::addColumn<QString>("said");
        QTest::newRow("F1") << QPoint() << "F1" << "Return" << "Quennix Help\n" << "The preview stops at 399 characters";
        QTest::newRow("the input box's Help") << QPoint(300, 500) << "h" << "Escape" << "Quennix Help\n"
                                              << "Cells past the end of the text keep their glyphs until Clear.";
        QTest::newRow("the listing box's About") << QPoint(500, 700) << "q" << "Escape" << "About Quennix\nQuennix 1.00\n"
                                                 << "MIT licence";
    }
    void helpAndAboutFromF1AndTheMenus()
    {
        QFETCH(QPoint, menuAt);
        QFETCH(QString, key);
        QFETCH(QString, closing);
        QFETCH(QString, starts);
        QFETCH(QString, said);
        const QString bus = startOnAccessibilityBus();
        QVERIFY(!bus.isEmpty());
        typeText(QStringLiteral("HI"));
        if (!menuAt.isNull()) {
            clickAt(menuAt, 3);
            QTRY_VERIFY_WITH_TIMEOUT(menuShown(), 5000);
        }
        keys({key});
        QTRY_VERIFY_WITH_TIMEOUT(dialogShown(), 5000);
        const QString shown = screenReader(bus, {QStringLiteral("dialog")}).join(u'\n');
        QVERIFY2(shown.startsWith(starts), qPrintable(shown));
        QVERIFY2(shown.contains(said), qPrintable(shown));
        keys({closing});
        QTRY_VERIFY_WITH_TIMEOUT(!dialogShown(), 5000);

        clickAt(QPoint(300, 500));
        keys({QStringLiteral("End")});
        typeText(QStringLiteral("!"));
        QCOMPARE(copyFocused(true), QStringLiteral("HI!"));
    }

    // On the same display, --version prints and ends at once, with no window of its own.
    void versionPrintsAndEnds()
    {
        QProcess quennix;
        quennix.setProcessEnvironment(session_.environment());
        quennix.start(QStringLiteral(QUENNIX_BINARY), {QStringLiteral("--version")});
        QVERIFY(quennix.waitForFinished(10000));
        QCOMPARE(quennix.exitStatus(), QProcess::NormalExit);
        QCOMPARE(quennix.exitCode(), 0);
        QCOMPARE(quennix.readAllStandardOutput(), QByteArray("Quennix 1.00\n"));
        QCOMPARE(quennix.readAllStandardError(), QByteArray());
        QVERIFY(!menuShown());
    }

    // Through the desktop's accessibility bus, as a screen reader reads and presses.
    void screenReaderReadsThePreviewAndPressesThePalette()
    {
        const QString bus = startOnAccessibilityBus();
        QVERIFY(!bus.isEmpty());

        QStringList window = screenReader(bus, {QStringLiteral("window")});
        qInfo("%s", qPrintable(window.join(u'\n')));
        QVERIFY2(window.size() > 10, qPrintable(window.join(u'\n')));
        QVERIFY2(window.first().startsWith(QStringLiteral("frame | Quennix  //  ")), qPrintable(window.first()));
        for (QString &line : window)
            line = line.trimmed();
        for (const char *expected :
             {"text | Hex listing | The hexadecimal code of every character of the input text, each followed by a full stop",
              "text | Last code | The hexadecimal code of the last character of the input text",
              "text | Length | The number of characters of the input text, in decimal, a line break counting two; "
              "only texts of up to 399 characters are drawn",
              "push button | Clear | Blanks every cell of the preview; the text stays as it is",
              "push button | Test | Shows the console's 80 characters in code order in the first two rows of the preview",
              "text | Input | All characters have console glyphs",
              "panel | Glyph palette | The console's 80 characters; pressing one appends it to the input text",
              "table | Preview | The input text as the console draws it, 40 characters to a row, 10 rows",
              "preview: 10 rows, 40 columns", "cell 0,0: table cell | empty |", "palette: 80 buttons",
              "button 65: push button | 0x61 arrow pointing up | Appends the character of key a to the input text | actions: Press"})
            QVERIFY2(window.contains(QString::fromUtf8(expected)), expected);

        // Each keystroke announces the one cell whose picture it changed, and nothing else.
        QCOMPARE(screenReader(bus, {QStringLiteral("hear"), QStringLiteral("HI")}),
                 (QStringList{QStringLiteral("0x48 capital letter H"), QStringLiteral("0x49 capital letter I")}));
        QCOMPARE(screenReader(bus, {QStringLiteral("cells"), QStringLiteral("3")}),
                 (QStringList{QStringLiteral("0x48 capital letter H"), QStringLiteral("0x49 capital letter I"), QStringLiteral("empty")}));

        screenReader(bus, {QStringLiteral("press"), QStringLiteral("0x6C infinity sign, two small rings side by side, joined in the middle")});
        E2E_EXPECT_SHOWN(compareGridCells(screenshot(), {40, 41, 76}));
        QCOMPARE(copyFocused(true), QStringLiteral("HIl"));  // appended, and the focus stayed in the input box
        QCOMPARE(screenReader(bus, {QStringLiteral("cells"), QStringLiteral("3")}).last(),
                 QStringLiteral("0x6C infinity sign, two small rings side by side, joined in the middle"));
    }

    // Each stop as a screen reader reads it when Tab brings it the focus: every text box's text in
    // one run of attributes, so that a reader that reads run by run reads it whole; and the input
    // box's description of what the preview cannot show, announced as it changes.
    void screenReaderReadsEachStopWhole()
    {
        const QString bus = startOnAccessibilityBus();
        QVERIFY(!bus.isEmpty());
        typeText(QStringLiteral("HELLO"));
        QTRY_COMPARE_WITH_TIMEOUT(copyFocused(true), QStringLiteral("HELLO"), 5000);
        keys({QStringLiteral("End")});
        QStringList stops = screenReader(bus, {QStringLiteral("tab"), QStringLiteral("6")});
        qInfo("%s", qPrintable(stops.join(u'\n')));
        // The attributes, named as AT-SPI names them, depend on the faces installed: left out.
        for (QString &stop : stops)
            stop = stop.section(QLatin1String(" | "), 0, 4);
        const QString length = QStringLiteral("The number of characters of the input text, in decimal, a line break counting two; "
                                              "only texts of up to 399 characters are drawn");
        QCOMPARE(stops, (QStringList{
                            "text | Input | All characters have console glyphs | HELLO | runs 0-5",
                            "push button | Test | Shows the console's 80 characters in code order in the first two rows of the preview |  | runs ",
                            "push button | Clear | Blanks every cell of the preview; the text stays as it is |  | runs ",
                            "text | Length | " + length + " | 5 | runs 0-1",
                            "text | Last code | The hexadecimal code of the last character of the input text | 4F | runs 0-2",
                            "text | Hex listing | The hexadecimal code of every character of the input text, each followed by a full stop"
                            " | 48.45.4C.4C.4F. | runs 0-15",
                            "text | Input | All characters have console glyphs | HELLO | runs 0-5",
                        }));

        keys({QStringLiteral("ctrl+End")});
        const QStringList heardDescriptions = screenReader(bus, {QStringLiteral("described"), QStringLiteral("xAy")});
        qInfo("%s", qPrintable(heardDescriptions.join(u'\n')));
        QCOMPARE(heardDescriptions,
                 (QStringList{"1 character has no console glyph and shows as a red dot: x at 6",
                              "2 characters have no console glyph and show as a red dot: x at 6, y at 8"}));
        keys({QStringLiteral("BackSpace"), QStringLiteral("BackSpace"), QStringLiteral("BackSpace")});
        QStringList back = screenReader(bus, {QStringLiteral("tab"), QStringLiteral("0")});
        QCOMPARE(back.size(), 1);
        QCOMPARE(back.first().section(QLatin1String(" | "), 0, 4),
                 QStringLiteral("text | Input | All characters have console glyphs | HELLO | runs 0-5"));
    }

    // A screen reader speaks a notification as it is shown (with Qt 6.4, Orca speaks no changed
    // description): each warning once as it comes and once as it goes, not on every key; and what
    // a copy, Test and Clear did.
    void screenReaderHearsTheWarningsChange()
    {
        const QString bus = startOnAccessibilityBus();
        QVERIFY(!bus.isEmpty());
        putOnClipboard(QString(397, u'A'));
        const QStringList heard = screenReader(bus, {QStringLiteral("announced"), QStringLiteral("type:AB"), QStringLiteral("type:x"),
                                                     QStringLiteral("type:y"), QStringLiteral("key:BackSpace"),
                                                     QStringLiteral("key:BackSpace"), QStringLiteral("key:ctrl+v"),
                                                     QStringLiteral("type:C"), QStringLiteral("type:D"),
                                                     QStringLiteral("key:BackSpace"), QStringLiteral("key:BackSpace")});
        qInfo("%s", qPrintable(heard.join(u'\n')));
        QCOMPARE(heard, (QStringList{"1 character has no console glyph and shows as a red dot: x at 3",
                                     "All characters have console glyphs",
                                     "Over 399 characters: the preview does not draw the text",
                                     "The preview draws the text again"}));
        QCOMPARE(copyFocused(true).size(), 399);
        // The copy from the keyboard's menu says what is on the clipboard: 10 rows of FCC, then FCB.
        QCOMPARE(screenReader(bus, {QStringLiteral("announced"), QStringLiteral("key:shift+F10"), QStringLiteral("key:a")}),
                 (QStringList{"The text is on the clipboard as assembler data, 11 lines"}));
        // Test and Clear, pressed from the keyboard, say what they did.
        QCOMPARE(screenReader(bus, {QStringLiteral("announced"), QStringLiteral("key:Tab"), QStringLiteral("key:space"),
                                    QStringLiteral("key:Tab"), QStringLiteral("key:space")}),
                 (QStringList{"The preview shows the console's 80 characters in its first two rows", "The preview is blank"}));
    }

    // A screen reader finds the context menu inside the window, under the box it was opened on.
    // Hung under the application, as Qt hangs a popup, the menu made Orca take the focus coming
    // back to the box for a return into the window, and say the window's title again.
    void contextMenuIsInsideTheWindow()
    {
        const QString bus = startOnAccessibilityBus();
        QVERIFY(!bus.isEmpty());
        const QStringList chain = screenReader(bus, {QStringLiteral("menu"), QStringLiteral("type:AB"),
                                                     QStringLiteral("key:shift+F10"), QStringLiteral("key:Down")});
        qInfo("%s", qPrintable(chain.join(u'\n')));
        QVERIFY2(chain.size() >= 5, qPrintable(chain.join(u'\n')));
        QCOMPARE(chain.mid(0, 3), (QStringList{"menu item | Undo\tCtrl+Z", "popup menu | ", "text | Input"}));
        QCOMPARE(chain.mid(chain.size() - 2),
                 (QStringList{"frame | Quennix  //  made by the Quennix developers", "application | Quennix"}));
    }

    // Escape out of a submenu puts the focus back on the entry it opens from, and a screen reader
    // is told: the menu's current entry stays the same, so the menu itself tells nothing. Out of
    // the last menu, the focus is back on the box, which Qt tells only where no submenu was open.
    void closingASubmenuFocusesItsEntry()
    {
        const QString bus = startOnAccessibilityBus();
        QVERIFY(!bus.isEmpty());
        const QStringList focused = screenReader(bus, {QStringLiteral("focused"), QStringLiteral("key:shift+F10"),
                                                       QStringLiteral("key:i"), QStringLiteral("key:Right"),
                                                       QStringLiteral("key:Escape"), QStringLiteral("key:Escape"),
                                                       QStringLiteral("key:Escape")});
        qInfo("%s", qPrintable(focused.join(u'\n')));
        const QStringList focusedEntries = focused.filter(QRegularExpression(QStringLiteral("^(menu item|text) \\| .")));
        QCOMPARE(focusedEntries.mid(focusedEntries.size() - 5),
                 (QStringList{"menu item | Digits and punctuation", "menu item | 0x20 space, key Space",
                              "menu item | Digits and punctuation", "menu item | Insert console symbol", "text | Input"}));
    }

    void closingEndsTheProgram()
    {
        typeText(QStringLiteral("UNSAVED"));
        closeWindow();
        QVERIFY(session_.program().waitForFinished(10000));
        QCOMPARE(session_.program().exitStatus(), QProcess::NormalExit);
        QCOMPARE(session_.program().exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
