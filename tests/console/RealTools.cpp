/*
 * Runs asm80 and gcc as child processes and turns what they produce into bytes that a test can
 * compare with its own. A source is written into a fresh temporary folder, the tool runs with that
 * folder as its working directory, and the result is either bytes or an error text. The
 * assembler's bytes are read back from its hex file, while a C program is compiled, run in its
 * turn and judged by its standard output. Calls share no state, and the folder goes when the
 * function returns, so the output is read into memory before that.
 */
#include "RealTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// The limit holds for each wait by itself, so compiling and then running a program can take longer
// than this in all.
constexpr int kToolTimeoutMs = 60000;

// A non-empty error means that there is no usable exit code, and exitCode is then -1. A program
// that ends normally with a failing status leaves error empty, so callers test error first and
// exitCode after it.
struct Run {
    int exitCode = -1;
    QByteArray output;
    QString error;
};

// Runs a program in `folder` to its end, its standard output apart from its error output.
Run run(const QString &program, const QStringList &arguments, const QString &folder, QByteArray *errors = nullptr)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForStarted(kToolTimeoutMs))
        return {-1, {}, QStringLiteral("%1 did not start: %2").arg(program, process.errorString())};
    // The child sees the end of its input at once, so a program that reads standard input does not
    // sit waiting until the time limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(kToolTimeoutMs)) {
        // kill() does not wait for the process to go; the wait after it does, before the QProcess
        // is destroyed and the caller removes the folder.
        process.kill();
        process.waitForFinished();
        return {-1, {}, QStringLiteral("%1 did not finish within %2 s").arg(program).arg(kToolTimeoutMs / 1000)};
    }
    // Filled before the crash test, so a crashed program's error output still reaches the caller.
    // If the program does not start or runs out of time, the caller's array stays as it was.
    if (errors)
        *errors = process.readAllStandardError();
    if (process.exitStatus() != QProcess::NormalExit)
        return {-1, {}, QStringLiteral("%1 crashed").arg(program)};
    return {process.exitCode(), process.readAllStandardOutput(), {}};
}

// An empty text counts as written, since only a negative count is a failure. The flush brings an
// error in the buffered bytes to light here, before a tool reads the file.
bool write(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.flush();
}

// Intel HEX, as asm80 writes it: data records (type 00) up to the end record (01).
ToolOutput bytesOfIntelHex(const QByteArray &hex)
{
    // The map sorts by address, so records may come in any order, and a later byte for the same
    // address replaces the earlier one. Addresses without a byte get no filler: bytes at 0 and 16
    // alone come out side by side.
    QMap<int, char> bytes;
    for (const QByteArray &rawLine : hex.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty())
            continue;
        // A record is a length, two address bytes, a type, the data and a checksum, so its size is
        // 5 plus the length. For :03000000414280FA that is 8 bytes, of which 41 42 80 are data.
        // The size test stands before the read of record[0], which an empty record does not have.
        const QByteArray record = QByteArray::fromHex(line.mid(1));
        if (!line.startsWith(':') || record.size() < 5 || record.size() != 5 + quint8(record[0]))
            return {{}, QStringLiteral("not an Intel HEX record: %1").arg(QString::fromLatin1(line))};
        // The high byte comes first: 01 00 is address 256. The quint8 casts keep bytes from 0x80
        // up from turning negative where char is signed.
        const int address = quint8(record[1]) << 8 | quint8(record[2]);
        const int type = quint8(record[3]);
        if (type == 1)
            break;
        // Other types are refused rather than skipped, because some of them shift the addresses of
        // the data that follows.
        if (type != 0)
            return {{}, QStringLiteral("an Intel HEX record of type %1: %2").arg(type).arg(QString::fromLatin1(line))};
        for (int i = 0; i < quint8(record[0]); ++i)
            bytes[address + i] = record[4 + i];
    }
    QByteArray laidOut;
    for (char byte : bytes)
        laidOut += byte;
    return {laidOut, {}};
}

}  // namespace

