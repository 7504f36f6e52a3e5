// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker.h"

#include "explanations.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMultiHash>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace check {

namespace {

constexpr int kShownErrors = 3;
constexpr int kShownErrorLength = 200;
constexpr qsizetype kShownOutput = 2000;
constexpr qint64 kLargestCallGraph = 16LL << 20;
constexpr qint64 kLargestLog = 64 * 1024;

// The answer's folder during the compile, and where its program is seen by the tests.
const QString kProgramFolder = QStringLiteral("/prog");
const QString kShared = QStringLiteral("/shared");
const QString kDepthMark = QStringLiteral("@dulem-depth ");

QString inBox(const QString& name) {
    return QString::fromLatin1(Sandbox::kInside) + QLatin1Char('/') + name;
}

// A file of the checker's own; when it cannot be written, nothing is run
// and the answer is not blamed.
bool writeText(const QString& path, const QString& text, Verdict& verdict) {
    const files::Result saved = files::saveBytes(path, text.toUtf8());
    if (!saved) {
        verdict.state = Verdict::State::NotChecked;
        verdict.failure.reason = QStringLiteral("%1 не може да се запише: %2")
                                     .arg(QFileInfo(path).fileName(), saved.cause);
    }
    return saved.ok;
}

// Whatever a sandboxed step left is read as a stranger's file would be.
QString readText(const QString& path, qint64 most) {
    return QString::fromUtf8(files::readBounded(path, most).bytes);
}

// The call graph tells recursion. The precompiled header is made with it
// too: g++ 12 crashes on a header precompiled without it.
const QStringList kCompilerFlags = {QStringLiteral("-std=c++17"), QStringLiteral("-O0"),
                                    QStringLiteral("-fcallgraph-info")};
const QString kHeader = QStringLiteral("pre.h");

// Counts how deep the answer's own functions nest and tells it on stderr at
// the exit; the headers' functions are not counted.
const QString kDepthCounter = QStringLiteral(
    "\n#include <cstdio>\n"
    "static int dulem_depth_now, dulem_depth_most;\n"
    "extern \"C\" __attribute__((no_instrument_function)) void "
    "__cyg_profile_func_enter(void*, void*) "
    "{ if (++dulem_depth_now > dulem_depth_most) dulem_depth_most = dulem_depth_now; }\n"
    "extern \"C\" __attribute__((no_instrument_function)) void "
    "__cyg_profile_func_exit(void*, void*) { --dulem_depth_now; }\n"
    "__attribute__((destructor, no_instrument_function)) static void dulem_depth_tell() "
    "{ std::fprintf(stderr, \"\\n@dulem-depth %d\\n\", dulem_depth_most); }\n");

bool measuresDepth(const TaskTests& tests) {
    return std::any_of(tests.cases.cbegin(), tests.cases.cend(),
                       [](const TestCase& c) { return c.deepest > 0; });
}

QStringList compileCommand(const TaskTests& tests, const CheckSetup& setup) {
    QStringList command = QStringList{QStringLiteral("g++")} + kCompilerFlags;
    if (!setup.headerFolder.isEmpty()) {
        command << QStringLiteral("-include") << kShared + QLatin1Char('/') + kHeader;
    }
    if (setup.goldLinker) {
        command << QStringLiteral("-fuse-ld=gold");
    }
    if (measuresDepth(tests)) {
        command << QStringLiteral("-finstrument-functions")
                << QStringLiteral("-finstrument-functions-exclude-file-list=/usr/");
    }
    command << warningOptions(setup.runLimits.addressSpace)
            << QStringLiteral("-fdiagnostics-plain-output")
            << QStringLiteral("-fmax-errors=%1").arg(kShownErrors) << QStringLiteral("-o")
            << inBox(QStringLiteral("answer")) << inBox(QStringLiteral("answer.cpp"));
    return command;
}

// Compiles in a folder made for it; the host reads back only the compiler's
// log (from its own folder) and the call graph.
bool compile(const QString& answer, const TaskTests& tests, const CheckSetup& setup,
             const QString& program, const QString& streams, Verdict& verdict) {
    const QString log = QDir(streams).filePath(QStringLiteral("compile.txt"));
    if (!writeText(QDir(program).filePath(QStringLiteral("answer.cpp")), sourceOf(answer, tests),
                   verdict)) {
        return false;
    }
    QList<Mount> mounts{{program, QString::fromLatin1(Sandbox::kInside), true}};
    if (!setup.headerFolder.isEmpty()) {
        mounts.append({setup.headerFolder, kShared, false});
    }
    const RunResult run = setup.sandbox->run(compileCommand(tests, setup), setup.compileLimits,
                                             {QString(), log, log}, mounts);
    if (run.end != RunResult::End::Exited || run.code != 0) {
        verdict.state = Verdict::State::CompileError;
        const QString why = whyItStopped(run, {});
        verdict.compilerSays = why.isEmpty() ? shortCompilerErrors(readText(log, kLargestLog))
                                             : QStringLiteral("компилаторът %1").arg(why);
        return false;
    }
    verdict.compilerWarns = answerWarnings(readText(log, kLargestLog));
    // Recursion is told where the condition asks for it, and explains a
    // program that ran out of stack wherever.
    const files::BoundedRead graph =
        files::readBounded(QDir(program).filePath(QStringLiteral("answer.ci")), kLargestCallGraph);
    const Verdict::Recursion recursion = graph.error != 0 || graph.cut ? Verdict::Recursion::Unknown
                                         : callGraphRecurses(QString::fromUtf8(graph.bytes))
                                             ? Verdict::Recursion::Recurses
                                             : Verdict::Recursion::None;
    verdict.recurses = recursion == Verdict::Recursion::Recurses;
    if (tests.recursion) {
        verdict.recursion = recursion;
    }
    return true;
}

// The deepest nesting the counter told, or -1 when it told nothing.
int toldDepth(const QString& errors) {
    const qsizetype at = errors.lastIndexOf(kDepthMark);
    if (at < 0) {
        return -1;
    }
    bool ok = false;
    const int depth =
        errors.mid(at + kDepthMark.size()).section(QLatin1Char('\n'), 0, 0).toInt(&ok);
    return ok ? depth : -1;
}

QString depthMismatch(const TestCase& test, const QString& errors) {
    const int depth = toldDepth(errors);
    if (test.deepest <= 0 || depth <= test.deepest) {
        return {};
    }
    return QStringLiteral("%1 вложени извиквания, а са достатъчни %2").arg(depth).arg(test.deepest);
}

// True when the case passed; otherwise the failure is filled in.
bool judgeCase(const TestCase& test, const TaskTests& tests, const RunResult& run,
               const QString& output, const RunClues& clues, Failure& failure) {
    const QString& errors = clues.errors;
    QString reason = whyItStopped(run, clues);
    if (reason.isEmpty()) {
        reason = outputMismatch(test, output, tests.words);
    }
    if (reason.isEmpty()) {
        reason = depthMismatch(test, errors);
    }
    if (reason.isEmpty()) {
        return true;
    }
    if (!test.note.isEmpty()) {
        reason += QStringLiteral(" — ") + test.note;
    }
    failure = {test.stdinText, test.expected.join(QLatin1Char('\n')), output.left(kShownOutput),
               reason};
    return false;
}

// Every case of the task in one sandbox, each run with streams of its own,
// kept in a folder that the sandbox never sees.
void runCases(const TaskTests& tests, const CheckSetup& setup, const QString& program,
              const QString& streams, Verdict& verdict) {
    const QDir dir(streams);
    QList<Streams> files;
    for (qsizetype i = 0; i < tests.cases.size(); ++i) {
        const Streams test{dir.filePath(QStringLiteral("input-%1.txt").arg(i)),
                           dir.filePath(QStringLiteral("output-%1.txt").arg(i)),
                           dir.filePath(QStringLiteral("errors-%1.txt").arg(i))};
        if (!writeText(test.input, tests.cases[i].stdinText, verdict)) {
            return;
        }
        files.append(test);
    }
    const QList<RunResult> runs = setup.sandbox->runEach(
        {kProgramFolder + QStringLiteral("/answer")}, setup.runLimits, files,
        dir.filePath(QStringLiteral("runs.txt")), {{program, kProgramFolder, false}});
    for (qsizetype i = 0; i < tests.cases.size(); ++i) {
        // A program that ran out of time is not run on the cases after it.
        if (i > 0 && runs[i].end == RunResult::End::NotStarted) {
            break;
        }
        const QString output = readText(files[i].output, setup.runLimits.fileSize);
        if (i == 0) {
            verdict.firstPrinted = output.left(kShownOutput);
        }
        Failure failure;
        const RunClues clues{readText(files[i].errors, setup.runLimits.fileSize),
                             verdict.compilerWarns, verdict.recurses, setup.runLimits.addressSpace};
        if (judgeCase(tests.cases[i], tests, runs[i], output, clues, failure)) {
            ++verdict.passed;
        } else if (verdict.failure.reason.isEmpty()) {
            verdict.failure = failure;
        }
    }
}

// The functions compiled from the answer and from the task's driver, and
// the calls among them; the headers' functions are left out.
struct CallGraph {
    QSet<QString> own;
    QMultiHash<QString, QString> calls;
};

CallGraph parseCallGraph(const QString& text) {
    static const QRegularExpression node(
        QStringLiteral("node: \\{ title: \"([^\"]*)\" label: \"[^\"]*\\\\n(?:[^\"\\\\]*/)?"
                       "(?:answer|driver)\\.cpp:\\d+:\\d+\""));
    static const QRegularExpression edge(
        QStringLiteral("edge: \\{ sourcename: \"([^\"]*)\" targetname: \"([^\"]*)\""));
    CallGraph graph;
    for (auto it = node.globalMatch(text); it.hasNext();) {
        graph.own.insert(it.next().captured(1));
    }
    for (auto it = edge.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (graph.own.contains(m.captured(1)) && graph.own.contains(m.captured(2))) {
            graph.calls.insert(m.captured(1), m.captured(2));
        }
    }
    return graph;
}

// Depth-first search with three colours: meeting a function still on the
// path closes a cycle.
bool reachesOpen(const CallGraph& graph, const QString& from, QHash<QString, int>& colour) {
    colour[from] = 1;
    for (auto it = graph.calls.constFind(from); it != graph.calls.cend() && it.key() == from;
         ++it) {
        const int c = colour.value(it.value());
        if (c == 1 || (c == 0 && reachesOpen(graph, it.value(), colour))) {
            return true;
        }
    }
    colour[from] = 2;
    return false;
}

}  // namespace

