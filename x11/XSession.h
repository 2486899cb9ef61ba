#pragma once

// A virtual X screen of the test's own: Xvfb on a display that is free, a session bus and a
// runtime folder of its own (so that sessions running at once, and the desktop the tests run on,
// share nothing), optionally a window manager, and the real program started on it and driven from
// outside. tests/e2e/run-reaped ends whatever a test leaves running when it is aborted.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QTemporaryDir>
#include <QtTest>

// A picture check, tried again until the program has drawn what it was sent.
#define E2E_EXPECT_SHOWN(description) \
    do { \
        QString failure_; \
        QTRY_VERIFY2_WITH_TIMEOUT((failure_ = (description)).isEmpty(), qPrintable(failure_), 5000); \
    } while (false)

namespace e2e {

class XSession {
public:
    XSession() = default;
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;
    ~XSession() { stop(); }

    // Starts the screen; with `windowManager`, openbox on it too, and returns once both are up.
    bool start(QSize screen, bool windowManager)
    {
        runtime_ = directory_.filePath(QStringLiteral("runtime"));
        if (!QDir().mkdir(runtime_) || !QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
        bus_.setProcessEnvironment(environment());
        bus_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                   QStringLiteral("--address=unix:path=%1/bus").arg(runtime_),
                                                   QStringLiteral("--print-address=1")});
        if (!bus_.waitForStarted() || !bus_.waitForReadyRead(10000))
            return false;
        busAddress_ = QString::fromLatin1(bus_.readLine().trimmed());
        // Xvfb writes the number of the display it found free to the descriptor given.
        xvfb_.setProcessEnvironment(environment());
        xvfb_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                             QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                                             QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!xvfb_.waitForStarted())
            return false;
        QByteArray number;
        for (int i = 0; i < 200 && !number.endsWith('\n'); ++i) {
            xvfb_.waitForReadyRead(100);
            number += xvfb_.readAllStandardOutput();
        }
        if (number.trimmed().isEmpty())
            return false;
        display_ = u':' + QString::fromLatin1(number.trimmed());
        if (!windowManager)
            return true;
        const QString up = directory_.filePath(QStringLiteral("window-manager-up"));
        wm_.setProcessEnvironment(environment());
        wm_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                                              QStringLiteral("touch %1").arg(up)});
        for (int i = 0; i < 200 && !QFile::exists(up); ++i)
            QTest::qWait(50);
        return QFile::exists(up);
    }

    void stop()
    {
        for (QProcess *process : {&app_, &wm_, &xvfb_, &bus_}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000)) {
                    process->kill();
                    process->waitForFinished(5000);
                }
            }
        }
    }

    QString display() const { return display_; }
    QString sessionBus() const { return busAddress_; }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (busAddress_.isEmpty())
            env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        else
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
        return env;
    }

    QByteArray run(const QString &program, const QStringList &arguments, bool *ok = nullptr) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program, arguments);
        const bool finished = process.waitForFinished(20000);
        if (ok)
            *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        return process.readAllStandardOutput();
    }

    // Starts `program` with `environment` added and returns its window's id once the window
    // shows, or an empty string. A search fails when a window it meets is destroyed meanwhile, as
    // happens while a program starts, so it is tried again.
    QString startProgram(const QString &program, const QStringList &environmentAdded = {},
                         const QStringList &arguments = {})
    {
        QProcessEnvironment env = environment();
        for (const QString &setting : environmentAdded)
            env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        app_.setProcessEnvironment(env);
        app_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app_.start(program, arguments);
        if (!app_.waitForStarted())
            return {};
        QElapsedTimer clock;
        clock.start();
        do {
            bool found = false;
            const QByteArray ids = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                                                   QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                                                   QStringLiteral("^Quennix  //  ")}, &found);
            if (found)
                return window_ = QString::fromLatin1(ids.split('\n').first().trimmed());
            QTest::qWait(100);
        } while (clock.elapsed() < 20000);
        stopProgram();
        return {};
    }

    QProcess &program() { return app_; }

    // Ends the program if it still runs, and waits until its window is gone from the screen so
    // that the next search cannot find it.
    void stopProgram()
    {
        if (app_.state() != QProcess::NotRunning) {
            app_.kill();
            app_.waitForFinished(5000);
        }
        for (int i = 0; i < 50 && !window_.isEmpty(); ++i) {
            bool exists = false;
            run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window_}, &exists);
            if (exists)
                QTest::qWait(100);
            else
                window_.clear();
        }
    }

    QImage screenshot(const QString &window) const
    {
        bool ok = false;
        const QByteArray png = run(QStringLiteral("import"), {QStringLiteral("-window"), window, QStringLiteral("png:-")}, &ok);
        return ok ? QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32) : QImage();
    }

    // The window's inside, in screen coordinates, as the X server has it.
    QRect clientGeometry(const QString &window) const
    {
        const QString info = QString::fromLatin1(run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}));
        auto value = [&info](const char *label) {
            return QRegularExpression(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(label))).match(info).captured(1).toInt();
        };
        return {value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")};
    }

    // The window manager's frame round the window: left, right, top and bottom, as it announces them.
    QMargins frameExtents(const QString &window) const
    {
        const QString extents = QString::fromLatin1(run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")}));
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
        if (!m.hasMatch())
            return {};
        return {m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(), m.captured(4).toInt()};
    }

private:
    QTemporaryDir directory_;
    QString runtime_;
    QProcess bus_;
    QString busAddress_;
    QProcess xvfb_;
    QProcess wm_;
    QProcess app_;
    QString window_;  // the program's, while it may still be on the screen
    QString display_;
};

}  // namespace e2e
