// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "answer_check.h"
#include "example_checker.h"

namespace app {

// „Провери“ of the tasks screen, answered by the checker of the class
// report: the screen sees only what it asks.
class ExampleCheckSeam : public tasks::AnswerCheck {
  public:
    // Finds the sandbox and the compiler in the background.
    void prepare();

    QString whyNot(int task) const override { return m_checker.whyNot(task); }
    void check(int task, const QString& answer, std::function<void(const QString&)> done) override;

  private:
    check::ExampleChecker m_checker;
};

}  // namespace app
