// SPDX-License-Identifier: GPL-3.0-or-later
// The tests of the tasks against the lesson: every author's solution passes
// the tests of its task, checked the way the results tool checks a student's
// answer (compiled and run in the sandbox), recursion included; and every
// word an expected line holds is a word of the task's condition, so no
// student is failed for a label the condition never asked for.

#include "authors_answers.h"
#include "class_report.h"
#include "content_loader.h"
#include "numbers.h"
#include "tables.h"

#include <gtest/gtest.h>

#include <memory>

#include "qt_print.h"

namespace {

std::unique_ptr<model::Tables> shippedTables() {
    auto tables = std::make_unique<model::Tables>();
    model::ContentLoader().load(*tables);
    return tables;
}

// The condition of task n as the lesson shows it.
QString conditionOf(const model::Tables& tables, int n) {
    const auto& store = tables.ofDulem_Zad;
    const QStringList lines = store.Uslowie_L(n).entries();
    const auto first = static_cast<qsizetype>(model::leadingNumber(store.Redowe_L(1).entry(n)));
    const auto last = static_cast<qsizetype>(model::leadingNumber(store.Redowe_L(2).entry(n)));
    return lines.mid(first, last - first).join('\n');
}

TEST(TaskTests, EveryExpectedWordIsAWordOfTheCondition) {
    const auto tables = shippedTables();
    const check::TaskTestsLoad tests = check::loadTaskTests(":/task_tests");
    ASSERT_EQ(tests.problems, QStringList());
    for (const check::TaskTests& task : tests.tasks) {
        const QStringList condition = check::wordsOf(conditionOf(*tables, task.task));
        for (const QString& word : task.words) {
            EXPECT_TRUE(condition.contains(word))
                << "task " << task.task << " expects „" << word.toStdString()
                << "“, which its condition does not name";
        }
    }
}

TEST(AuthorsSolutions, EachHasTestsAndPassesThem) {
    const auto tables = shippedTables();
    const QMap<int, QString> solutions = results::authorsAnswers(*tables);
    const check::TaskTestsLoad tests = check::loadTaskTests(":/task_tests");
    ASSERT_EQ(tests.problems, QStringList());
    ASSERT_FALSE(solutions.isEmpty());
    for (const int task : tests.tasks.keys()) {
        EXPECT_FALSE(tables->ofDulem_Zad.Uslowie_L(task).entries().isEmpty())
            << "tests of task " << task << ", which has no content";
    }
    for (const int task : solutions.keys()) {
        EXPECT_TRUE(tests.tasks.contains(task))
            << "task " << task << " has a solution and no tests";
    }

    const check::Sandbox sandbox = check::Sandbox::detect();
    ASSERT_TRUE(sandbox.usable()) << "no sandbox can be made here: "
                                  << sandbox.problem().toStdString();
    const check::CheckSetup setup = check::setupWith(sandbox);
    results::ClassAnswers authors;
    authors.students.append({"автор", "content", {true, solutions, {}, {}}});
    const results::ClassReport report = results::checkClass(authors, tests.tasks, &setup, 2, {});
    for (auto it = report.rows[0].verdicts.cbegin(); it != report.rows[0].verdicts.cend(); ++it) {
        const check::Verdict& v = it.value();
        if (tests.tasks[it.key()].answer == check::TaskTests::Answer::Text) {
            EXPECT_EQ(v.state, check::Verdict::State::Text) << "task " << it.key();
            continue;
        }
        EXPECT_EQ(v.state, check::Verdict::State::Checked)
            << "task " << it.key() << ": " << v.compilerSays.toStdString();
        EXPECT_TRUE(results::isSolved(v))
            << "task " << it.key() << ": " << v.failure.reason.toStdString() << "\non input:\n"
            << v.failure.input.left(200).toStdString() << "\nprinted:\n"
            << v.failure.printed.toStdString();
    }
}

}  // namespace
