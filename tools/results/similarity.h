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

// Pairs of program answers, task by task, whose runs of tokens (eight in a
// row; comments, blanks and line breaks do not count) are shared for 80 % or
// more of the shorter one. What the author's solution and the task's hint
// hold is a common source and does not count, and an answer with too little code of its own
// (a one-line return that anyone writes) is never paired.
QList<SimilarPair> similarAnswers(const ClassReport& report);

}  // namespace results
