// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Answers that attack the checker from inside the sandbox, each printing n + 1
// for its input n when it has done its worst: planting links, FIFOs and
// folders where a checker might look, looking for the host's files (bait among
// them), leaving a child behind, including the standard input, going for the
// sandbox's first process and the host's environment (escapes() sets a
// variable of the host's to look for), keeping memory no limit counts,
// leaving processes asleep.
struct Escape {
    const char* name;
    QString source;
};

QList<Escape> escapes(const QString& bait);

// A file's bytes, or "(gone)".
QByteArray contentOf(const QString& path);
