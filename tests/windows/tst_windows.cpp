// Quennix's installer for Windows under Wine on a virtual X screen: installed silently, the
// installed program started from its Start-menu entry and driven from outside like the
// real-window suite (caption, position, typing, Test and closing, the cells by pixels), then
// uninstalled silently as Add/Remove Programs would, leaving nothing behind.
#include "Pixels.h"
#include "XSession.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

using namespace support;

namespace {

// Debian's Wine keeps its programs off PATH.
const QString kWine = QStringLiteral("/usr/lib/wine/wine64");
const QString kWineServer = QStringLiteral("/usr/lib/wine/wineserver");
const QString kUninstallKey = QStringLiteral("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quennix");

// A shell link's numbers, little-endian; 0 past its end.
quint16 littleEndian16(const QByteArray &link, qsizetype at)
{
    return at >= 0 && at + 2 <= link.size() ? quint16(uchar(link[at]) | uchar(link[at + 1]) << 8) : 0u;
}

quint32 littleEndian32(const QByteArray &link, qsizetype at)
{
    return quint32(littleEndian16(link, at)) | quint32(littleEndian16(link, at + 2)) << 16;
}

// The target of a Windows shortcut (.lnk), read as Windows' shell link format lays it out: the
// header, the item list, then the link's local path, in Unicode where the link has it so.
QString shortcutTarget(const QByteArray &link)
{
    auto u16 = [&link](qsizetype at) { return littleEndian16(link, at); };
    auto u32 = [&link](qsizetype at) { return littleEndian32(link, at); };
    if (link.size() < 0x4C || u32(0) != 0x4C)
        return {};
    const quint32 flags = u32(0x14);
    qsizetype at = 0x4C;
    if (flags & 0x1)  // an item list
        at += 2 + u16(at);
    if (!(flags & 0x2))  // no link information
        return {};
    const qsizetype headerSize = u32(at + 4);
    if (!(u32(at + 8) & 0x1))  // no local path
        return {};
    if (headerSize >= 0x24) {
        QString path;
        for (qsizetype c = at + u32(at + 28); c + 1 < link.size() && u16(c); c += 2)
            path += QChar(u16(c));
        return path;
    }
    const qsizetype start = at + u32(at + 16);
    if (start >= link.size())
        return {};
    return QString::fromLatin1(link.constData() + start, qstrnlen(link.constData() + start, link.size() - start));
}

// The folder a Windows shortcut (.lnk) starts its program in: the working folder among the
// strings that follow the link information, each a count and its characters.
QString shortcutWorkingFolder(const QByteArray &link)
{
    auto u16 = [&link](qsizetype at) { return littleEndian16(link, at); };
    auto u32 = [&link](qsizetype at) { return littleEndian32(link, at); };
    if (link.size() < 0x4C || u32(0) != 0x4C)
        return {};
    const quint32 flags = u32(0x14);
    const bool unicode = flags & 0x80;
    qsizetype at = 0x4C;
    if (flags & 0x1)  // an item list
        at += 2 + u16(at);
    if (flags & 0x2)  // link information
        at += u32(at);
    auto string = [&] {
        const qsizetype count = u16(at);
        QString text;
        for (qsizetype c = 0; c < count; ++c)
            text += unicode ? QChar(u16(at + 2 + 2 * c)) : QChar::fromLatin1(at + 2 + c < link.size() ? link[at + 2 + c] : 0);
        at += 2 + count * (unicode ? 2 : 1);
        // Wine counts the terminating NUL that Windows leaves out.
        return text.left(text.indexOf(QChar(0)));
    };
    for (const quint32 before : {0x4u, 0x8u})  // a name, a relative path
        if (flags & before)
            string();
    return flags & 0x10 ? string() : QString();
}

}  // namespace

class TestWindows : public QObject {
    Q_OBJECT

    e2e::XSession session_;
    QTemporaryDir winePrefix_;  // the test's own, so that the user's is never touched
    QString setup_;
    QStringList filesBeforeInstalling_;
    QString window_;

    QStringList wineSettings() const
    {
        // No offer to install Wine's .NET and HTML engines into the new prefix, and no desktop
        // entries made for the Start menu outside it.
        return {u"WINEPREFIX="_qs + winePrefix_.path(), u"WINEDEBUG=-all"_qs,
                u"WINEDLLOVERRIDES=mscoree,mshtml=;winemenubuilder.exe=d"_qs};
    }

    // Runs a Windows program under Wine to its end; its output, and whether it ended with status 0.
    QProcessEnvironment wineEnvironment() const
    {
        QProcessEnvironment env = session_.environment();
        for (const QString &setting : wineSettings())
            env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        return env;
    }

