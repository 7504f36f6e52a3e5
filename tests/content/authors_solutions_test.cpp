// SPDX-License-Identifier: GPL-3.0-or-later
// Every author's solution passes the tests of its task, checked the way the
// results tool checks a student's answer (compiled and run in the sandbox).

#include "class_check.h"
#include "content_loader.h"
#include "numbers.h"
#include "tables.h"

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

struct Tasks {
    QList<int> withContent;
    QMap<int, QString> solutions;  // task n: its lines from the first solution line on
};

Tasks shippedTasks() {
    model::Tables tables;
    model::ContentLoader().load(tables);
    const auto& store = tables.ofDulem_Zad;
    Tasks tasks;
    for (int n = 1; n < store.Uslowie_L(0).count(); ++n) {
        const QStringList lines = store.Uslowie_L(n).entries();
        const auto first = static_cast<qsizetype>(model::leadingNumber(store.Redowe_L(2).entry(n)));
        if (!lines.isEmpty()) {
            tasks.withContent << n;
        }
        if (first > 0 && first < lines.size()) {
            tasks.solutions.insert(n, lines.mid(first).join('\n'));
        }
    }
    return tasks;
}

TEST(AuthorsSolutions, EachHasTestsAndPassesThem) {
    const Tasks lesson = shippedTasks();
    const QMap<int, QString>& solutions = lesson.solutions;
    const results::TaskTestsLoad tests = results::loadTaskTests(":/task_tests");
    ASSERT_EQ(tests.problems, QStringList());
    ASSERT_FALSE(solutions.isEmpty());
    for (const int task : tests.tasks.keys()) {
        EXPECT_TRUE(lesson.withContent.contains(task))
            << "tests of task " << task << ", which has no content";
    }
    for (const int task : solutions.keys()) {
        ASSERT_TRUE(tests.tasks.contains(task))
            << "task " << task << " has a solution and no tests";
        EXPECT_NE(tests.tasks[task].answer, results::TaskTests::Answer::Text)
            << "task " << task << " has a program for a solution, but its tests run nothing";
    }

    const results::Sandbox sandbox = results::Sandbox::detect();
    if (!sandbox.usable()) {
        GTEST_SKIP() << "no sandbox can be made here: " << sandbox.problem().toStdString();
    }
    const results::CheckSetup setup = results::setupWith(sandbox);
    results::ClassAnswers authors;
    authors.students.append({"автор", "content", {true, solutions, {}, {}}});
    const results::ClassReport report = results::checkClass(authors, tests.tasks, &setup, 2, {});
    for (auto it = report.rows[0].verdicts.cbegin(); it != report.rows[0].verdicts.cend(); ++it) {
        const results::Verdict& v = it.value();
        EXPECT_EQ(v.state, results::Verdict::State::Checked)
            << "task " << it.key() << ": " << v.compilerSays.toStdString();
        EXPECT_EQ(v.passed, v.total)
            << "task " << it.key() << ": " << v.failure.reason.toStdString() << "\non input:\n"
            << v.failure.input.toStdString() << "\nprinted:\n"
            << v.failure.printed.toStdString();
    }
}

}  // namespace
