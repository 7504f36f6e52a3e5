// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_report.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <thread>
#include <vector>

namespace results {

namespace {

// One distinct answer to run: a row index into report.rows and a task number.
struct Job {
    int row;
    int task;
};

// Tested tasks always get a column. Other tasks get one only when some student's answer to them is
// not blank.
QList<int> columnsOf(const ClassAnswers& answers, const QMap<int, check::TaskTests>& tests) {
    QList<int> tasks = tests.keys();
    for (const StudentFile& s : answers.students) {
        for (auto it = s.sheet.answers.cbegin(); it != s.sheet.answers.cend(); ++it) {
            const int task = it.key();
            if (!isBlank(it.value()) && !tasks.contains(task)) {
                tasks.append(task);
            }
        }
    }
    std::sort(tasks.begin(), tasks.end());
    return tasks;
}

// The checks' scratch folder is named after the process: one whose process
// is gone (killed before it could clean up) is removed by the next run.
const QString kScratchPrefix = QStringLiteral("dulem-check-");

// A folder is removed only when its name carries a pid, it belongs to this effective user, and
// kill(pid, 0) fails with ESRCH. A folder whose process still exists, or where kill fails for
// another reason, is kept.
void removeStaleScratch() {
    static const QRegularExpression name(QStringLiteral("^dulem-check-(\\d+)-"));
    const QDir temp(check::Sandbox::scratchParent());
    for (const QFileInfo& entry :
         temp.entryInfoList({kScratchPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoSymLinks)) {
        const QRegularExpressionMatch match = name.match(entry.fileName());
        // toInt gives 0 when there is no match, and the pid > 0 test rejects that.
        const pid_t pid = match.captured(1).toInt();
        if (match.hasMatch() && entry.ownerId() == geteuid() && pid > 0 && ::kill(pid, 0) != 0 &&
            errno == ESRCH) {
            QDir(entry.filePath()).removeRecursively();
        }
    }
}

// Workers take the distinct answers one by one, each in a folder of its own;
// a copy of an answer already taken (students copy, and short answers
// coincide) gets its verdict without being compiled again.
void runJobs(ClassReport& report, const QList<Job>& jobs, check::CheckSetup setup, int workers,
             const Progress& progress) {
    std::vector<QString> sources;
    std::vector<const check::TaskTests*> tests;
    // sameAs[i] is the index into sources of the first job with the same task and identical text.
    std::vector<size_t> sameAs(static_cast<size_t>(jobs.size()));
    QHash<std::pair<int, QString>, size_t> first;
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        const Job& job = jobs[i];
        const QString source = report.rows.at(job.row).file.sheet.answers.value(job.task);
        // A pair not seen before takes the default sources.size(), which is the next free index.
        const size_t at = first.value({job.task, source}, sources.size());
        sameAs[static_cast<size_t>(i)] = at;
        if (at == sources.size()) {
            first.insert({job.task, source}, at);
            sources.push_back(source);
            tests.push_back(&*report.tests.constFind(job.task));
        }
    }
    std::vector<check::Verdict> verdicts(sources.size());
    removeStaleScratch();
    // The XXXXXX is filled in by QTemporaryDir, and the pid in the name lets a later run tell
    // whether this process is still alive. The folder is removed when runJobs returns.
    QTemporaryDir root(
        QDir(check::Sandbox::scratchParent())
            .filePath(kScratchPrefix + QString::number(::getpid()) + QStringLiteral("-XXXXXX")));
    if (!sources.empty()) {
        // Here the header is prepared in root itself.
        check::prepareHeader(setup, root.path());
    }
    std::atomic<size_t> next{0};
    std::mutex progressLock;
    int finished = 0;
    auto work = [&](int worker) {
        // An interrupted run takes no further answer; the scratch folder goes.
        for (size_t i = next++; i < verdicts.size() && !setup.sandbox->stopped(); i = next++) {
            verdicts[i] = check::checkAnswer(
                sources[i], *tests[i], setup,
                check::freshFolder(root.path(), QStringLiteral("worker-%1").arg(worker), false));
            const std::lock_guard lock(progressLock);
            if (progress) {
                progress(++finished, static_cast<int>(verdicts.size()));
            }
        }
    };
    std::vector<std::thread> threads;
    for (int w = 0; w < std::max(1, workers); ++w) {
        threads.emplace_back(work, w);
    }
    for (auto& t : threads) {
        t.join();
    }
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        // Every job, including copies, receives the verdict of the first job with the same text.
        report.rows[jobs[i].row].verdicts[jobs[i].task] = verdicts[sameAs[static_cast<size_t>(i)]];
    }
}

}  // namespace

