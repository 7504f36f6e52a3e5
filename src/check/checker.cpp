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
#include <csignal>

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
const QString kCompat = QStringLiteral("/compat");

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
                                    QStringLiteral("-fcallgraph-info=su")};
const QString kHeader = QStringLiteral("pre.h");

// The console header of school compilers on Windows: nothing waits for a key
// (the input is a file) and the screen is not cleared.
const QByteArray kConio = QByteArrayLiteral(
    "#ifndef DULEM_CONIO_H\n#define DULEM_CONIO_H\n"
    "static inline int getch(void) { return '\\r'; }\n"
    "static inline int getche(void) { return '\\r'; }\n"
    "static inline int kbhit(void) { return 0; }\n"
    "static inline void clrscr(void) {}\n"
    "static inline int _getch(void) { return '\\r'; }\n"
    "static inline int _getche(void) { return '\\r'; }\n"
    "static inline int _kbhit(void) { return 0; }\n"
    "#endif\n");

// A case that measures depth runs with a stack this small: room for main's
// locals (an array of a few thousand numbers among them) and for `deepest`
// calls of a few locals each, far from what a call per element of the
// case's thousand needs.
constexpr qint64 kDepthStackBase = 14 * 1024;
constexpr qint64 kDepthStackPerCall = 512;

// main's own frame (a big array local to it) is on the stack under every
// call, so it is added; the compiler measured it, not the program.
qint64 stackFor(const TestCase& test, qint64 mainFrame) {
    return test.deepest > 0 ? kDepthStackBase + mainFrame + kDepthStackPerCall * test.deepest : 0;
}

