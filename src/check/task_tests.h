// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace check {

// One run of an answer: what it gets on stdin and what it must print.
struct TestCase {
    QString stdinText;
    QStringList expected;  // the result's numbers and the condition's own words
    bool exact = false;    // line by line, and no other lines
    QString note;          // why the case is there, told when it fails
    int deepest = 0;       // the most nested calls allowed (0: not measured)
    bool example = false;  // the case a student may check an answer on in the lesson
};

// The tests of one task, as stored in content/task_tests/task_NN.json.
struct TaskTests {
    enum class Answer { Program, Function, Text };
    int task = 0;
    QString title;  // a short name for the teacher
    Answer answer = Answer::Program;
    QString driver;               // for a function answer: a main compiled after the answer
    QString why;                  // for a text answer: why nothing is run
    bool recursion = false;       // the condition asks for recursion
    bool review = false;          // the answer holds prose for the teacher too
    QStringList sentenceNumbers;  // numbers a sentence about the result may hold ("от 1 до n")
    QList<TestCase> cases;
    QStringList words;  // every word of the expected lines, case-folded

    // The case marked as the example, or null when none is.
    const TestCase* example() const;
};

struct TaskTestsLoad {
    QMap<int, TaskTests> tasks;
    QStringList problems;  // one line per file that could not be used
};

// Reads every task_NN.json in the folder (a Qt resource path works too).
TaskTestsLoad loadTaskTests(const QString& folder);

// Parses one file; an empty optional-like result (task 0) and a problem on error.
TaskTests parseTaskTests(const QByteArray& json, QString* problem);

// How an output compares with what a case expects.
struct OutputJudgement {
    enum class Outcome {
        Passed,
        Review,  // the expected values are there, among numbers the tool cannot explain
        Failed
    };
    Outcome outcome = Outcome::Passed;
    QString reason;  // what is wrong, or what the teacher should look at, in a line
};

// Only numbers, the arrow "->" and the task's own words count, so a prompt,
// a label of the student's, blanks and punctuation are free. A loose case
// passes when the output's last value is the last expected and the others
// come before it in order; an exact one when, after any prompt lines, each
// line ends with its expected line's values and no other line holds any.
// "89..181" stands for a number in that range. A sentence may go on after
// the result with numbers it would hold: the case's input echoed, a base
// marker ("100101(2)") and the task's sentence numbers. When the expected
// values stand in order but other numbers are there too, a person decides.
OutputJudgement judgeOutput(const TestCase& test, const QString& output, const TaskTests& tests);

// The words of a text that the comparison sees, case-folded.
QStringList wordsOf(const QString& text);

}  // namespace check
