// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checker.h"

#include <QString>

namespace check {

// What a student reads after checking an answer on its task's example in the
// lesson: whether it compiled (or its first error, its line and the usual
// cause), the example's input, what the program printed, whether that is the
// example's result, and whether it recurses where the condition asks it to.
// Nothing of the task's other cases is told.
QString exampleReport(const Verdict& verdict, const TestCase& example, bool asksRecursion);

// The compiler's first error as a student reads it: „Ред 5: …“ and, when the
// message is a common one, what usually causes it.
QString firstCompilerError(const QString& compilerSays);

// For a header the compiler could not find, what to do, naming it: an old
// compiler's name of a standard header (<iostream.h>) with today's, any other
// as missing from g++. Empty when no header is missing.
QString missingHeaderHint(const QString& compilerSays);

}  // namespace check
