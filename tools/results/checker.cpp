// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <csignal>

namespace results {

namespace {

// Used both as the compiler's -fmax-errors limit and as the most lines shortCompilerErrors keeps.
constexpr int kShownErrors = 3;
constexpr int kShownErrorLength = 200;
// Limits the output kept for the failure report; the comparison itself reads up to
// runLimits.fileSize.
constexpr qsizetype kShownOutput = 2000;

// The path a sandboxed command sees for a file in the folder given to Sandbox::run. compile writes
// answer.cpp into scratch and hands the compiler inBox("answer.cpp").
QString inBox(const QString& name) {
    return QString::fromLatin1(Sandbox::kInside) + QLatin1Char('/') + name;
}

bool writeText(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

// Reads at most `most` bytes. A file that cannot be opened gives an empty string, the same as an
// empty file.
QString readText(const QString& path, qsizetype most) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.read(most));
}

// An empty result means the program exited on its own, whatever its exit code. For a signal, the
// errors text separates an abort caused by bad_alloc from any other abort.
QString whyItStopped(const RunResult& run, const QString& errors) {
    switch (run.end) {
        case RunResult::End::TimedOut:
            return QStringLiteral("не завърши навреме (изтече времето по часовник)");
        case RunResult::End::NotStarted:
            return QStringLiteral("не можа да се стартира");
        case RunResult::End::Exited:
            return {};
        case RunResult::End::Signalled:
            break;
    }
    switch (run.code) {
        // SIGKILL is reported as a CPU-time overrun, and runCase also treats it as a stop.
        case SIGKILL:
        case SIGXCPU:
            return QStringLiteral("превиши времето на процесора");
        case SIGXFSZ:
            return QStringLiteral("изведе твърде много (над 1 MiB)");
        case SIGSEGV:
            return QStringLiteral("грешен достъп до паметта (напр. безкрайна рекурсия)");
        case SIGABRT:
            return errors.contains(QStringLiteral("bad_alloc"))
                       ? QStringLiteral("изчерпа разрешената памет")
                       : QStringLiteral("прекъсната (abort)");
        default:
            return QStringLiteral("прекъсната със сигнал %1").arg(run.code);
    }
}

const QStringList kCompilerFlags = {QStringLiteral("-std=c++17"), QStringLiteral("-O0")};
const QString kHeader = QStringLiteral("pre.h");

bool compile(const QString& answer, const TaskTests& tests, const CheckSetup& setup,
             const QString& scratch, Verdict& verdict) {
    const QDir dir(scratch);
    const QString log = dir.filePath(QStringLiteral("compile.txt"));
    if (!writeText(dir.filePath(QStringLiteral("answer.cpp")), sourceOf(answer, tests))) {
        verdict.compilerSays = QStringLiteral("временният файл не може да се запише");
        return false;
    }
    // The header is force-included from Sandbox::kShared only after prepareHeader has set
    // headerFolder. That folder is also passed to run as its last argument.
    QStringList command = QStringList{setup.compiler} + kCompilerFlags;
    if (!setup.headerFolder.isEmpty()) {
        command << QStringLiteral("-include")
                << QString::fromLatin1(Sandbox::kShared) + QLatin1Char('/') + kHeader;
    }
    command << QStringLiteral("-fdiagnostics-plain-output")
            << QStringLiteral("-fmax-errors=%1").arg(kShownErrors) << QStringLiteral("-o")
            << inBox(QStringLiteral("answer")) << inBox(QStringLiteral("answer.cpp"));
    // One log file takes both the compiler's standard output and its errors.
    const RunResult run = setup.sandbox->run(scratch, command, setup.compileLimits, QString(), log,
                                             log, setup.headerFolder);
    // Only a normal exit with code 0 counts as a successful compile.
    if (run.end == RunResult::End::Exited && run.code == 0) {
        return true;
    }
    const QString why = whyItStopped(run, QString());
    // An abnormal stop names the reason. Otherwise the first 64 KiB of the log are cut down to its
    // error lines.
    verdict.compilerSays = why.isEmpty() ? shortCompilerErrors(readText(log, 64 * 1024))
                                         : QStringLiteral("компилаторът %1").arg(why);
    return false;
}

// True when the case passed; otherwise the failure is filled in.
bool runCase(const TestCase& test, const CheckSetup& setup, const QString& scratch,
             Failure& failure, bool& stopped) {
    const QDir dir(scratch);
    const QString input = dir.filePath(QStringLiteral("input.txt"));
    const QString output = dir.filePath(QStringLiteral("output.txt"));
    const QString errors = dir.filePath(QStringLiteral("errors.txt"));
    // Each case overwrites input.txt, output.txt and errors.txt in the same scratch folder.
    writeText(input, test.stdinText);
    const RunResult run = setup.sandbox->run(scratch, {inBox(QStringLiteral("answer"))},
                                             setup.runLimits, input, output, errors);
    const QString printed = readText(output, kShownOutput);
    QString reason = whyItStopped(run, readText(errors, 4096));
    // A timeout, SIGKILL or SIGXCPU sets stopped, and checkAnswer then runs no further cases.
    stopped = run.end == RunResult::End::TimedOut || (run.end == RunResult::End::Signalled &&
                                                      (run.code == SIGKILL || run.code == SIGXCPU));
    if (reason.isEmpty()) {
        // Output is compared only when the program ended normally; an abnormal stop is itself the
        // reason.
        reason = outputMismatch(test, readText(output, setup.runLimits.fileSize));
    }
    if (reason.isEmpty()) {
        return true;
    }
    failure = {test.stdinText, test.expected.join(QLatin1Char('\n')), printed, reason};
    return false;
}

}  // namespace

