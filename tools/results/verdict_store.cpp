// SPDX-License-Identifier: GPL-3.0-or-later
#include "verdict_store.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace results {

namespace {

const char* const kStates[] = {"text", "not-checked", "compile-error", "checked"};
const char* const kRecursions[] = {"not-asked", "recurses", "none", "unknown"};

template <typename Enum, std::size_t N>
QString nameOf(Enum value, const char* const (&names)[N]) {
    return QString::fromLatin1(names[static_cast<std::size_t>(value)]);
}

// Unknown words give nothing: a store edited by hand is not trusted.
template <typename Enum, std::size_t N>
bool valueOf(const QString& name, const char* const (&names)[N], Enum& value) {
    for (std::size_t i = 0; i < N; ++i) {
        if (name == QLatin1String(names[i])) {
            value = static_cast<Enum>(i);
            return true;
        }
    }
    return false;
}

}  // namespace

QByteArray verdictKey(const check::TaskTests& tests, const QString& answer) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(tests.task));
    for (const check::TestCase& test : tests.cases) {
        hash.addData(QStringLiteral("\x1f%1\x1e%2\x1e%3")
                         .arg(test.stdinText, test.expected.join(u'\x1d'))
                         .arg(test.deepest)
                         .toUtf8());
    }
    hash.addData(QByteArrayView("\x1c"));
    hash.addData(answer.toUtf8());
    return hash.result().toHex();
}

QByteArray storeJson(const VerdictStore& store) {
    QJsonArray verdicts;
    for (auto it = store.cbegin(); it != store.cend(); ++it) {
        const check::Verdict& v = it.value();
        verdicts.append(QJsonObject{
            {QStringLiteral("key"), QString::fromLatin1(it.key())},
            {QStringLiteral("state"), nameOf(v.state, kStates)},
            {QStringLiteral("recursion"), nameOf(v.recursion, kRecursions)},
            {QStringLiteral("passed"), v.passed},
            {QStringLiteral("total"), v.total},
            {QStringLiteral("compiler"), v.compilerSays},
            {QStringLiteral("input"), v.failure.input},
            {QStringLiteral("expected"), v.failure.expected},
            {QStringLiteral("printed"), v.failure.printed},
            {QStringLiteral("reason"), v.failure.reason},
        });
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("verdicts"), verdicts}}).toJson();
}

VerdictStore parseStore(const QByteArray& json) {
    VerdictStore store;
    const QJsonArray verdicts =
        QJsonDocument::fromJson(json).object().value(QStringLiteral("verdicts")).toArray();
    for (const QJsonValue& value : verdicts) {
        const QJsonObject o = value.toObject();
        check::Verdict v;
        if (!valueOf(o.value(QStringLiteral("state")).toString(), kStates, v.state) ||
            !valueOf(o.value(QStringLiteral("recursion")).toString(), kRecursions, v.recursion)) {
            continue;
        }
        v.passed = o.value(QStringLiteral("passed")).toInt();
        v.total = o.value(QStringLiteral("total")).toInt();
        v.compilerSays = o.value(QStringLiteral("compiler")).toString();
        v.failure = {o.value(QStringLiteral("input")).toString(),
                     o.value(QStringLiteral("expected")).toString(),
                     o.value(QStringLiteral("printed")).toString(),
                     o.value(QStringLiteral("reason")).toString()};
        store.insert(o.value(QStringLiteral("key")).toString().toLatin1(), v);
    }
    return store;
}

}  // namespace results