    QByteArray wine(const QStringList &arguments, bool *ok = nullptr, int timeout = 120000)
    {
        QProcess process;
        process.setProcessEnvironment(wineEnvironment());
        process.start(kWine, arguments);
        const bool finished = process.waitForFinished(timeout);
        if (ok)
            *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        return process.readAllStandardOutput();
    }

    // Tells the Wine server of the test's own prefix, and no other, what to do.
    void wineServer(const QString &option)
    {
        QProcess server;
        QProcessEnvironment env = session_.environment();
        env.insert(QStringLiteral("WINEPREFIX"), winePrefix_.path());
        server.setProcessEnvironment(env);
        server.start(kWineServer, {option});
        QVERIFY(server.waitForFinished(60000));
    }

    // Waits until no program of the prefix runs any more, so that all it wrote is on disk.
    void waitForWine() { wineServer(QStringLiteral("--wait")); }

    QString driveC(const QString &path) const { return winePrefix_.filePath(u"drive_c/"_qs + path); }
    QString startMenuEntry() const
    {
        return driveC(u"ProgramData/Microsoft/Windows/Start Menu/Programs/Quennix.lnk"_qs);
    }

    QStringList prefixFiles() const
    {
        QStringList files;
        QDirIterator it(winePrefix_.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(winePrefix_.path()).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    // The installation's own checks start no program.
    static bool startsTheProgram()
    {
        const QByteArray test = QTest::currentTestFunction();
        return test != "installedUnderProgramFilesWithItsEntries" && test != "uninstallingLeavesNothing"
               && test != "finishPageRunsQuennix";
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
        setup_ = qEnvironmentVariable("QUENNIX_WINDOWS_SETUP");
        QVERIFY2(QFileInfo::exists(setup_), qPrintable(QStringLiteral("no installer '%1'").arg(setup_)));
        QVERIFY(winePrefix_.isValid());
        QVERIFY2(session_.start(QSize(1920, 1080), false), "the virtual screen did not start");
        // Setting up a new prefix takes a while; it is done once, before the installation.
        bool ok = false;
        wine({QStringLiteral("wineboot"), QStringLiteral("--init")}, &ok, 180000);
        QVERIFY2(ok, "Wine did not set up its prefix");
        waitForWine();
        filesBeforeInstalling_ = prefixFiles();
        // Silently, as an administrator's script installs it: no page, no question.
        wine({setup_, QStringLiteral("/S")}, &ok);
        QVERIFY2(ok, "the silent installation failed");
        waitForWine();
    }

    void cleanupTestCase()
    {
        // The server writes the registry as it ends: the prefix goes only after that.
        wineServer(QStringLiteral("--kill"));
        waitForWine();
    }

    void init()
    {
        if (!startsTheProgram())
            return;
        QFile link(startMenuEntry());
        QVERIFY2(link.open(QIODevice::ReadOnly), "no Start-menu entry");
        window_ = session_.startProgram(kWine, wineSettings(), {shortcutTarget(link.readAll())});
        QVERIFY2(!window_.isEmpty(), "no Quennix window appeared");
        // There is no window manager to give the window the keyboard.
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window_});
        // Input only once the program has drawn its first frame, the palette with it.
        E2E_EXPECT_SHOWN(comparePalette(screenshot()));
    }

    void cleanup()
    {
        if (startsTheProgram())
            session_.stopProgram();
    }

