// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sandbox.h"
#include "task_tests.h"

#include <QString>

namespace check {

// The first test an answer did not pass, as the teacher is shown it.
struct Failure {
    QString input;
    QString expected;
    QString printed;
    QString reason;
};

// What became of one answer.
struct Verdict {
    enum class State {
        Text,          // not a program, or a task whose answer is a text
        NotChecked,    // a program, but nothing was run
        CompileError,  // a program that does not compile
        Checked        // compiled and run on the task's tests
    };
    // Whether a program that the condition asks to be recursive is.
    enum class Recursion {
        NotAsked,
        Recurses,  // a cycle among the program's own functions, reached from main
        None,      // the compiler's call graph holds no such cycle
        Unknown    // no call graph to tell
    };
    State state = State::Text;
    Recursion recursion = Recursion::NotAsked;
    int passed = 0;
    int review = 0;  // cases whose output holds the expected values among other numbers
    int total = 0;
    QString compilerSays;   // the first errors, in short
    QString compilerWarns;  // the warnings on the answer's lines, when it compiled
    bool recurses = false;  // its call graph has a cycle, whether asked or not
    Failure failure;        // when passed + review < total
    Failure reviewCase;     // the first case to review, when review > 0
    QString firstPrinted;   // what the program printed on the first case, cut
};

// Whether the compiler's call graph (g++ -fcallgraph-info, the VCG text
// it writes) has a cycle among the program's own functions (those of the
// answer and of the driver) that main reaches: a recursive function that is
// never called does not count.
bool callGraphRecurses(const QString& callGraph);
// The stack frame of main in bytes, as the compiler's call graph (with its
// stack usage) gives it; 0 when it does not say.
qint64 mainFrameBytes(const QString& callGraph);

// An answer holding a block in braces is taken for a program.
bool looksLikeProgram(const QString& answer);

// The source compiled for an answer: the answer itself, or for a function
// answer the answer (its own main set aside) followed by the task's driver.
QString sourceOf(const QString& answer, const TaskTests& tests);

// The compiler's messages cut to their errors, without the scratch paths.
QString shortCompilerErrors(const QString& compilerOutput);

struct CheckSetup {
    const Sandbox* sandbox = nullptr;
    QString compiler;         // the host's g++
    bool goldLinker = false;  // binutils' gold, which links several times faster
    Limits compileLimits{20, 2LL << 30, 64LL << 20, 32, 60000, 256LL << 20, false};
    Limits runLimits{2, 256LL << 20, 1LL << 20, 16, 5000, 16LL << 20};
    // A folder with <iostream> precompiled, included first when the answer
    // itself begins with it: it saves most of a compile, and such a program
    // compiles exactly as without it.
    QString headerFolder;
    // Headers of school compilers that g++ lacks (<conio.h>), harmless stand-ins.
    QString compatFolder;
};

// Whether the first thing the compiler reads of a source is "#include
// <iostream>" (or a header that holds it): the precompiled header changes
// nothing for it.
bool beginsWithIostream(const QString& source);

// Precompiles the header into a folder made for it under work; on success
// the setup uses it. The compatibility headers are written there too.
void prepareHeader(CheckSetup& setup, const QString& folder);

// A host folder of a folder, made for one step, empty: the sandbox's to
// write in when sandboxWrites, else the host's alone (see
// Sandbox::prepareFolder).
QString freshFolder(const QString& parent, const QString& name, bool sandboxWrites);

// The sandbox given and the g++ found on the PATH (empty when there is none).
CheckSetup setupWith(const Sandbox& sandbox);

// Compiles the answer in the sandbox, in a folder of its own under work,
// then runs each test in a sandbox of its own whose only writable place is
// a private tmpfs; the program's input and output pass through files of a
// folder under work that no sandbox sees. work is an empty folder that only
// the host can reach.
Verdict checkAnswer(const QString& answer, const TaskTests& tests, const CheckSetup& setup,
                    const QString& work);

}  // namespace check
