#pragma once

#include <QByteArray>
#include <QString>

// What a real tool made of a source: its bytes, or, where it made none, why.
struct ToolOutput {
    QByteArray bytes;
    QString error;  // empty when the tool succeeded

    bool ok() const { return error.isEmpty(); }
};

// The bytes that asm80, a real 6809 assembler, lays out for `source`, in address order. The
// source is assembled as written, from address 0 unless it sets its own with ORG; the error is
// the assembler's own message, or that asm80 is not installed.
ToolOutput assembled6809(const QString &source);

// What a C program, compiled by gcc as ISO C11 (trigraphs and all), writes to standard output.
ToolOutput cProgramOutput(const QString &program);

// The bytes that `initialiser` gives a `static const char s[]`, without the closing NUL: a string
// literal, adjacent ones, comments between, as C joins them.
ToolOutput cStringBytes(const QString &initialiser);
