// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables.h"

#include <QMap>
#include <QString>

namespace results {

// The author's solution of each task that has one, as the lesson shows it:
// the lines of the task from its first solution line on.
QMap<int, QString> authorsAnswers(const model::Tables& tables);

// The hint of each task, as the lesson shows it: the task's first line.
QMap<int, QString> taskHints(const model::Tables& tables);

}  // namespace results
