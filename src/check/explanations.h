// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sandbox.h"

#include <QString>
#include <QStringList>

namespace check {

// What a 10th grader is told about the compiler's words on an answer and
// about a program that did not end by itself: the usual cause, in Bulgarian.

// The usual cause of one of the compiler's messages (the text after
// "error: " or "warning: "), or empty when no common slip explains it.
QString usualCause(const QString& message);

// The compiler's own hint at a missing header in a note ("… did you forget
// to ‘#include <vector>’?"), as a cause; empty when the note is none.
QString missingHeaderCause(const QString& note);

// The options that make the compiler warn of what the causes below need: a
// function without return, a variable used before it has a value, "=" in a
// condition, an empty if, endless recursion, and objects too large for the
// program's memory (memoryLimit) or for the stack.
QStringList warningOptions(qint64 memoryLimit);

// The compiler's warnings on the answer's own lines, without the scratch
// paths, one a line.
QString answerWarnings(const QString& compilerOutput);

// The warnings of a compile that succeeded that a beginner must hear of, as
// told: "Внимание, ред N: …" and the cause on the next line.
QStringList toldWarnings(const QString& warnings, int most);

// What is known of a program besides how it ended.
struct RunClues {
    QString errors;          // what it wrote on its error stream
    QString warnings;        // the compiler's warnings on it (answerWarnings)
    bool recurses = false;   // its call graph has a cycle among its own functions
    qint64 memoryLimit = 0;  // its address space, 0 when not known
};

// Why a program stopped, told by its cause; empty when it ended by itself.
QString whyItStopped(const RunResult& run, const RunClues& clues);

}  // namespace check
