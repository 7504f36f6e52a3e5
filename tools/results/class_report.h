// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checker.h"
#include "class_reader.h"
#include "task_tests.h"
#include "verdict_store.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace results {

// The class's table: a row per answers file, a column per task.
struct ClassReport {
    struct Row {
        StudentFile file;
        QMap<int, check::Verdict> verdicts;  // one per answered task
        QSet<int> withoutProse;  // tasks whose prose answers are missing beside the code
    };
    QString title;
    QList<int> tasks;  // the columns: tasks with tests and tasks answered
    QMap<int, check::TaskTests> tests;
    QMap<int, QString> authorsAnswers;  // shown beside an answer the teacher reads
    QMap<int, QString> hints;           // code in them is a common source, as the author's
    QList<Row> rows;
    QStringList problems;  // about the input as a whole
    QString checking;      // how the programs were checked, or why not
};

// How far the checking is: answers done, answers to check in all.
using Progress = std::function<void(int done, int total)>;

// Verdicts of an earlier run to take instead of checking again: every
// answers file's but the one named again.
struct EarlierVerdicts {
    VerdictStore store;
    QString again;
};

// Checks every program answer of the class with as many workers as jobs;
// without a setup (no sandbox, or --no-run) nothing is compiled or run.
ClassReport checkClass(const ClassAnswers& answers, const QMap<int, check::TaskTests>& tests,
                       const check::CheckSetup* setup, int jobs, const Progress& progress,
                       const EarlierVerdicts& earlier = {});

// The verdicts of the programs checked, to keep beside the report.
VerdictStore verdictsOf(const ClassReport& report);

// What a cell holds, in the few kinds the page and the guide tell apart.
enum class CellKind {
    NoAnswer,
    Text,
    NotChecked,
    CompileError,
    NoRecursion,  // checked, but the condition's recursion is missing
    Review,       // for the teacher to read: output beside the expected, or prose missing
    AllPassed,
    SomePassed,
    NonePassed
};
CellKind cellKind(const ClassReport::Row& row, int task);

// The words of a cell: its tooltip in the page, and the guide's names.
QString cellText(const ClassReport::Row& row, int task, const ClassReport& report);

// The cell as the page shows it at a glance: ✓ all tests, ◐ some, ✗ none,
// ⚠ does not compile, ↺ no recursion (each with "passed/total"), ◎ for
// review, ✎ a text, ? not checked, — no answer.
QString cellSymbol(const ClassReport::Row& row, int task);

// How the class did on one task; a program the checker could not check
// (or --no-run left) counts apart, neither solved nor not.
struct TaskTotals {
    int answered = 0;
    int solved = 0;
    int review = 0;  // texts and cells the teacher decides
    int unchecked = 0;
};
TaskTotals taskTotals(const ClassReport& report, int task);

// Programs the checker itself could not check (a sandbox that did not
// start, a process it could not make): never the student's failure.
int checkerFailures(const ClassReport& report);

// Every test passed, and recursion found where the condition asks for it.
bool isSolved(const check::Verdict& verdict);

// Tasks solved: every test passed, recursion where asked, nothing left to review.
int solvedCount(const ClassReport::Row& row);

// Whether an answer to a task that asks for prose beside its code holds
// some: a few sentences' worth of words in Cyrillic, in comments or not.
bool holdsProse(const QString& answer);

// An answer of blanks alone is no answer.
bool isBlank(const QString& answer);

}  // namespace results
