#pragma once

#include <QString>

#include <optional>

class QMimeData;

// The text that a clipboard or a drop offers. Its owner is asked for its formats once and for the
// text in one of them once: an owner that never answers keeps the window waiting for one of Qt's
// timeouts, not for one per format tried.
std::optional<QString> offeredText(const QMimeData &offer);

// Whether the offer holds text at all, from its formats alone: a list of files or addresses is none.
bool offersText(const QMimeData &offer);
