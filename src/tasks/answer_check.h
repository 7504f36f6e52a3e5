// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

namespace tasks {

// What the tasks screen asks of whoever checks a student's program during
// the lesson; the screen knows nothing of compilers or sandboxes.
class AnswerCheck {
  public:
    virtual ~AnswerCheck() = default;

    // Empty when an answer of task n can be checked now; otherwise why not,
    // in one Bulgarian line.
    virtual QString whyNot(int task) const = 0;
    // Checks the answer of task n in the background; done gets, later and on
    // this thread, what the student is told.
    virtual void check(int task, const QString& answer,
                       std::function<void(const QString&)> done) = 0;

    // Called by the checker when whyNot may say something else.
    std::function<void()> onReadinessChanged;
};

}  // namespace tasks
