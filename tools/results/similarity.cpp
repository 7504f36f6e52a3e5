// SPDX-License-Identifier: GPL-3.0-or-later
#include "similarity.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace results {

namespace {

constexpr int kRun = 8;            // tokens in a row that make a shared run
constexpr int kLeastOwnRuns = 30;  // less code of one's own is not compared
constexpr int kSimilarPercent = 80;

QStringList tokensOf(const QString& code) {
    static const QRegularExpression comments(QStringLiteral("//[^\\n]*|/\\*.*?\\*/"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression token(QStringLiteral("[A-Za-z_]\\w*|\\d+|\\S"));
    QString bare = code;
    bare.remove(comments);
    QStringList tokens;
    for (auto it = token.globalMatch(bare); it.hasNext();) {
        tokens << it.next().captured();
    }
    return tokens;
}

QSet<QString> runsOf(const QString& code) {
    const QStringList tokens = tokensOf(code);
    QSet<QString> runs;
    for (qsizetype i = 0; i + kRun <= tokens.size(); ++i) {
        runs.insert(tokens.mid(i, kRun).join(QLatin1Char(' ')));
    }
    return runs;
}

struct Candidate {
    int row;
    QSet<QString> runs;
};

QList<Candidate> candidatesFor(const ClassReport& report, int task) {
    const QSet<QString> common =
        runsOf(report.authorsAnswers.value(task)) + runsOf(report.hints.value(task));
    QList<Candidate> candidates;
    for (qsizetype r = 0; r < report.rows.size(); ++r) {
        const ClassReport::Row& row = report.rows[r];
        if (!row.verdicts.contains(task) ||
            row.verdicts[task].state == check::Verdict::State::Text) {
            continue;
        }
        QSet<QString> own = runsOf(row.file.sheet.answers.value(task));
        own.subtract(common);
        if (own.size() >= kLeastOwnRuns) {
            candidates.append({static_cast<int>(r), own});
        }
    }
    return candidates;
}

}  // namespace

QList<SimilarPair> similarAnswers(const ClassReport& report) {
    QList<SimilarPair> pairs;
    for (const int task : report.tasks) {
        const QList<Candidate> candidates = candidatesFor(report, task);
        for (qsizetype a = 0; a < candidates.size(); ++a) {
            for (qsizetype b = a + 1; b < candidates.size(); ++b) {
                const QSet<QString>& x = candidates[a].runs;
                const QSet<QString>& y = candidates[b].runs;
                const qsizetype shared = QSet<QString>(x).intersect(y).size();
                const int percent = static_cast<int>(100 * shared / std::min(x.size(), y.size()));
                if (percent >= kSimilarPercent) {
                    pairs.append({task, candidates[a].row, candidates[b].row, percent});
                }
            }
        }
    }
    return pairs;
}

}  // namespace results
