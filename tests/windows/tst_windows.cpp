// Quennix.exe, cross-built for Windows, under Wine on a virtual X screen and driven from outside
// like the real-window suite: caption, position, typing, Test and closing, the cells by pixels.
#include "e2e/XSession.h"
#include "support/Pixels.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace support;

namespace {

// Debian's Wine keeps its programs off PATH.
const QString kWine = QStringLiteral("/usr/lib/wine/wine64");
const QString kWineServer = QStringLiteral("/usr/lib/wine/wineserver");

}  // namespace

class TestWindows : public QObject {
    Q_OBJECT

    e2e::XSession session_;
    QTemporaryDir winePrefix_;  // the test's own, so that the user's is never touched
    QString exe_;
    QString window_;

    QStringList wineSettings() const
    {
        // No offer to install Wine's .NET and HTML engines into the new prefix.
        return {u"WINEPREFIX="_qs + winePrefix_.path(), u"WINEDEBUG=-all"_qs, u"WINEDLLOVERRIDES=mscoree,mshtml="_qs};
    }

    void xdotool(const QStringList &arguments)
    {
        bool ok = false;
        session_.run(QStringLiteral("xdotool"), arguments, &ok);
        QVERIFY2(ok, qPrintable(arguments.join(u' ')));
    }

    QImage screenshot() { return session_.screenshot(window_); }

private slots:
    void initTestCase()
    {
        exe_ = QDir(qEnvironmentVariable("QUENNIX_WINDOWS_DIR")).filePath(QStringLiteral("Quennix.exe"));
        QVERIFY2(QFileInfo::exists(exe_), qPrintable(QStringLiteral("no %1").arg(exe_)));
        QVERIFY(winePrefix_.isValid());
        QVERIFY2(session_.start(QSize(1920, 1080), false), "the virtual screen did not start");
        // Setting up a new prefix takes a while; it is done once, before the first start.
        QProcessEnvironment env = session_.environment();
        for (const QString &setting : wineSettings())
            env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        QProcess boot;
        boot.setProcessEnvironment(env);
        boot.start(kWine, {QStringLiteral("wineboot"), QStringLiteral("--init")});
        QVERIFY2(boot.waitForFinished(180000), "Wine did not set up its prefix");
    }

    void cleanupTestCase()
    {
        session_.run(kWineServer, {QStringLiteral("--kill")});
    }

    void init()
    {
        window_ = session_.startProgram(kWine, wineSettings(), {exe_});
        QVERIFY2(!window_.isEmpty(), "no Quennix window appeared");
        // There is no window manager to give the window the keyboard.
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window_});
        // Input only once the program has drawn its first frame, the palette with it.
        E2E_EXPECT_SHOWN(comparePalette(screenshot()));
    }

    void cleanup() { session_.stopProgram(); }

    void startsCentredWithItsCaptionAndBlankGrid()
    {
        const QString caption = QString::fromUtf8(session_.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window_})).trimmed();
        QCOMPARE(caption, QStringLiteral("Quennix  //  made by the Quennix developers"));
        // Wine gives the window a 23-pixel caption and no side borders and leaves drawing them to a
        // window manager; the whole window, caption included, is centred, once the program has
        // placed it again with its frame known.
        QCOMPARE(session_.clientGeometry(window_).size(), QSize(1202, 762));
        QTRY_COMPARE_WITH_TIMEOUT(session_.clientGeometry(window_).topLeft(),
                                  QPoint(1920 / 2 - 1202 / 2, 1080 / 2 - (23 + 762) / 2 + 23), 5000);
        QUENNIX_EXPECT_EMPTY(compareArea(screenshot(), kGridArea, Qt::black));
    }

    void typingDrawsTheGlyphs()
    {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("HELLO WORLD")});
        E2E_EXPECT_SHOWN(compareGridCells(screenshot(), {40, 37, 44, 44, 47, 0, 55, 47, 50, 44, 36}));
    }

    void testDrawsEveryGlyph()
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window_, QStringLiteral("39"), QStringLiteral("452"),
                 QStringLiteral("click"), QStringLiteral("1")});
        E2E_EXPECT_SHOWN(compareGridCells(screenshot(), testGlyphs()));
    }

    void closingEndsTheProgram()
    {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("UNSAVED")});
        // Windows' own keys for the window's Close command.
        xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")});
        QVERIFY(session_.program().waitForFinished(20000));
        QCOMPARE(session_.program().exitStatus(), QProcess::NormalExit);
        QCOMPARE(session_.program().exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestWindows)
#include "tst_windows.moc"
