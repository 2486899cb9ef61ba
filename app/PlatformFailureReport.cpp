/*
 * Holds back Qt's messages for as long as the object lives. A fatal one turns those held into a
 * single line on standard error and ends the process; otherwise the destructor replays them in
 * order. A message handler is a plain function, so the held list and the earlier handler are
 * shared state, and only one object may exist at a time.
 */
#include "PlatformFailureReport.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> held;

}  // namespace

PlatformFailureReport::PlatformFailureReport()
{
    held.clear();
    previousHandler = qInstallMessageHandler(hold);
}

PlatformFailureReport::~PlatformFailureReport()
{
    // Put back before the replay: otherwise hold() would get each message again and append to the
    // list being walked.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &message : held) {
        // The context keeps only a pointer to these bytes, so they must outlive the call below.
        const QByteArray category = message.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
}

QString PlatformFailureReport::explanation(const QStringList &said, const QString &fatal)
{
    for (const QString &line : said) {
        if (line.contains(QLatin1String("could not connect to display")) || line.contains(QLatin1String("Failed to create wl_display")))
            return QStringLiteral("Quennix needs a graphical display and found none: run it in a desktop session, or set "
                                  "DISPLAY to a running X server (for example DISPLAY=:0) or WAYLAND_DISPLAY to a Wayland one.");
    }
    QStringList words = said;
    words << fatal;
    // simplified() turns line breaks into spaces, which keeps the report on one line.
    return QStringLiteral("Quennix could not start its graphical platform: %1").arg(words.join(u' ').simplified());
}

void PlatformFailureReport::hold(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        held.push_back({type, QString::fromUtf8(context.category ? context.category : ""), message});
        return;
    }
    QStringList said;
    for (const HeldMessage &message : held)
        said << message.text;
    std::fprintf(stderr, "%s\n", qPrintable(explanation(said, message)));
    std::fflush(stderr);
    // Qt would abort now; nothing has been made that needs ending.
    std::_Exit(EXIT_FAILURE);
}