// Any answer holding both braces, in any order, counts as a program; prose without braces does
// not.
bool looksLikeProgram(const QString& answer) {
    return answer.contains(QLatin1Char('{')) && answer.contains(QLatin1Char('}'));
}

// For Function tasks, the macro renames the answer's main to dulem_answer_main and is undefined
// before the driver, so a main in the driver keeps its name. The #line directives make diagnostics
// count lines from 1 in answer.cpp and in driver.cpp.
QString sourceOf(const QString& answer, const TaskTests& tests) {
    if (tests.answer != TaskTests::Answer::Function) {
        return answer + QLatin1Char('\n');
    }
    return QStringLiteral("#define main dulem_answer_main\n#line 1 \"answer.cpp\"\n") + answer +
           QStringLiteral("\n#undef main\n#line 1 \"driver.cpp\"\n") + tests.driver +
           QLatin1Char('\n');
}

QString shortCompilerErrors(const QString& compilerOutput) {
    QStringList shown;
    const QString noMain = QStringLiteral("undefined reference to `main'");
    // A missing main becomes one fixed line. Other error lines lose the sandbox path prefix and
    // are cut to kShownErrorLength characters with an ellipsis. At most kShownErrors lines are
    // kept.
    for (QString line : compilerOutput.split(QLatin1Char('\n'))) {
        if (line.contains(noMain)) {
            shown << QStringLiteral("няма функция main");
        } else if (line.contains(QStringLiteral("error:"))) {
            line.remove(QString::fromLatin1(Sandbox::kInside) + QLatin1Char('/'));
            shown << (line.size() > kShownErrorLength
                          ? line.left(kShownErrorLength) + QStringLiteral("…")
                          : line);
        }
        if (shown.size() == kShownErrors) {
            break;
        }
    }
    // With no recognised line, the trimmed raw output up to kShownErrorLength is shown, so the
    // output still says something.
    return shown.isEmpty() ? compilerOutput.trimmed().left(kShownErrorLength) : shown.join('\n');
}

// Precompiles a header that includes <iostream>, using the same kCompilerFlags as compile. On any
// failure headerFolder stays empty, and compile then runs without -include.
void prepareHeader(CheckSetup& setup, const QString& folder) {
    const QDir dir(folder);
    if (!writeText(dir.filePath(kHeader), QStringLiteral("#include <iostream>\n"))) {
        return;
    }
    const QString log = dir.filePath(QStringLiteral("header.txt"));
    const RunResult run = setup.sandbox->run(
        folder,
        QStringList{setup.compiler} + kCompilerFlags +
            QStringList{QStringLiteral("-x"), QStringLiteral("c++-header"), inBox(kHeader),
                        QStringLiteral("-o"), inBox(kHeader + QStringLiteral(".gch"))},
        setup.compileLimits, QString(), log, log);
    if (run.end == RunResult::End::Exited && run.code == 0) {
        setup.headerFolder = folder;
    }
}

CheckSetup setupWith(const Sandbox& sandbox) {
    CheckSetup setup;
    setup.sandbox = &sandbox;
    // Empty when no g++ is found on the search path.
    setup.compiler = QStandardPaths::findExecutable(QStringLiteral("g++"));
    return setup;
}

Verdict checkAnswer(const QString& answer, const TaskTests& tests, const CheckSetup& setup,
                    const QString& scratch) {
    Verdict verdict;
    // Text tasks and answers without braces get the default Verdict, with no total set.
    if (tests.answer == TaskTests::Answer::Text || !looksLikeProgram(answer)) {
        return verdict;
    }
    verdict.total = static_cast<int>(tests.cases.size());
    // total is set before this check, so a NotChecked verdict still shows how many cases there
    // were.
    if (setup.sandbox == nullptr || !setup.sandbox->usable()) {
        verdict.state = Verdict::State::NotChecked;
        return verdict;
    }
    if (!compile(answer, tests, setup, scratch, verdict)) {
        verdict.state = Verdict::State::CompileError;
        return verdict;
    }
    verdict.state = Verdict::State::Checked;
    bool stopped = false;
    for (const TestCase& test : tests.cases) {
        Failure failure;
        if (runCase(test, setup, scratch, failure, stopped)) {
            ++verdict.passed;
        } else if (verdict.failure.reason.isEmpty()) {
            verdict.failure = failure;
        }
        // A program that ran out of time would only do so again on the next test.
        if (stopped) {
            break;
        }
    }
    return verdict;
}

}  // namespace results
