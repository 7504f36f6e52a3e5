// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_check.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace results {

namespace {

// One answer to run: a row index into report.rows and a task number.
struct Job {
    int row;
    int task;
};

// Tested tasks come first, then every task any student answered; sorting follows. For example,
// tests {1, 3} and answers {2, 3} give 1, 2, 3.
QList<int> columnsOf(const ClassAnswers& answers, const QMap<int, TaskTests>& tests) {
    QList<int> tasks = tests.keys();
    for (const StudentFile& s : answers.students) {
        for (const int task : s.sheet.answers.keys()) {
            if (!tasks.contains(task)) {
                tasks.append(task);
            }
        }
    }
    std::sort(tasks.begin(), tasks.end());
    return tasks;
}

// The scratch folder is the only place a sandboxed program may write; when
// the sandbox drops to another user, that user must be able to write there.
QString freshScratch(const QString& root, const QString& name) {
    // Removing the folder first means nothing from the previous answer is left for the next one.
    const QString path = QDir(root).filePath(name);
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    // Read, write and execute are set for the owner and for others, but not for the group.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                    QFileDevice::WriteOther | QFileDevice::ExeOther);
    return path;
}

// Workers take the answers one by one; each has its own scratch folder.
void runJobs(ClassReport& report, const QList<Job>& jobs, CheckSetup setup, int workers,
             const Progress& progress) {
    // Sources and test pointers are gathered before any thread starts, so workers only read them.
    // constFind relies on every job's task having tests, which checkClass ensures.
    std::vector<QString> sources;
    std::vector<const TaskTests*> tests;
    for (const Job& job : jobs) {
        sources.push_back(report.rows.at(job.row).file.sheet.answers.value(job.task));
        tests.push_back(&*report.tests.constFind(job.task));
    }
    std::vector<Verdict> verdicts(jobs.size());
    // QTemporaryDir removes root and everything under it when runJobs returns.
    QTemporaryDir root;
    if (!jobs.isEmpty()) {
        // The header is prepared once, before the workers start, on this by-value copy of setup.
        // The headerFolder it sets then holds for every worker.
        prepareHeader(setup, freshScratch(root.path(), QStringLiteral("header")));
    }
    std::atomic<size_t> next{0};
    std::mutex progressLock;
    int finished = 0;
    auto work = [&](int worker) {
        // The atomic next++ gives each index to exactly one worker, and a worker stops once its
        // index passes the end.
        for (size_t i = next++; i < verdicts.size(); i = next++) {
            verdicts[i] =
                checkAnswer(sources[i], *tests[i], setup,
                            freshScratch(root.path(), QStringLiteral("worker-%1").arg(worker)));
            // The lock keeps progress calls from overlapping and makes finished count up without
            // gaps.
            const std::lock_guard lock(progressLock);
            if (progress) {
                progress(++finished, static_cast<int>(verdicts.size()));
            }
        }
    };
    std::vector<std::thread> threads;
    // At least one thread runs, even when workers is 0 or negative.
    for (int w = 0; w < std::max(1, workers); ++w) {
        threads.emplace_back(work, w);
    }
    for (auto& t : threads) {
        t.join();
    }
    // Results are written into report.rows only after every thread has joined, so no thread
    // touches the rows.
    for (size_t i = 0; i < verdicts.size(); ++i) {
        report.rows[jobs[static_cast<qsizetype>(i)].row]
            .verdicts[jobs[static_cast<qsizetype>(i)].task] = verdicts[i];
    }
}

}  // namespace

ClassReport checkClass(const ClassAnswers& answers, const QMap<int, TaskTests>& tests,
                       const CheckSetup* setup, int jobs, const Progress& progress) {
    ClassReport report;
    report.tests = tests;
    report.tasks = columnsOf(answers, tests);
    report.problems = answers.problems;
    QList<Job> toRun;
    for (const StudentFile& s : answers.students) {
        ClassReport::Row row{s, {}};
        for (auto it = s.sheet.answers.cbegin(); it != s.sheet.answers.cend(); ++it) {
            Verdict verdict;
            // Only answers to tasks with non-text tests that look like programs are queued. They
            // start as NotChecked with their total, and stay that way when setup is null.
            if (tests.contains(it.key()) && tests[it.key()].answer != TaskTests::Answer::Text &&
                looksLikeProgram(it.value())) {
                verdict.state = Verdict::State::NotChecked;
                verdict.total = static_cast<int>(tests[it.key()].cases.size());
                // The row index is the one this row gets when it is appended below.
                toRun.append({static_cast<int>(report.rows.size()), it.key()});
            }
            row.verdicts.insert(it.key(), verdict);
        }
        report.rows.append(row);
    }
    if (setup != nullptr) {
        runJobs(report, toRun, *setup, jobs, progress);
    }
    return report;
}

QString cellText(const ClassReport::Row& row, int task, const ClassReport& report) {
    if (!row.verdicts.contains(task)) {
        return QStringLiteral("няма");
    }
    const Verdict& v = row.verdicts[task];
    switch (v.state) {
        case Verdict::State::Text:
            return report.tests.contains(task) &&
                           report.tests[task].answer != TaskTests::Answer::Text
                       ? QStringLiteral("текст")
                       : QStringLiteral("отговор");
        case Verdict::State::NotChecked:
            return QStringLiteral("не е проверен");
        case Verdict::State::CompileError:
            return QStringLiteral("не се компилира");
        case Verdict::State::Checked:
            return QStringLiteral("%1 от %2").arg(v.passed).arg(v.total);
    }
    return {};
}

int solvedCount(const ClassReport::Row& row) {
    int solved = 0;
    for (const Verdict& v : row.verdicts) {
        // A Checked verdict with zero cases counts as solved, because 0 == 0.
        solved += v.state == Verdict::State::Checked && v.passed == v.total ? 1 : 0;
    }
    return solved;
}

}  // namespace results
