// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_report.h"

#include <QByteArray>
#include <QString>

namespace results {

// One self-contained page: the table of students and tasks, each cell
// opening the answer and its first failed test (<details>, no script).
QString reportHtml(const ClassReport& report);

// The same table in numbers for a spreadsheet (per task: tests passed, tests
// in all, compiles 1/0, recursion 1/0; then the tasks solved): UTF-8 with a
// byte-order mark, fields separated by ";" as spreadsheets set to Bulgarian
// expect, one header row to sort by.
QByteArray reportCsv(const ClassReport& report);

// The pairs of answers that share most of their code (similarity.h), a row
// a pair, in the same form.
QByteArray similarCsv(const ClassReport& report);

}  // namespace results
