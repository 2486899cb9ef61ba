/*
 * Finds the arguments that are answered with text alone, by exact, case-sensitive match.
 */
#include "CommandLine.h"

#include "HelpText.h"

namespace commandline {

std::optional<QString> answer(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--help"))
            return helptext::commandLineHelp();
        if (argument == QLatin1String("--version"))
            return helptext::versionLine() + u'\n';
    }
    return std::nullopt;
}

QStringList arguments(int argc, char **argv)
{
    QStringList list;
    // From 1, past the program's name; an `argc` of 0 or 1 gives an empty list.
    for (int i = 1; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

}  // namespace commandline
