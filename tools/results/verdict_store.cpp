// SPDX-License-Identifier: GPL-3.0-or-later
#include "verdict_store.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace results {

namespace {

// The word at index i stands for the enumerator whose integer value is i. Reordering either list
// changes what existing store files mean.
const char* const kStates[] = {"text", "not-checked", "compile-error", "checked"};
const char* const kRecursions[] = {"not-asked", "recurses", "none", "unknown"};

template <typename Enum, std::size_t N>
QString nameOf(Enum value, const char* const (&names)[N]) {
    return QString::fromLatin1(names[static_cast<std::size_t>(value)]);
}

// Unknown words give nothing: a store edited by hand is not trusted.
template <typename Enum, std::size_t N>
bool valueOf(const QString& name, const char* const (&names)[N], Enum& value) {
    // Linear search. On no match, value is left untouched and false makes the caller skip the
    // entry.
    for (std::size_t i = 0; i < N; ++i) {
        if (name == QLatin1String(names[i])) {
            value = static_cast<Enum>(i);
            return true;
        }
    }
    return false;
}

QJsonObject failureJson(const check::Failure& f) {
    return {{QStringLiteral("input"), f.input},
            {QStringLiteral("expected"), f.expected},
            {QStringLiteral("printed"), f.printed},
            {QStringLiteral("reason"), f.reason}};
}

// Missing fields become empty strings.
check::Failure failureOf(const QJsonObject& o) {
    return {o.value(QStringLiteral("input")).toString(),
            o.value(QStringLiteral("expected")).toString(),
            o.value(QStringLiteral("printed")).toString(),
            o.value(QStringLiteral("reason")).toString()};
}

}  // namespace

// Hashes with SHA-256 the task number, the recursion flag, the sentence numbers, each case's
// stdin, expected lines and depth, and then the answer text. Control characters 0x1c–0x1f separate
// the fields, so expected ["ab"] and ["a","b"] hash differently. Any change to the tests or the
// answer gives a new key, and the old verdict is not found.
QByteArray verdictKey(const check::TaskTests& tests, const QString& answer) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(tests.task));
    hash.addData(
        QStringLiteral("\x1f%1\x1e%2")
            .arg(QString::number(tests.recursion ? 1 : 0), tests.sentenceNumbers.join(u'\x1d'))
            .toUtf8());
    for (const check::TestCase& test : tests.cases) {
        hash.addData(
            QStringLiteral("\x1f%1\x1e%2\x1e%3")
                .arg(test.stdinText, test.expected.join(u'\x1d'), QString::number(test.deepest))
                .toUtf8());
    }
    // Marks where the cases end, so answer text cannot run together with the last case's fields.
    hash.addData(QByteArrayView("\x1c"));
    hash.addData(answer.toUtf8());
    // Hex gives 64 ASCII characters, which survive the fromLatin1/toLatin1 round trip through the
    // store file.
    return hash.result().toHex();
}

QByteArray storeJson(const VerdictStore& store) {
    QJsonArray verdicts;
    // QHash order is unspecified, so the array order can differ between runs of the same store.
    for (auto it = store.cbegin(); it != store.cend(); ++it) {
        const check::Verdict& v = it.value();
        // The main failure's fields sit flat in the entry, while the review case is a nested
        // object.
        QJsonObject o = failureJson(v.failure);
        o.insert(QStringLiteral("key"), QString::fromLatin1(it.key()));
        o.insert(QStringLiteral("state"), nameOf(v.state, kStates));
        o.insert(QStringLiteral("recursion"), nameOf(v.recursion, kRecursions));
        o.insert(QStringLiteral("passed"), v.passed);
        o.insert(QStringLiteral("review"), v.review);
        o.insert(QStringLiteral("total"), v.total);
        o.insert(QStringLiteral("compiler"), v.compilerSays);
        o.insert(QStringLiteral("review-case"), failureJson(v.reviewCase));
        verdicts.append(o);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("verdicts"), verdicts}}).toJson();
}

VerdictStore parseStore(const QByteArray& json) {
    VerdictStore store;
    // Text that is not JSON, or has no "verdicts" array, gives an empty store.
    const QJsonArray verdicts =
        QJsonDocument::fromJson(json).object().value(QStringLiteral("verdicts")).toArray();
    for (const QJsonValue& value : verdicts) {
        const QJsonObject o = value.toObject();
        check::Verdict v;
        if (!valueOf(o.value(QStringLiteral("state")).toString(), kStates, v.state) ||
            !valueOf(o.value(QStringLiteral("recursion")).toString(), kRecursions, v.recursion)) {
            // Only the entry with an unreadable state or recursion is dropped; the rest of the
            // file is still read.
            continue;
        }
        // Missing numbers read as 0.
        v.passed = o.value(QStringLiteral("passed")).toInt();
        v.review = o.value(QStringLiteral("review")).toInt();
        v.reviewCase = failureOf(o.value(QStringLiteral("review-case")).toObject());
        v.total = o.value(QStringLiteral("total")).toInt();
        v.compilerSays = o.value(QStringLiteral("compiler")).toString();
        v.failure = failureOf(o);
        // If a key appears twice, the later entry replaces the earlier one.
        store.insert(o.value(QStringLiteral("key")).toString().toLatin1(), v);
    }
    return store;
}

}  // namespace results
