// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checker.h"
#include "task_tests.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace results {

// The verdicts of a class's report, kept beside it as NAME-проверки.json so
// that a later run can re-check one computer and take the others' verdicts
// as they were. A verdict is found by its task, the task's tests and the
// answer's text: a changed answer or changed tests are checked again.
using VerdictStore = QHash<QByteArray, check::Verdict>;

QByteArray verdictKey(const check::TaskTests& tests, const QString& answer);

QByteArray storeJson(const VerdictStore& store);
// What a stored file holds; nothing of a file that is not one.
VerdictStore parseStore(const QByteArray& json);

}  // namespace results
