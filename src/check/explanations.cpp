// SPDX-License-Identifier: GPL-3.0-or-later
#include "explanations.h"

#include <QRegularExpression>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>

namespace check {

namespace {

// One table row: a piece of the compiler's message, matched as a substring, and the cause told for
// it.
struct CommonMistake {
    const char* says;  // a part of the compiler's message
    const char* cause;
};

// The messages a beginner meets most, in the order they are tried: the
// first that the message holds gives the cause, so a narrow message comes
// before the wider one that would also match it.
constexpr CommonMistake kCommonMistakes[] = {
    {"‘::main’ must return ‘int’",
     "main е от тип int: пишете int main() (void main не е позволено в C++)"},
    {"‘cout’ was not declared", "липсва #include <iostream> или using namespace std;"},
    {"‘cin’ was not declared", "липсва #include <iostream> или using namespace std;"},
    {"‘endl’ was not declared", "липсва #include <iostream> или using namespace std;"},
    {"‘sqrt’ was not declared", "липсва #include <cmath>"},
    {"‘pow’ was not declared", "липсва #include <cmath>"},
    {"extended character",
     "в кода има печатни кавички „…“ или “…” (от текстообработваща "
     "програма): низът се пише в прави кавички \"…\""},
    {"stray ‘\\",
     "в кода има знак, който не е от C++, често печатни кавички „…“ или “…”: низът се пише в "
     "прави кавички \"…\""},
    {"missing terminating", "низът не е затворен: липсва затварящата кавичка \" на същия ред"},
    {"‘std::cin <<", "cin се чете с >>: cin >> n (стрелките сочат към променливата)"},
    {"‘std::cout >>", "cout се пише с <<: cout << n (стрелките сочат към cout)"},
    {"‘else’ without a previous ‘if’",
     "else без if: често има „;“ веднага след if (…) или липсват фигурни скоби { } около "
     "операторите преди else"},
    {"redeclaration of",
     "променливата е обявена два пъти: при второто използване махнете типа пред името ѝ"},
    {"conflicting declaration",
     "името е обявено два пъти с различни типове: дайте на втората променлива друго име"},
    {"redefinition of", "едно и също име е определено два пъти"},
    {"expected unqualified-id before ‘{’",
     "излишна „;“ след заглавието на функцията: пишете int f(int n) { … } без „;“ преди „{“"},
    {"expected unqualified-id",
     "код извън функция: проверете фигурните скоби { } и дали няма „;“ след заглавие на функция"},
    {"expected declaration before ‘}’",
     "излишна затваряща фигурна скоба „}“: преброете отварящите и затварящите"},
    {"was not declared in this scope",
     "името не е обявено: функцията се пише (или обявява) преди мястото, където се извиква; "
     "проверете и как е изписано"},
    {"expected ‘(’ before", "условието на if, while и for се пише в кръгли скоби: if (n > 0)"},
    {"expected ‘;’", "липсва „;“ в края на оператора"},
    {"expected initializer before",
     "липсва „;“ в края на предишния ред (след обявяване на променлива)"},
    {"expected ‘}’ at end of input", "липсва затваряща фигурна скоба „}“"},
    {"expected ‘)’", "липсва затваряща скоба „)“"},
    {"expected primary-expression", "липсва израз: проверете операторите и скобите"},
    {"does not name a type",
     "непознат тип или оператор извън функция: проверете изписването и скобите"},
    {"no matching function for call",
     "няма функция с това име за такива аргументи: проверете броя и типа им; име като next, "
     "count или swap вече е заето от std"},
    {"too few arguments",
     "функцията е извикана с по-малко аргументи, отколкото има в заглавието ѝ"},
    {"too many arguments", "функцията е извикана с повече аргументи, отколкото има в заглавието ѝ"},
    {"return-statement with a value", "функция от тип void не връща стойност"},
    {"return-statement with no value",
     "функцията трябва да върне стойност: пишете return и израз, например return 0;"},
    {"void value not ignored",
     "функция от тип void не връща стойност, която да се присвои или изведе"},
    {"lvalue required as left operand of assignment",
     "отляво на „=“ трябва да стои променлива; сравнение се пише с „==“"},
    {"to binary ‘operator%’",
     "остатък „%“ има само при цели числа: и двете страни трябва да са от цял тип (int)"},
    {"for array subscript",
     "[ ] се пише само след масив или vector, а тази променлива не е такава"},
    {"invalid conversion", "несъвместими типове в присвояване или аргумент"},
    {"cannot convert", "несъвместими типове в присвояване или аргумент"},
    {"няма функция main", "всяка програма започва от функцията main"},
    // Warnings, told after a compile that succeeded.
    {"no return statement in function returning non-void",
     "функцията няма return: тя връща случайна стойност"},
    {"control reaches end of non-void function",
     "функцията може да стигне края си без return (например когато никое условие не е "
     "изпълнено): тогава тя връща случайна стойност"},
    {"used uninitialized",
     "променливата се използва, преди да ѝ е дадена стойност: дайте ѝ начална стойност, "
     "например int s = 0;"},
    {"suggest parentheses around assignment used as truth value",
     "в условието има присвояване „=“; сравнение се пише с „==“"},
    {"empty body in an", "„;“ веднага след if (…) или while (…) оставя тялото му празно"},
    {"infinite recursion detected",
     "функцията се извиква отново при всяко извикване: липсва дъно на рекурсията"},
    {"exceeds maximum object size",
     "масивът не се побира в паметта, която програмата може да ползва: намалете размера му"},
    {"the frame size of",
     "масивите вътре във функцията са по-големи от стека: обявете големия масив извън "
     "функциите"},
};

// Each kept warning line is cut to this many characters.
constexpr int kShownWarningLength = 200;
// memoryOver divides by this: a limit of 268435456 bytes is told as 256 MiB, with the remainder
// dropped by integer division.
constexpr qint64 kMebibyte = 1LL << 20;

// "answer.cpp:LINE:COLUMN: warning: MESSAGE [-Wflag]", the flag left out.
const QRegularExpression& warningLine() {
    // The optional directory prefix lets a full path match, the column is optional, and the lazy
    // capture leaves a trailing " [-Wflag]" out; capture 1 is the line number, capture 2 the bare
    // message, and only lines of answer.cpp match.
    static const QRegularExpression line(QStringLiteral(
        "^(?:\\S*/)?answer\\.cpp:(\\d+):(?:\\d+:)? *warning: (.*?)(?: \\[-W[^\\]]*\\])?$"));
    return line;
}

// The stack each run gets: the sandbox leaves the lesson's own limit.
qint64 stackLimit() {
    rlimit stack{};
    // A stack that cannot be read or is unlimited gives 0, which warningOptions reads as no
    // frame-size option.
    if (::getrlimit(RLIMIT_STACK, &stack) != 0 || stack.rlim_cur == RLIM_INFINITY) {
        return 0;
    }
    return static_cast<qint64>(stack.rlim_cur);
}

QString memoryOver(qint64 limit) {
    // A limit of 0 or below has no number to name, so the message falls back to the allowed memory
    // in general.
    return limit > 0 ? QStringLiteral("памет над %1 MiB").arg(limit / kMebibyte)
                     : QStringLiteral("памет над разрешената");
}

// A program killed by SIGSEGV: a too large object told by the compiler, a
// recursion (the stack grows until it ends), or a wrong address.
QString segmentationCause(const RunClues& clues) {
    // Causes are tried in order: an object the compiler warned was too large, then a frame-size
    // warning, then recursion, and only then a bad address.
    static const QRegularExpression tooLarge(
        QStringLiteral("size of ‘([^’]*)’ \\d+ bytes exceeds maximum object size"));
    const QRegularExpressionMatch large = tooLarge.match(clues.warnings);
    if (large.hasMatch()) {
        return QStringLiteral("%1: масивът „%2“ не се побира")
            .arg(memoryOver(clues.memoryLimit), large.captured(1));
    }
    // This warning comes from the -Wframe-larger-than option that warningOptions adds when the
    // stack limit is known.
    if (clues.warnings.contains(QStringLiteral("the frame size of"))) {
        return QStringLiteral(
            "стекът е препълнен — масив, обявен във функция, е по-голям от стека");
    }
    if (clues.recurses) {
        return QStringLiteral("стекът е препълнен — безкрайна рекурсия?");
    }
    return QStringLiteral("грешен достъп до паметта (индекс извън масива или неверен указател?)");
}

// abort(): the C++ library ends a program whose exception nobody caught.
QString abortCause(const RunClues& clues) {
    static const QRegularExpression thrown(
        QStringLiteral("terminate called after throwing an instance of '([^']*)'"));
    // Tested before the uncaught-exception pattern, so running out of memory is told as a memory
    // limit rather than as an exception; an assert failure is likewise told before that pattern.
    if (clues.errors.contains(QStringLiteral("bad_alloc"))) {
        return memoryOver(clues.memoryLimit);
    }
    if (clues.errors.contains(QStringLiteral("Assertion"))) {
        return QStringLiteral("не е изпълнено условието на assert");
    }
    const QRegularExpressionMatch m = thrown.match(clues.errors);
    // std::out_of_range gets its own wording because it signals an index outside bounds; any other
    // uncaught type is named as the library printed it.
    if (m.hasMatch()) {
        return m.captured(1) == QStringLiteral("std::out_of_range")
                   ? QStringLiteral("индекс извън границите (изключение std::out_of_range)")
                   : QStringLiteral("неуловено изключение %1").arg(m.captured(1));
    }
    return QStringLiteral("спря аварийно (извикана е функцията abort)");
}

}  // namespace

// Rows are tried in table order and the first substring found wins, so a narrow message listed
// first shadows a wider one below it; empty when no row matches.
QString usualCause(const QString& message) {
    for (const CommonMistake& m : kCommonMistakes) {
        if (message.contains(QString::fromUtf8(m.says))) {
            return QString::fromUtf8(m.cause);
        }
    }
    return {};
}

// The captured header keeps its angle brackets, so a note about <vector> is told as missing
// #include <vector>.
QString missingHeaderCause(const QString& note) {
    static const QRegularExpression include(
        QStringLiteral("did you forget to ‘#include (<[^>]+>)’"));
    const QRegularExpressionMatch m = include.match(note);
    return m.hasMatch()
               ? QStringLiteral("липсва #include %1 в началото на програмата").arg(m.captured(1))
               : QString();
}

QStringList warningOptions(qint64 memoryLimit) {
    QStringList options{QStringLiteral("-Wreturn-type"), QStringLiteral("-Wuninitialized"),
                        QStringLiteral("-Wparentheses"), QStringLiteral("-Wempty-body"),
                        QStringLiteral("-Winfinite-recursion")};
    // The size option is added only for a known positive limit, and the frame option below only
    // for a known stack.
    if (memoryLimit > 0) {
        options << QStringLiteral("-Wlarger-than=%1").arg(memoryLimit);
    }
    if (const qint64 stack = stackLimit(); stack > 0) {
        // With an 8 MiB stack limit the option becomes -Wframe-larger-than=8388608.
        options << QStringLiteral("-Wframe-larger-than=%1").arg(stack);
    }
    return options;
}

// Keeps only lines warningLine matches, strips the sandbox's inside path and its slash so the
// student sees answer.cpp, and cuts each line to the shown length.
QString answerWarnings(const QString& compilerOutput) {
    QStringList kept;
    for (const QString& line : compilerOutput.split(QLatin1Char('\n'))) {
        if (warningLine().match(line).hasMatch()) {
            kept << QString(line)
                        .remove(QString::fromLatin1(Sandbox::kInside) + QLatin1Char('/'))
                        .left(kShownWarningLength);
        }
    }
    return kept.join(QLatin1Char('\n'));
}

QStringList toldWarnings(const QString& warnings, int most) {
    QStringList told;
    // Empty lines are skipped; a warning with no known cause is dropped silently, so only warnings
    // found in the table are told.
    for (const QString& line : warnings.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = warningLine().match(line);
        // Capture 2 is the message without its flag, which is what the table's substrings are
        // matched against.
        const QString cause = m.hasMatch() ? usualCause(m.captured(2)) : QString();
        if (cause.isEmpty()) {
            continue;
        }
        const QString said = QStringLiteral("Внимание, ред %1: %2\nЧеста причина: %3.")
                                 .arg(m.captured(1), m.captured(2), cause);
        // The same message on the same line gives the same text, so it is told once.
        if (!told.contains(said)) {
            told << said;
        }
        if (told.size() == most) {
            break;
        }
    }
    return told;
}

QString whyItStopped(const RunResult& run, const RunClues& clues) {
    // A timeout or a failed start is told without looking at the signal, and a normal exit gives
    // an empty string, read as the program ending by itself.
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
        // The runner sets soft and hard CPU limits equal, so running out of processor time is told
        // the same whether it ends in SIGXCPU or SIGKILL.
        case SIGKILL:
        case SIGXCPU:
            return QStringLiteral("превиши времето на процесора");
        case SIGXFSZ:
            return QStringLiteral("изведе твърде много (над 1 MiB)");
        case SIGFPE:
            return QStringLiteral("деление на нула");
        case SIGSEGV:
        // SIGBUS is told with SIGSEGV, by the same clues.
        case SIGBUS:
            return segmentationCause(clues);
        case SIGABRT:
            return abortCause(clues);
        default:
            // Any other signal is told by its number.
            return QStringLiteral("прекъсната със сигнал %1").arg(run.code);
    }
}

}  // namespace check
