// SPDX-License-Identifier: GPL-3.0-or-later
#include "similarity.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace results {

namespace {

constexpr int kRun = 10;  // tokens in a row that make a fingerprint
// Less code of one's own is not compared: about a dozen lines, more than
// a textbook function with its main (sum of digits, Euclid) holds.
constexpr int kLeastOwnRuns = 60;
constexpr int kSimilarPercent = 80;

// Words whose change changes the program; every other name is the
// student's to choose.
const QSet<QString>& keywords() {
    static const QSet<QString> words{
        "auto",      "bool",     "break",  "case",     "char",   "class",    "const",    "continue",
        "do",        "double",   "else",   "false",    "float",  "for",      "if",       "int",
        "long",      "new",      "delete", "nullptr",  "return", "short",    "signed",   "sizeof",
        "static",    "struct",   "switch", "template", "true",   "typename", "unsigned", "using",
        "namespace", "void",     "while",  "cin",      "cout",   "endl",     "std",      "string",
        "vector",    "function", "printf", "scanf",    "main"};
    return words;
}

// The code as its structure: comments, blanks and preprocessor lines gone,
// every name of the student's own an "I", every literal by its kind.
QStringList structureOf(const QString& code) {
    static const QRegularExpression ignored(
        QStringLiteral("//[^\\n]*|/\\*.*?\\*/|^[ \\t]*#[^\\n]*"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::MultilineOption);
    static const QRegularExpression token(QStringLiteral(
        "\"(?:[^\"\\\\\\n]|\\\\.)*\"|'(?:[^'\\\\\\n]|\\\\.)*'|[A-Za-z_]\\w*|\\d[\\w.]*|"
        "<<|>>|[-+*/%&|<>=!]=|&&|\\|\\||\\+\\+|--|->|::|\\S"));
    QString bare = code;
    bare.remove(ignored);
    QStringList tokens;
    for (auto it = token.globalMatch(bare); it.hasNext();) {
        const QString t = it.next().captured();
        if (t.startsWith(QLatin1Char('"'))) {
            tokens << QStringLiteral("S");
        } else if (t.startsWith(QLatin1Char('\''))) {
            tokens << QStringLiteral("C");
        } else if (t[0].isDigit()) {
            tokens << QStringLiteral("N");
        } else if (t[0].isLetter() || t[0] == QLatin1Char('_')) {
            tokens << (keywords().contains(t) ? t : QStringLiteral("I"));
        } else {
            tokens << t;
        }
    }
    return tokens;
}

// Every run of tokens, hashed: renamed names, other literals, another
// layout or other comments leave them as they were, and functions put in
// another order change only the runs that span two of them.
QSet<size_t> fingerprintsOf(const QString& code) {
    const QStringList tokens = structureOf(code);
    QSet<size_t> runs;
    for (qsizetype i = 0; i + kRun <= tokens.size(); ++i) {
        runs.insert(qHash(tokens.mid(i, kRun).join(QLatin1Char(' '))));
    }
    return runs;
}

struct Candidate {
    int row;
    QSet<size_t> runs;
};

QList<Candidate> candidatesFor(const ClassReport& report, int task) {
    const QSet<size_t> common = fingerprintsOf(report.authorsAnswers.value(task)) +
                                fingerprintsOf(report.hints.value(task));
    QList<Candidate> candidates;
    for (qsizetype r = 0; r < report.rows.size(); ++r) {
        const ClassReport::Row& row = report.rows[r];
        if (row.file.earlierCopy || !row.verdicts.contains(task) ||
            row.verdicts[task].state == check::Verdict::State::Text) {
            continue;
        }
        QSet<size_t> own = fingerprintsOf(row.file.sheet.answers.value(task));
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
                const QSet<size_t>& x = candidates[a].runs;
                const QSet<size_t>& y = candidates[b].runs;
                const qsizetype shared = QSet<size_t>(x).intersect(y).size();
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