bool callGraphRecurses(const QString& callGraph) {
    const CallGraph graph = parseCallGraph(callGraph);
    QHash<QString, int> colour;
    return graph.own.contains(QStringLiteral("main")) &&
           reachesOpen(graph, QStringLiteral("main"), colour);
}

bool looksLikeProgram(const QString& answer) {
    return answer.contains(QLatin1Char('{')) && answer.contains(QLatin1Char('}'));
}

QString sourceOf(const QString& answer, const TaskTests& tests) {
    const QString counter = measuresDepth(tests) ? kDepthCounter : QString();
    if (tests.answer != TaskTests::Answer::Function) {
        return QStringLiteral("#line 1 \"answer.cpp\"\n") + answer + QLatin1Char('\n') + counter;
    }
    return QStringLiteral("#define main dulem_answer_main\n#line 1 \"answer.cpp\"\n") + answer +
           QStringLiteral("\n#undef main\n#line 1 \"driver.cpp\"\n") + tests.driver +
           QLatin1Char('\n') + counter;
}

QString shortCompilerErrors(const QString& compilerOutput) {
    QStringList shown;
    // The linkers quote the name differently: `main' or 'main'.
    static const QRegularExpression noMain(QStringLiteral("undefined reference to [`']main'"));
    for (QString line : compilerOutput.split(QLatin1Char('\n'))) {
        if (noMain.match(line).hasMatch()) {
            shown << QStringLiteral("няма функция main");
        } else if (line.contains(QStringLiteral("error:")) || !missingHeaderCause(line).isEmpty()) {
            line.remove(QString::fromLatin1(Sandbox::kInside) + QLatin1Char('/'));
            shown << (line.size() > kShownErrorLength
                          ? line.left(kShownErrorLength) + QStringLiteral("…")
                          : line);
        }
        if (shown.size() == kShownErrors) {
            break;
        }
    }
    return shown.isEmpty() ? compilerOutput.trimmed().left(kShownErrorLength) : shown.join('\n');
}