QStringList compileCommand(const QString& answer, const CheckSetup& setup) {
    QStringList command = QStringList{QStringLiteral("g++")} + kCompilerFlags;
    if (!setup.headerFolder.isEmpty() && beginsWithIostream(answer)) {
        command << QStringLiteral("-include") << kShared + QLatin1Char('/') + kHeader;
    }
    // After the system's own folders, so that a real header always wins.
    if (!setup.compatFolder.isEmpty()) {
        command << QStringLiteral("-idirafter") << kCompat;
    }
    if (setup.goldLinker) {
        command << QStringLiteral("-fuse-ld=gold");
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
             const QString& program, const QString& streams, Verdict& verdict, qint64& mainFrame) {
    const QString log = QDir(streams).filePath(QStringLiteral("compile.txt"));
    if (!writeText(QDir(program).filePath(QStringLiteral("answer.cpp")), sourceOf(answer, tests),
                   verdict)) {
        return false;
    }
    QList<Mount> mounts{{program, QString::fromLatin1(Sandbox::kInside), true}};
    if (!setup.headerFolder.isEmpty()) {
        mounts.append({setup.headerFolder, kShared, false});
    }
    if (!setup.compatFolder.isEmpty()) {
        mounts.append({setup.compatFolder, kCompat, false});
    }
    const RunResult run = setup.sandbox->run(compileCommand(answer, setup), setup.compileLimits,
                                             {QString(), log, log}, mounts);
    if (!run.fault.isEmpty()) {
        verdict.state = Verdict::State::NotChecked;
        verdict.failure.reason = QStringLiteral("компилаторът не тръгна: %1").arg(run.fault);
        return false;
    }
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
    mainFrame = graph.error != 0 || graph.cut ? 0 : mainFrameBytes(QString::fromUtf8(graph.bytes));
    if (tests.recursion) {
        verdict.recursion = recursion;
    }
    return true;
}

// A run out of stack on a case that measures depth went too deep.
QString tooDeep(const TestCase& test, const RunResult& run, qint64 stack) {
    if (test.deepest <= 0 || run.end != RunResult::End::Signalled ||
        (run.code != SIGSEGV && run.code != SIGBUS)) {
        return {};
    }
    return QStringLiteral(
               "рекурсията слиза твърде дълбоко: не ѝ стигна стек от %1 KiB, колкото "
               "е нужно за около %2 вложени извиквания")
        .arg(QString::number(stack / 1024), QString::number(test.deepest));
}

// What a case's run came to; the failure is filled in unless it passed.
OutputJudgement::Outcome judgeCase(const TestCase& test, const TaskTests& tests,
                                   const RunResult& run, const files::BoundedRead& output,
                                   const RunClues& clues, qint64 outputCap, qint64 stack,
                                   Failure& failure) {
    using Outcome = OutputJudgement::Outcome;
    const QString printed = QString::fromUtf8(output.bytes);
    OutputJudgement judged{Outcome::Failed, tooDeep(test, run, stack)};
    if (judged.reason.isEmpty()) {
        judged.reason = whyItStopped(run, clues);
    }
    // A program that stops writing at the cap exits as if it had finished.
    if (judged.reason.isEmpty() && (output.cut || output.bytes.size() >= outputCap)) {
        judged.reason = QStringLiteral("изведе твърде много (над %1 MiB)").arg(outputCap >> 20);
    }
    if (judged.reason.isEmpty()) {
        judged = judgeOutput(test, printed, tests);
    }
    if (judged.outcome == Outcome::Passed) {
        return judged.outcome;
    }
    if (!test.note.isEmpty() && judged.outcome == Outcome::Failed) {
        judged.reason += QStringLiteral(" — ") + test.note;
    }
    failure = {test.stdinText, test.expected.join(QLatin1Char('\n')), printed.left(kShownOutput),
               judged.reason};
    return judged.outcome;
}

// Every case of the task in one sandbox, each run with streams of its own,
// kept in a folder that the sandbox never sees.
void runCases(const TaskTests& tests, const CheckSetup& setup, const QString& program,
              const QString& streams, qint64 mainFrame, Verdict& verdict) {
    const QDir dir(streams);
    QList<Streams> files;
    for (qsizetype i = 0; i < tests.cases.size(); ++i) {
        const Streams test{dir.filePath(QStringLiteral("input-%1.txt").arg(i)),
                           dir.filePath(QStringLiteral("output-%1.txt").arg(i)),
                           dir.filePath(QStringLiteral("errors-%1.txt").arg(i)),
                           stackFor(tests.cases[i], mainFrame)};
        if (!writeText(test.input, tests.cases[i].stdinText, verdict)) {
            return;
        }
        files.append(test);
    }
    const QList<RunResult> runs =
        setup.sandbox->runEach({kProgramFolder + QStringLiteral("/answer")}, setup.runLimits, files,
                               {{program, kProgramFolder, false}});
    // A run the sandbox could not make says nothing of the answer.
    const auto fault = std::find_if(runs.cbegin(), runs.cend(),
                                    [](const RunResult& run) { return !run.fault.isEmpty(); });
    if (fault != runs.cend()) {
        verdict.state = Verdict::State::NotChecked;
        verdict.failure.reason = fault->fault;
        return;
    }
    for (qsizetype i = 0; i < tests.cases.size(); ++i) {
        // A program that ran out of time is not run on the cases after it.
        if (i > 0 && runs[i].end == RunResult::End::NotStarted) {
            break;
        }
        const files::BoundedRead output =
            files::readBounded(files[i].output, setup.runLimits.fileSize);
        if (i == 0) {
            verdict.firstPrinted = QString::fromUtf8(output.bytes).left(kShownOutput);
        }
        Failure failure;
        const RunClues clues{readText(files[i].errors, setup.runLimits.fileSize),
                             verdict.compilerWarns, verdict.recurses, setup.runLimits.addressSpace};
        switch (judgeCase(tests.cases[i], tests, runs[i], output, clues, setup.runLimits.fileSize,
                          files[i].stack, failure)) {
            case OutputJudgement::Outcome::Passed:
                ++verdict.passed;
                break;
            case OutputJudgement::Outcome::Review:
                if (verdict.review++ == 0) {
                    verdict.reviewCase = failure;
                }
                break;
            case OutputJudgement::Outcome::Failed:
                if (verdict.failure.reason.isEmpty()) {
                    verdict.failure = failure;
                }
                break;
        }
    }
}

// The functions compiled from the answer and from the task's driver, and
// the calls among them; the headers' functions are left out.
struct CallGraph {
    QSet<QString> own;
    QMultiHash<QString, QString> calls;
};

// The part of a label before its place: the function's name.
QString nameOf(const QString& label) {
    return label.section(QStringLiteral("\\n"), 0, 0);
}

// A call through a std::function is an indirect call, an edge to no
// function of the answer: the answer's lambdas stored in a std::function of
// the same type are taken for its callees, so that a lambda that calls
// itself through the object it is stored in recurses.
void addCallsThroughFunctionObjects(const QHash<QString, QString>& labels,
                                    const QList<std::pair<QString, QString>>& edges,
                                    CallGraph& graph) {
    static const QRegularExpression stored(
        QStringLiteral("function\\(_Functor&*\\) \\[with _Functor = ([^;]*); .*"
                       "(_Res = [^;]*; _ArgTypes = \\{[^}]*\\})\\]"));
    static const QRegularExpression called(
        QStringLiteral("\\[with (_Res = [^;]*; _ArgTypes = \\{[^}]*\\})\\]"));
    QMultiHash<QString, QString> lambdasOfType;
    for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
        const QRegularExpressionMatch m = stored.match(it.value());
        if (m.hasMatch()) {
            lambdasOfType.insert(m.captured(2), m.captured(1).remove(QLatin1Char('&')).trimmed());
        }
    }
    for (const auto& [from, to] : edges) {
        if (!graph.own.contains(from) || !to.contains(QStringLiteral("St8function")) ||
            !to.contains(QStringLiteral("EclE"))) {
            continue;
        }
        const QString type = called.match(labels.value(to)).captured(1);
        const QList<QString> lambdas = lambdasOfType.values(type);
        for (const QString& own : std::as_const(graph.own)) {
            if (!type.isEmpty() && lambdas.contains(nameOf(labels.value(own)))) {
                graph.calls.insert(from, own);
            }
        }
    }
}

