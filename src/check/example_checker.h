// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "task_tests.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace check {

// Checks one answer at a time on its task's example, for the lesson. The
// sandbox, the compiler and the program run on a thread of the checker's
// own, so the lesson's thread never waits for them; what they give comes
// back on the thread that created the checker.
class ExampleChecker {
  public:
    // The tasks' tests are read from a folder (a Qt resource path works too).
    explicit ExampleChecker(QString taskTests = QStringLiteral(":/task_tests"));
    ~ExampleChecker();
    ExampleChecker(const ExampleChecker&) = delete;
    ExampleChecker& operator=(const ExampleChecker&) = delete;

    // Reads the tasks' tests and finds the sandbox and the compiler in the
    // background, then tells ready; the common header is precompiled after.
    void prepare(std::function<void()> ready);

    // Empty when an answer of task n can be checked now; otherwise why not,
    // in one Bulgarian line.
    QString whyNot(int task) const;
    bool isBusy() const { return m_busy; }

    // Checks the answer of task n on its example; done gets the student's
    // report. Does nothing while another check runs or whyNot(n) says no.
    void check(int task, const QString& answer, std::function<void(const QString&)> done);

  private:
    struct Work;

    // Runs job on the checker's thread and then, on this one, its result.
    void inBackground(std::function<void()> job);
    void whenDone(std::function<void()> result);

    QString m_taskTests;
    std::atomic_bool m_stop{false};
    QObject m_home;  // this thread's end of the queue
    QThread m_thread;
    std::unique_ptr<QObject> m_worker;  // the checker thread's end
    std::unique_ptr<Work> m_work;       // touched on the checker's thread only

    // Known on this thread once prepare() has told ready.
    bool m_prepared = false;
    QString m_unusable;
    QMap<int, TaskTests> m_tests;
    bool m_busy = false;
};

}  // namespace check