ToolOutput assembled6809(const QString &source)
{
    // The macro has to expand to a string literal, as QStringLiteral takes nothing else.
    const QString asm80 = QStringLiteral(QUENNIX_ASM80);
    if (!QFileInfo(asm80).isExecutable())
        return {{}, QStringLiteral("asm80 is not installed at %1: scripts/install-deps --tests installs it").arg(asm80)};
    QTemporaryDir folder;
    if (!folder.isValid() || !write(folder.filePath(QStringLiteral("source.a09")), source))
        return {{}, QStringLiteral("cannot write the source into a temporary folder")};
    // asm80 writes source.hex beside the source; the listing is not needed.
    QByteArray errors;
    // The bare file name works because the working directory is the temporary folder, where
    // source.hex is then looked for.
    const Run assembly = run(asm80, {QStringLiteral("-m"), QStringLiteral("M6809"), QStringLiteral("-n"), QStringLiteral("source.a09")},
                             folder.path(), &errors);
    if (!assembly.error.isEmpty())
        return {{}, assembly.error};
    QFile hex(folder.filePath(QStringLiteral("source.hex")));
    // The hex file is opened only after status 0. A run that reports success but leaves no
    // readable hex file also ends here, with status 0 in the message.
    if (assembly.exitCode != 0 || !hex.open(QIODevice::ReadOnly))
    {
        // Its message goes to the error output in one line; standard output has its dump of the parse.
        const QByteArray message = errors.trimmed().isEmpty() ? assembly.output : errors;
        return {{}, QStringLiteral("asm80 (status %1): %2").arg(assembly.exitCode).arg(QString::fromUtf8(message).simplified())};
    }
    return bytesOfIntelHex(hex.readAll());
}

ToolOutput cProgramOutput(const QString &program)
{
    const QString gcc = QStandardPaths::findExecutable(QStringLiteral("gcc"));
    if (gcc.isEmpty())
        return {{}, QStringLiteral("gcc is not on the PATH: scripts/install-deps installs it")};
    QTemporaryDir folder;
    if (!folder.isValid() || !write(folder.filePath(QStringLiteral("program.c")), program))
        return {{}, QStringLiteral("cannot write the program into a temporary folder")};
    QByteArray errors;
    // With -std=c11 gcc replaces trigraphs, which its default GNU mode does not, so an unescaped
    // one changes the bytes. -pedantic-errors turns breaches of the standard that need a
    // diagnostic into a failed compilation.
    const Run compilation = run(gcc, {QStringLiteral("-std=c11"), QStringLiteral("-pedantic-errors"), QStringLiteral("-o"),
                                      QStringLiteral("program"), QStringLiteral("program.c")},
                                folder.path(), &errors);
    if (!compilation.error.isEmpty())
        return {{}, compilation.error};
    if (compilation.exitCode != 0)
        return {{}, QStringLiteral("gcc (status %1): %2").arg(compilation.exitCode).arg(QString::fromUtf8(errors).trimmed())};
    const Run execution = run(folder.filePath(QStringLiteral("program")), {}, folder.path());
    if (!execution.error.isEmpty())
        return {{}, execution.error};
    // Output from a program that fails is dropped; cStringBytes relies on this, as its program
    // returns 1 after a short write.
    if (execution.exitCode != 0)
        return {{}, QStringLiteral("the compiled program ended with status %1").arg(execution.exitCode)};
    return {execution.output, {}};
}

ToolOutput cStringBytes(const QString &initialiser)
{
    // sizeof counts the NUL that C appends, hence the - 1, and fwrite goes by that count, so a
    // zero byte inside the string does not cut the output. The semicolon follows the initialiser
    // on its last line, so that line must not end in a // comment.
    return cProgramOutput(QStringLiteral("#include <stdio.h>\n"
                                         "static const char s[] =\n%1;\n"
                                         "int main(void)\n"
                                         "{\n"
                                         "    return fwrite(s, 1, sizeof s - 1, stdout) == sizeof s - 1 ? 0 : 1;\n"
                                         "}\n")
                              .arg(initialiser));
}
