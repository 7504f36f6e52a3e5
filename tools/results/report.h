// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_check.h"

#include <QByteArray>
#include <QString>

namespace results {

// One self-contained page: the table of students and tasks, each cell
// opening the answer and its first failed test (<details>, no script).
QString reportHtml(const ClassReport& report);

// The same table for a spreadsheet: UTF-8 with a byte-order mark, fields
// separated by ";" as spreadsheets set to Bulgarian expect.
QByteArray reportCsv(const ClassReport& report);

}  // namespace results
