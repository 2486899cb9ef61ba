// The real program under a window manager, on a desktop's screen, on a laptop's and at one and
// a half times the density: where its frame lands, which scroll bars it shows and whether all of
// its layout can be reached.
#include "Pixels.h"
#include "XSession.h"

#include <QElapsedTimer>

#include <memory>

// After Qt's headers: Xlib's macros (None, Bool, ...) would break them.
#include "ClipboardOwner.h"

using namespace support;

namespace {

constexpr QRgb kListingBase = 0xFFFFFF;  // the listing box's white

// How many rows of the background show below the listing box in the window's column `x`, or -1
// when the listing box runs to the window's last row.
int backgroundRowsBelowTheListing(const QImage &shot, int x)
{
    int last = -1;
    for (int y = 0; y < shot.height(); ++y)
        if ((shot.pixel(x, y) & 0xFFFFFF) == kListingBase)
            last = y;
    if (last < 0)
        return -1;
    int rows = 0;
    for (int y = last + 1; y < shot.height(); ++y)
        rows += (shot.pixel(x, y) & 0xFFFFFF) == (kBackground.rgb() & 0xFFFFFF);
    return rows > 0 ? rows : -1;
}

// How many pixels of `area` in `shot` are not the window's background.
int pixelsOtherThanBackground(const QImage &shot, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += (shot.pixel(x, y) & 0xFFFFFF) != (kBackground.rgb() & 0xFFFFFF);
    return count;
}

}  // namespace

class TestDesktop : public QObject {
    Q_OBJECT

    std::unique_ptr<e2e::XSession> session_;  // each test's own
    QString window_;

    void xdotool(const QStringList &arguments)
    {
        bool ok = false;
        session_->run(QStringLiteral("xdotool"), arguments, &ok);
        QVERIFY2(ok, qPrintable(arguments.join(u' ')));
    }

    void keys(const QStringList &names) { xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + names); }

    void moveTo(QPoint at, const QStringList &then = {})
    {
        xdotool(QStringList{QStringLiteral("mousemove"), QStringLiteral("--window"), window_, QString::number(at.x()),
                            QString::number(at.y())}
                + then);
    }

    // The input box's text, copied to the clipboard and read there.
    QString inputText()
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window_, QStringLiteral("300"), QStringLiteral("500"),
                 QStringLiteral("click"), QStringLiteral("1")});
        keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
        QTest::qWait(300);
        return QString::fromUtf8(session_->run(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                                                        QStringLiteral("clipboard")}));
    }

    // The program under openbox on a desktop's screen, with the keyboard.
    void startFramed()
    {
        session_ = std::make_unique<e2e::XSession>();
        QVERIFY2(session_->start(QSize(1920, 1080), true), "the screen or its window manager did not start");
        window_ = session_->startProgram(QStringLiteral(QUENNIX_BINARY));
        QVERIFY2(!window_.isEmpty(), "no Quennix window appeared");
        QTRY_VERIFY_WITH_TIMEOUT(!session_->frameExtents(window_).isNull(), 5000);
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window_});
    }