QString freshFolder(const QString& parent, const QString& name, bool sandboxWrites) {
    const QString path = QDir(parent).filePath(name);
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    QFile::setPermissions(path, sandboxWrites ? QFileDevice::Permissions(0x7777)
                                              : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner);
    return path;
}

void prepareHeader(CheckSetup& setup, const QString& work) {
    const QString folder = freshFolder(work, QStringLiteral("header"), true);
    if (!files::saveBytes(QDir(folder).filePath(kHeader),
                          QByteArrayLiteral("#include <iostream>\n"))) {
        return;
    }
    const QString streams = freshFolder(work, QStringLiteral("header-log"), false);
    const QString log = QDir(streams).filePath(QStringLiteral("header.txt"));
    const RunResult run = setup.sandbox->run(
        QStringList{QStringLiteral("g++")} + kCompilerFlags +
            QStringList{QStringLiteral("-x"), QStringLiteral("c++-header"), inBox(kHeader),
                        QStringLiteral("-o"), inBox(kHeader + QStringLiteral(".gch"))},
        setup.compileLimits, {QString(), log, log},
        {{folder, QString::fromLatin1(Sandbox::kInside), true}});
    QDir(streams).removeRecursively();
    if (run.end == RunResult::End::Exited && run.code == 0) {
        setup.headerFolder = folder;
    }
}

CheckSetup setupWith(const Sandbox& sandbox) {
    CheckSetup setup;
    setup.sandbox = &sandbox;
    setup.compiler = QStandardPaths::findExecutable(QStringLiteral("g++"));
    setup.goldLinker = !QStandardPaths::findExecutable(QStringLiteral("ld.gold")).isEmpty();
    return setup;
}

Verdict checkAnswer(const QString& answer, const TaskTests& tests, const CheckSetup& setup,
                    const QString& work) {
    Verdict verdict;
    if (tests.answer == TaskTests::Answer::Text || !looksLikeProgram(answer)) {
        return verdict;
    }
    verdict.total = static_cast<int>(tests.cases.size());
    if (setup.sandbox == nullptr || !setup.sandbox->usable()) {
        verdict.state = Verdict::State::NotChecked;
        return verdict;
    }
    const QString program = freshFolder(work, QStringLiteral("program"), true);
    const QString streams = freshFolder(work, QStringLiteral("streams"), false);
    if (!compile(answer, tests, setup, program, streams, verdict)) {
        return verdict;
    }
    verdict.state = Verdict::State::Checked;
    runCases(tests, setup, program, streams, verdict);
    return verdict;
}

}  // namespace check
