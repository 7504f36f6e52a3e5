// SPDX-License-Identifier: GPL-3.0-or-later
#include "authors_answers.h"

#include "numbers.h"

namespace results {

QMap<int, QString> authorsAnswers(const model::Tables& tables) {
    const auto& store = tables.ofDulem_Zad;
    QMap<int, QString> answers;
    // Entry 0 of Uslowie_L holds no task, and its count bounds the task numbers, so tasks run from
    // 1 to count - 1.
    for (int n = 1; n < store.Uslowie_L(0).count(); ++n) {
        const QStringList lines = store.Uslowie_L(n).entries();
        const auto first = static_cast<qsizetype>(model::leadingNumber(store.Redowe_L(2).entry(n)));
        if (first > 0 && first < lines.size()) {
            answers.insert(n, lines.mid(first).join(QLatin1Char('\n')));
        }
    }
    return answers;
}

QMap<int, QString> taskHints(const model::Tables& tables) {
    const auto& store = tables.ofDulem_Zad;
    QMap<int, QString> hints;
    for (int n = 1; n < store.Uslowie_L(0).count(); ++n) {
        if (store.Uslowie_L.has(n) && store.Uslowie_L(n).count() > 0) {
            hints.insert(n, store.Uslowie_L(n).entry(0));
        }
    }
    return hints;
}

}  // namespace results