private slots:
    void cleanup()
    {
        session_.reset();
    }

    // Under a window manager too, the listing's selection dragged onto the input box's first line
    // lands once: the clicks after it drop nothing more.
    void dragFromTheListingLandsOnce()
    {
        startFramed();
        if (QTest::currentTestFailed())
            return;
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("HI")});
        // The listing's last entry, "49.", selected from the keyboard.
        keys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
              QStringLiteral("ctrl+End"), QStringLiteral("shift+Left"), QStringLiteral("shift+Left"), QStringLiteral("shift+Left")});
        const QPoint press(42, 620), release(400, 400);
        moveTo(press, {QStringLiteral("mousedown"), QStringLiteral("1")});
        for (int step = 1; step <= 12; ++step)
            moveTo(press + (release - press) * step / 13, {QStringLiteral("sleep"), QStringLiteral("0.05")});
        moveTo(release, {QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mouseup"), QStringLiteral("1")});
        E2E_EXPECT_SHOWN(compareGridCells(session_->screenshot(window_), {40, 41, 20, 25, 14}));
        for (int click = 0; click < 5; ++click) {
            moveTo(QPoint(300 + click * 10, 500), {QStringLiteral("click"), QStringLiteral("1")});
            QTest::qWait(200);
        }
        QCOMPARE(inputText().remove(u'\n'), QStringLiteral("HI49."));
    }

    // Under a window manager too, a clipboard owner that never answers is asked once by Ctrl+V.
    void pasteAsksASilentOwnerOnce()
    {
        startFramed();
        if (QTest::currentTestFailed())
            return;
        ClipboardOwner owner(session_->display(), {}, true);
        QVERIFY(owner.owns());
        QElapsedTimer clock;
        clock.start();
        keys({QStringLiteral("ctrl+v"), QStringLiteral("A")});
        QString failure;
        QTRY_VERIFY2_WITH_TIMEOUT((failure = compareGridCells(session_->screenshot(window_), {33})).isEmpty(), qPrintable(failure),
                                  30000);
        qInfo("until a key typed after the paste shows: %lld ms", clock.elapsed());
        owner.serve(200);
        QCOMPARE(owner.requests(), 1);
    }

    void frameOnScreenAndLayoutReachable_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("scale");
        // In device pixels; where only the height does not fit, the window is wider than the
        // layout by the vertical scroll bar, so that none runs across the bottom.
        QTest::addColumn<int>("clientWidth");
        QTest::addColumn<bool>("verticalBar");
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << "1" << 1202 << false;
        QTest::newRow("1366 x 768") << QSize(1366, 768) << "1" << 1216 << true;
        QTest::newRow("1920 x 1080 at 1.5") << QSize(1920, 1080) << "1.5" << 1824 << true;
    }
    void frameOnScreenAndLayoutReachable()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, scale);
        QFETCH(int, clientWidth);
        QFETCH(bool, verticalBar);
        e2e::XSession session;
        QVERIFY2(session.start(screen, true), "the screen or its window manager did not start");
        const QString window = session.startProgram(QStringLiteral(QUENNIX_BINARY), {u"QT_SCALE_FACTOR="_qs + scale});
        QVERIFY2(!window.isEmpty(), "no Quennix window appeared");

        // The frame as the window manager drew it, once the program has placed itself in it.
        QTRY_VERIFY_WITH_TIMEOUT(!session.frameExtents(window).isNull(), 5000);
        auto frameNow = [&] { return session.clientGeometry(window).marginsAdded(session.frameExtents(window)); };
        QRect frame = frameNow();
        // It settles within a moment of the window manager's framing it.
        QTRY_VERIFY_WITH_TIMEOUT(std::abs((frame = frameNow()).center().x() - screen.width() / 2) <= 1, 5000);
        qInfo("frame %d, %d, %d x %d", frame.x(), frame.y(), frame.width(), frame.height());
        QVERIFY2(frame.top() >= 0 && frame.left() >= 0, "the title bar is off the screen");
        QVERIFY2(frame.bottom() < screen.height() && frame.right() < screen.width(), "the frame runs off the screen");
        const QRect client = session.clientGeometry(window);
        QCOMPARE(client.width(), clientWidth);
        const double ratio = scale.toDouble();
        const bool fits = client.size() == (QSizeF(1202, 762) * ratio).toSize();
        if (fits)  // centred, its title bar included
            QVERIFY2(std::abs(frame.center().y() - screen.height() / 2) <= 1, qPrintable(QString::number(frame.center().y())));

        // The background shows below the listing box once the layout is scrolled to its end.
        const int column = int(500 * ratio);
        if (!fits) {
            QCOMPARE(backgroundRowsBelowTheListing(session.screenshot(window), column), -1);
            const QPoint background = (QPointF(1160, 450) * ratio).toPoint();  // right of the palette
            bool ok = false;
            session.run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                                                    QString::number(background.x()), QString::number(background.y()),
                                                    QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("20"),
                                                    QStringLiteral("5")}, &ok);
            QVERIFY(ok);
        }
        QTRY_VERIFY_WITH_TIMEOUT(backgroundRowsBelowTheListing(session.screenshot(window), column) >= int(4 * ratio), 5000);

        // A bar down the right edge, all of its height but the corner, or only background there;
        // only background along the bottom edge, the listing's last rows above it.
        const QImage shot = session.screenshot(window);
        const int corner = int(20 * ratio);
        const QRect rightEdge(client.width() - 2, 0, 1, client.height() - corner);
        QCOMPARE(pixelsOtherThanBackground(shot, rightEdge), verticalBar ? rightEdge.height() : 0);
        QCOMPARE(pixelsOtherThanBackground(shot, QRect(0, client.height() - 2, client.width() - corner, 1)), 0);
    }
};

QTEST_GUILESS_MAIN(TestDesktop)
#include "tst_desktop.moc"
