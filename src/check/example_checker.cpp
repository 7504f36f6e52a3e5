// SPDX-License-Identifier: GPL-3.0-or-later
#include "example_checker.h"

#include "checker.h"
#include "example_report.h"
#include "sandbox.h"

#include <QTemporaryDir>

namespace check {

// The checker thread's state: made there, used only there.
struct ExampleChecker::Work {
    // Found by Sandbox::detect() in prepare(), then tied to m_stop through stopWhen, so setting
    // that flag in the destructor ends whatever the sandbox is running.
    Sandbox sandbox;
    CheckSetup setup;
    // Private to this user, outside the lesson's folder.
    QTemporaryDir folder{Sandbox::scratchParent() + QStringLiteral("/dulem-XXXXXX")};
};

namespace {

// Empty when checking can run; a sandbox problem is told before a missing compiler, and either
// reason is wrapped in one sentence meant for the student.
QString unusableBecause(const Sandbox& sandbox, const CheckSetup& setup) {
    QString why;
    if (!sandbox.usable()) {
        why = sandbox.problem();
    } else if (setup.compiler.isEmpty()) {
        why = QStringLiteral("няма компилатор g++ (пакет g++)");
    }
    return why.isEmpty() ? why
                         : QStringLiteral("„Провери“ не работи на този компютър: %1.").arg(why);
}

}  // namespace

// The worker object lives on m_thread, so functors queued to it run there, while m_home stays on
// the creating thread and receives results; the thread idles until prepare() queues work.
ExampleChecker::ExampleChecker(QString taskTests)
    : m_taskTests(std::move(taskTests)), m_worker(std::make_unique<QObject>()) {
    m_worker->moveToThread(&m_thread);
    m_thread.setObjectName(QStringLiteral("example checker"));
    m_thread.start();
}

// A running compile or program ends at the stop, so the lesson does not
// wait for it to close.
ExampleChecker::~ExampleChecker() {
    // Set before quit, since quit only ends the event loop after the job in progress, and wait
    // blocks until that job has returned.
    m_stop = true;
    m_thread.quit();
    m_thread.wait();
}

void ExampleChecker::inBackground(std::function<void()> job) {
    QMetaObject::invokeMethod(m_worker.get(), std::move(job), Qt::QueuedConnection);
}

// Results run on the creating thread, so m_prepared, m_tests and m_busy are only ever touched
// there and need no lock.
void ExampleChecker::whenDone(std::function<void()> result) {
    QMetaObject::invokeMethod(&m_home, std::move(result), Qt::QueuedConnection);
}

// Work is built inside the job, so its sandbox and temporary folder belong to the checker thread
// alone.
void ExampleChecker::prepare(std::function<void()> ready) {
    inBackground([this, ready = std::move(ready)] {
        m_work = std::make_unique<Work>();
        m_work->sandbox = Sandbox::detect();
        m_work->sandbox.stopWhen(&m_stop);
        m_work->setup = setupWith(m_work->sandbox);
        QString unusable = unusableBecause(m_work->sandbox, m_work->setup);
        // The folder is tested only when sandbox and compiler are fine, so their reason wins over
        // the folder's.
        if (unusable.isEmpty() && !m_work->folder.isValid()) {
            unusable = QStringLiteral("„Провери“ не може да създаде временна папка.");
        }
        const TaskTestsLoad load = loadTaskTests(m_taskTests);
        // Only copied values cross threads; ready runs with m_prepared already true, so whyNot
        // stops saying the check is being prepared.
        whenDone([this, unusable, tests = load.tasks, ready] {
            m_prepared = true;
            m_unusable = unusable;
            m_tests = tests;
            ready();
        });
        // Precompiling comes after ready is queued but within the same job, so a check() posted
        // meanwhile waits behind it on the checker thread.
        if (unusable.isEmpty()) {
            prepareHeader(m_work->setup, m_work->folder.path());
        }
    });
}

// Reasons are tried in order: preparation, an unusable computer, the task's tests, then busy; so a
// task without an example is told so even while a check runs.
QString ExampleChecker::whyNot(int task) const {
    if (!m_prepared) {
        return QStringLiteral("Проверката се подготвя…");
    }
    if (!m_unusable.isEmpty()) {
        return m_unusable;
    }
    const auto tests = m_tests.constFind(task);
    if (tests == m_tests.cend() || tests->example() == nullptr) {
        return tests != m_tests.cend() && tests->answer == TaskTests::Answer::Text
                   ? QStringLiteral("Отговорът на тази задача е текст: той не се проверява.")
                   : QStringLiteral("Тази задача няма пример за проверка.");
    }
    if (m_busy) {
        return QStringLiteral("Проверката още тече…");
    }
    return {};
}

void ExampleChecker::check(int task, const QString& answer,
                           std::function<void(const QString&)> done) {
    if (!whyNot(task).isEmpty()) {
        return;
    }
    // Cleared only in the queued result, so whyNot refuses further checks for the whole round
    // trip.
    m_busy = true;
    TaskTests example = m_tests.value(task);
    // The copy keeps the example as its only case, so checkAnswer runs it alone and the report
    // reads cases.first().
    const TestCase shown = *example.example();
    example.cases = {shown};
    inBackground([this, example, answer, done = std::move(done)] {
        const Verdict verdict = checkAnswer(answer, example, m_work->setup, m_work->folder.path());
        const QString report = exampleReport(verdict, example.cases.first(), example.recursion);
        whenDone([this, report, done] {
            m_busy = false;
            done(report);
        });
    });
}

}  // namespace check
