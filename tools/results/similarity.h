// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_report.h"

#include <QList>
#include <QString>

namespace results {

// Two students whose answers to a task share most of their code.
struct SimilarPair {
    int task = 0;
    int first = 0;  // rows of the report
    int second = 0;
    int percent = 0;  // of the shorter answer's code found in the other
};

// Pairs of program answers, task by task, whose runs of tokens (ten in a
// row, of the code's structure: comments, blanks, line breaks and
// preprocessor lines do not count, and every name of the student's own and
// every literal is the same token) are shared for 80 % or more of the
// shorter one. What the author's solution and the task's hint hold is a
// common source and does not count, and an answer with too little code of
// its own (a textbook function that anyone writes so) is never paired. An
// earlier copy of a computer's answers is no one else's work.
QList<SimilarPair> similarAnswers(const ClassReport& report);

}  // namespace results