CallGraph parseCallGraph(const QString& text) {
    static const QRegularExpression node(
        QStringLiteral("node: \\{ title: \"([^\"]*)\" label: \"([^\"]*)\""));
    static const QRegularExpression ownPlace(
        QStringLiteral("\\\\n(?:[^\"\\\\]*/)?(?:answer|driver)\\.cpp:\\d+:\\d+(?:\\\\n[^\"]*)?$"));
    static const QRegularExpression edge(
        QStringLiteral("edge: \\{ sourcename: \"([^\"]*)\" targetname: \"([^\"]*)\""));
    CallGraph graph;
    QHash<QString, QString> labels;
    for (auto it = node.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        labels.insert(m.captured(1), m.captured(2));
        if (ownPlace.match(m.captured(2)).hasMatch()) {
            graph.own.insert(m.captured(1));
        }
    }
    QList<std::pair<QString, QString>> edges;
    for (auto it = edge.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        edges.append({m.captured(1), m.captured(2)});
        if (graph.own.contains(m.captured(1)) && graph.own.contains(m.captured(2))) {
            graph.calls.insert(m.captured(1), m.captured(2));
        }
    }
    addCallsThroughFunctionObjects(labels, edges, graph);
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

qint64 mainFrameBytes(const QString& callGraph) {
    static const QRegularExpression mainNode(
        QStringLiteral("node: \\{ title: \"main\" label: \"[^\"]*\\\\n(\\d+) bytes"));
    return mainNode.match(callGraph).captured(1).toLongLong();
}

bool callGraphRecurses(const QString& callGraph) {
    const CallGraph graph = parseCallGraph(callGraph);
    QHash<QString, int> colour;
    return graph.own.contains(QStringLiteral("main")) &&
           reachesOpen(graph, QStringLiteral("main"), colour);
}

bool beginsWithIostream(const QString& source) {
    static const QRegularExpression first(
        QStringLiteral("\\A\\x{feff}?(?:\\s|//[^\\n]*|/\\*.*?\\*/)*#\\s*include\\s*"
                       "<(?:iostream|bits/stdc\\+\\+\\.h)>"),
        QRegularExpression::DotMatchesEverythingOption);
    return first.match(source).hasMatch();
}

bool looksLikeProgram(const QString& answer) {
    return answer.contains(QLatin1Char('{')) && answer.contains(QLatin1Char('}'));
}

QString sourceOf(const QString& answer, const TaskTests& tests) {
    if (tests.answer != TaskTests::Answer::Function) {
        return QStringLiteral("#line 1 \"answer.cpp\"\n") + answer + QLatin1Char('\n');
    }
    return QStringLiteral("#define main dulem_answer_main\n#line 1 \"answer.cpp\"\n") + answer +
           QStringLiteral("\n#undef main\n#line 1 \"driver.cpp\"\n") + tests.driver +
           QLatin1Char('\n');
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
    Sandbox::prepareFolder(path, sandboxWrites);
    return path;
}

void prepareHeader(CheckSetup& setup, const QString& work) {
    const QString compat = freshFolder(work, QStringLiteral("compat"), false);
    QFile::setPermissions(compat, QFileDevice::Permissions(0x7755));
    if (files::saveBytes(QDir(compat).filePath(QStringLiteral("conio.h")), kConio)) {
        QFile::setPermissions(QDir(compat).filePath(QStringLiteral("conio.h")),
                              QFileDevice::Permissions(0x6644));
        setup.compatFolder = compat;
    }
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
    qint64 mainFrame = 0;
    if (!compile(answer, tests, setup, program, streams, verdict, mainFrame)) {
        return verdict;
    }
    verdict.state = Verdict::State::Checked;
    runCases(tests, setup, program, streams, mainFrame, verdict);
    return verdict;
}

}  // namespace check