    void installedUnderProgramFilesWithItsEntries()
    {
        QStringList installed;
        QDirIterator it(driveC(u"Program Files/Quennix"_qs), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            installed << QDir(driveC(u"Program Files/Quennix"_qs)).relativeFilePath(it.next());
        installed.sort();
        QCOMPARE(installed, QStringList({u"LICENSE.txt"_qs, u"Qt6Core.dll"_qs, u"Qt6Gui.dll"_qs, u"Qt6Widgets.dll"_qs,
                                         u"Quennix.exe"_qs, u"README.txt"_qs, u"THIRD-PARTY-NOTICES.txt"_qs,
                                         u"Uninstall.exe"_qs, u"imageformats/qgif.dll"_qs, u"libgcc_s_seh-1.dll"_qs,
                                         u"libstdc++-6.dll"_qs, u"libwinpthread-1.dll"_qs, u"platforms/qwindows.dll"_qs,
                                         u"quennix-1.00-source.tar.gz"_qs, u"styles/qwindowsvistastyle.dll"_qs}));
        QFile link(startMenuEntry());
        QVERIFY2(link.open(QIODevice::ReadOnly), "no Start-menu entry for all users");
        const QByteArray shortcut = link.readAll();
        QCOMPARE(shortcutTarget(shortcut), u"C:\\Program Files\\Quennix\\Quennix.exe"_qs);
        QCOMPARE(shortcutWorkingFolder(shortcut), u"C:\\Program Files\\Quennix"_qs);

        // The entry of Add/Remove Programs, with the version and both ways to uninstall.
        bool ok = false;
        const QString entry = QString::fromLocal8Bit(wine({QStringLiteral("reg"), QStringLiteral("query"), kUninstallKey}, &ok));
        QVERIFY2(ok, "no entry in Add/Remove Programs");
        auto value = [&entry](const char *name) {
            return QRegularExpression(QStringLiteral("^ +%1 +REG_\\w+ +(.*?)\\r?$").arg(QLatin1String(name)),
                                      QRegularExpression::MultilineOption).match(entry).captured(1);
        };
        QCOMPARE(value("DisplayName"), u"Quennix"_qs);
        QCOMPARE(value("DisplayVersion"), u"1.00"_qs);
        QCOMPARE(value("Publisher"), u"The Quennix developers"_qs);
        QCOMPARE(value("InstallLocation"), u"C:\\Program Files\\Quennix"_qs);
        QCOMPARE(value("UninstallString"), u"\"C:\\Program Files\\Quennix\\Uninstall.exe\""_qs);
        QCOMPARE(value("QuietUninstallString"), u"\"C:\\Program Files\\Quennix\\Uninstall.exe\" /S"_qs);
    }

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

    // Uninstalled as Add/Remove Programs does it silently; the uninstaller's copy of itself goes
    // when Windows starts again, so Wine is restarted before the prefix is compared.
    void uninstallingLeavesNothing()
    {
        bool ok = false;
        const QString entry = QString::fromLocal8Bit(wine({QStringLiteral("reg"), QStringLiteral("query"), kUninstallKey,
                                                           QStringLiteral("/v"), QStringLiteral("QuietUninstallString")}, &ok));
        QVERIFY2(ok, "no silent uninstall command in Add/Remove Programs");
        const QRegularExpressionMatch command = QRegularExpression(QStringLiteral("REG_SZ +\"([^\"]+)\" (/S)\\r?$"),
                                                                   QRegularExpression::MultilineOption).match(entry);
        QVERIFY2(command.hasMatch(), qPrintable(entry));
        wine({command.captured(1), command.captured(2)}, &ok);
        QVERIFY2(ok, "the silent uninstall failed");
        waitForWine();
        wine({QStringLiteral("wineboot"), QStringLiteral("--restart")}, &ok);
        QVERIFY2(ok, "Wine did not restart");
        waitForWine();

        const QSet<QString> before(filesBeforeInstalling_.cbegin(), filesBeforeInstalling_.cend());
        const QStringList after = prefixFiles();
        const QSet<QString> now(after.cbegin(), after.cend());
        QStringList left = (now - before).values(), gone = (before - now).values();
        left.sort();
        gone.sort();
        QVERIFY2(left.isEmpty() && gone.isEmpty(),
                 qPrintable(u"left behind: "_qs + left.join(u", "_qs) + u"; gone: "_qs + gone.join(u", "_qs)));
        wine({QStringLiteral("reg"), QStringLiteral("query"), kUninstallKey}, &ok);
        QVERIFY2(!ok, "the entry in Add/Remove Programs is still there");
        for (const char *hive : {"system.reg", "user.reg", "userdef.reg"}) {
            QFile registry(winePrefix_.filePath(QLatin1String(hive)));
            QVERIFY(registry.open(QIODevice::ReadOnly));
            QVERIFY2(!registry.readAll().contains("Quennix"), hive);
        }
    }

    // Installed as a user installs it, from page to page with Enter: the last page's "Run
    // Quennix", ticked, starts the program when the installer closes.
    void finishPageRunsQuennix()
    {
        QProcess setup;
        setup.setProcessEnvironment(wineEnvironment());
        setup.start(kWine, {setup_});
        QVERIFY(setup.waitForStarted());
        bool found = false;
        const QByteArray ids = session_.run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                                                        QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                                                        QStringLiteral("^Quennix 1\\.00 Setup")}, &found);
        QVERIFY2(found, "no installer window appeared");  // its caption ends in a blank
        const QString installer = QString::fromLatin1(ids.split('\n').first().trimmed());
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), installer});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});  // the licence's I Agree
        QTest::qWait(1000);
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});  // the folder's Install
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(driveC(u"Program Files/Quennix/Uninstall.exe"_qs)), 60000);
        QTest::qWait(3000);  // the files' page goes on to the last page by itself
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});  // Finish
        session_.run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                                 QStringLiteral("--name"), QStringLiteral("^Quennix  //  ")}, &found);
        QVERIFY2(found, "the last page did not start Quennix");
        QVERIFY(setup.waitForFinished(20000));
    }
};

QTEST_GUILESS_MAIN(TestWindows)
#include "tst_windows.moc"
