// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace results {

// One run of an answer: what it gets on stdin and the lines it must print.
struct TestCase {
    QString stdinText;
    QStringList expected;
    bool exact = false;  // no other lines may be printed
};

// The tests of one task, as stored in content/task_tests/task_NN.json.
struct TaskTests {
    enum class Answer { Program, Function, Text };
    int task = 0;
    Answer answer = Answer::Program;
    QString driver;  // for a function answer: a main compiled after the answer
    QString why;     // for a text answer: why nothing is run
    QList<TestCase> cases;
};

struct TaskTestsLoad {
    QMap<int, TaskTests> tasks;
    QStringList problems;  // one line per file that could not be used
};

// Reads every task_NN.json in the folder (a Qt resource path works too).
TaskTestsLoad loadTaskTests(const QString& folder);

// Parses one file; an empty optional-like result (task 0) and a problem on error.
TaskTests parseTaskTests(const QByteArray& json, QString* problem);

// Nothing when the output passes; otherwise what is wrong, in a line.
QString outputMismatch(const TestCase& test, const QString& output);

}  // namespace results
