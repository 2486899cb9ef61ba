#pragma once

#include <QString>

#include <stdexcept>

// A failing control operation or an overflowing 16-bit sum. Nothing handles it but the guard
// around every event handler (ErrorGuard.h), which reports it and ends the program. It lives
// with the glyph pictures because they are the lowest part of the program that can fail.
class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(const QString &message) : std::runtime_error(message.toStdString()) {}
};