// Blank answers get no verdict, so their cells read as having no answer. A stored earlier verdict
// is reused by key, except for the student named earlier.again, whose answers are always run
// again.
ClassReport checkClass(const ClassAnswers& answers, const QMap<int, check::TaskTests>& tests,
                       const check::CheckSetup* setup, int jobs, const Progress& progress,
                       const EarlierVerdicts& earlier) {
    ClassReport report;
    report.tests = tests;
    report.tasks = columnsOf(answers, tests);
    report.problems = answers.problems;
    QList<Job> toRun;
    for (const StudentFile& s : answers.students) {
        ClassReport::Row row{s, {}, {}};
        for (auto it = s.sheet.answers.cbegin(); it != s.sheet.answers.cend(); ++it) {
            if (isBlank(it.value())) {
                continue;
            }
            // Marks answers to review tasks that lack enough Cyrillic words, which cellKind later
            // turns into Review.
            if (tests.value(it.key()).review && !holdsProse(it.value())) {
                row.withoutProse.insert(it.key());
            }
            check::Verdict verdict;
            if (tests.contains(it.key()) &&
                tests[it.key()].answer != check::TaskTests::Answer::Text &&
                check::looksLikeProgram(it.value())) {
                const auto known =
                    s.name == earlier.again
                        ? earlier.store.cend()
                        : earlier.store.constFind(verdictKey(tests[it.key()], it.value()));
                if (known != earlier.store.cend()) {
                    verdict = *known;
                } else {
                    verdict.state = check::Verdict::State::NotChecked;
                    verdict.total = static_cast<int>(tests[it.key()].cases.size());
                    toRun.append({static_cast<int>(report.rows.size()), it.key()});
                }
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

// Only Checked and CompileError verdicts are stored, so an answer left NotChecked is run again
// next time. The key is built from the task's tests and the answer text.
VerdictStore verdictsOf(const ClassReport& report) {
    VerdictStore store;
    for (const ClassReport::Row& row : report.rows) {
        for (auto it = row.verdicts.cbegin(); it != row.verdicts.cend(); ++it) {
            const check::Verdict& v = it.value();
            if (v.state == check::Verdict::State::Checked ||
                v.state == check::Verdict::State::CompileError) {
                store.insert(verdictKey(report.tests[it.key()], row.file.sheet.answers[it.key()]),
                             v);
            }
        }
    }
    return store;
}

// The order of the tests matters. A Checked verdict with no recursion is NoRecursion even when
// every case passed. With passed 3 of 5, review 2 gives Review, review 0 gives SomePassed, and
// passed 0 with review 0 gives NonePassed.
CellKind cellKind(const ClassReport::Row& row, int task) {
    if (!row.verdicts.contains(task)) {
        return CellKind::NoAnswer;
    }
    const check::Verdict& v = row.verdicts[task];
    switch (v.state) {
        case check::Verdict::State::Text:
            return CellKind::Text;
        case check::Verdict::State::NotChecked:
            return CellKind::NotChecked;
        case check::Verdict::State::CompileError:
            return CellKind::CompileError;
        case check::Verdict::State::Checked:
            break;
    }
    if (v.recursion == check::Verdict::Recursion::None) {
        return CellKind::NoRecursion;
    }
    if (v.passed == v.total) {
        return row.withoutProse.contains(task) ? CellKind::Review : CellKind::AllPassed;
    }
    return v.passed + v.review == v.total ? CellKind::Review
           : v.passed > 0 || v.review > 0 ? CellKind::SomePassed
                                          : CellKind::NonePassed;
}

QString cellText(const ClassReport::Row& row, int task, const ClassReport& report) {
    // value() yields a default verdict for a missing task; it is only read in the cases that use
    // counts.
    const check::Verdict& v = row.verdicts.value(task);
    const QString tests = QStringLiteral("%1 от %2").arg(v.passed).arg(v.total);
    switch (cellKind(row, task)) {
        case CellKind::NoAnswer:
            return QStringLiteral("няма");
        case CellKind::Text:
            // A program was asked for and this is none; else a text to read.
            return report.tests.contains(task) &&
                           report.tests.value(task).answer != check::TaskTests::Answer::Text
                       ? QStringLiteral("текст")
                       : QStringLiteral("текст за преглед");
        case CellKind::NotChecked:
            // Why, when it was the checker that could not go on.
            return v.failure.reason.isEmpty()
                       ? QStringLiteral("не е проверена")
                       : QStringLiteral("не е проверена: %1").arg(v.failure.reason);
        case CellKind::CompileError:
            return QStringLiteral("не се компилира");
        case CellKind::NoRecursion:
            return tests + QStringLiteral(", без рекурсия");
        case CellKind::Review:
            // Tells a fully passed answer that lacks prose apart from one with some cases left to
            // review.
            return v.passed == v.total
                       ? tests + QStringLiteral(", за преглед: без отговорите на въпросите")
                       : tests + QStringLiteral(", %1 за преглед").arg(v.review);
        case CellKind::SomePassed:
            return v.review > 0 ? tests + QStringLiteral(", %1 за преглед").arg(v.review) : tests;
        case CellKind::AllPassed:
        case CellKind::NonePassed:
            break;
    }
    return tests;
}

// Does not look at withoutProse, so an answer that passed every case but lacks prose counts here,
// yet not in solvedCount.
bool isSolved(const check::Verdict& v) {
    return v.state == check::Verdict::State::Checked && v.passed == v.total &&
           v.recursion != check::Verdict::Recursion::None;
}

// Counts only AllPassed cells, which excludes NoRecursion cells and answers without prose.
int solvedCount(const ClassReport::Row& row) {
    const QList<int> tasks = row.verdicts.keys();
    return static_cast<int>(std::count_if(tasks.cbegin(), tasks.cend(), [&](int task) {
        return cellKind(row, task) == CellKind::AllPassed;
    }));
}

bool holdsProse(const QString& answer) {
    // String literals, with escapes and without line breaks, are removed first, so text the
    // program prints does not count. A word is two or more characters in U+0400..U+04FF. Counting
    // stops at six, so an answer with five such words gives false.
    static const QRegularExpression literal(QStringLiteral("\"(?:[^\"\\\\\\n]|\\\\.)*\""));
    static const QRegularExpression word(QStringLiteral("[\\x{0400}-\\x{04FF}]{2,}"));
    constexpr int kLeastWords = 6;
    QString outsideLiterals = answer;
    outsideLiterals.remove(literal);
    int words = 0;
    for (auto it = word.globalMatch(outsideLiterals); it.hasNext() && words < kLeastWords;
         it.next()) {
        ++words;
    }
    return words >= kLeastWords;
}

bool isBlank(const QString& answer) {
    return answer.trimmed().isEmpty();
}

QString cellSymbol(const ClassReport::Row& row, int task) {
    const check::Verdict& v = row.verdicts.value(task);
    const QString tests = QStringLiteral(" %1/%2").arg(v.passed).arg(v.total);
    switch (cellKind(row, task)) {
        case CellKind::NoAnswer:
            return QStringLiteral("—");
        case CellKind::Text:
            return QStringLiteral("✎");
        case CellKind::NotChecked:
            return QStringLiteral("?");
        case CellKind::CompileError:
            return QStringLiteral("⚠");
        case CellKind::NoRecursion:
            return QStringLiteral("↺") + tests;
        case CellKind::Review:
            return QStringLiteral("◎ преглед");
        case CellKind::AllPassed:
            return QStringLiteral("✓") + tests;
        case CellKind::SomePassed:
            return QStringLiteral("◐") + tests;
        case CellKind::NonePassed:
            break;
    }
    return QStringLiteral("✗") + tests;
}

// Earlier copies are skipped, so a computer counts once. NotChecked cells are counted apart and
// are not counted as answered. review counts Review cells plus text answers to text tasks.
TaskTotals taskTotals(const ClassReport& report, int task) {
    TaskTotals totals;
    for (const ClassReport::Row& row : report.rows) {
        if (row.file.earlierCopy || !row.verdicts.contains(task)) {
            continue;
        }
        const CellKind kind = cellKind(row, task);
        if (kind == CellKind::NotChecked) {
            ++totals.unchecked;
            continue;
        }
        ++totals.answered;
        totals.solved += kind == CellKind::AllPassed ? 1 : 0;
        totals.review += kind == CellKind::Review ||
                                 (kind == CellKind::Text &&
                                  report.tests.value(task).answer == check::TaskTests::Answer::Text)
                             ? 1
                             : 0;
    }
    return totals;
}

// Counts NotChecked verdicts that carry a reason, meaning the checker started but could not
// finish. Verdicts that were never run carry no reason.
int checkerFailures(const ClassReport& report) {
    int failures = 0;
    for (const ClassReport::Row& row : report.rows) {
        failures += static_cast<int>(
            std::count_if(row.verdicts.cbegin(), row.verdicts.cend(), [](const check::Verdict& v) {
                return v.state == check::Verdict::State::NotChecked && !v.failure.reason.isEmpty();
            }));
    }
    return failures;
}

}  // namespace results
