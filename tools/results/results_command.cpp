// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_command.h"

#include "authors_answers.h"
#include "class_reader.h"
#include "class_report.h"
#include "content_loader.h"
#include "report.h"
#include "text_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace results {

namespace {

// Exit codes of runResultsCommand; success is a plain 0. kHelp's last paragraph tells users each
// of these values, so a changed value needs a changed help text too.
constexpr int kUsageError = 2;
constexpr int kNoSandbox = 3;
constexpr int kWriteFailed = 4;
constexpr int kNoAnswers = 5;
constexpr int kNotAllChecked = 6;
constexpr int kInterrupted = 130;  // as a shell reports Ctrl+C

// runResultsCommand replaces %1 with the default tests folder, or with a phrase for the built-in
// tests, so %1 must appear only where that folder is meant.
const char* const kHelp =
    "Употреба: dulem-results [--no-run] [--out ПАПКА] [--name ИМЕ] [--jobs N]\n"
    "                     [--tests ПАПКА] [--only ИМЕ] ПЪТ...\n"
    "\n"
    "Прочита файловете с отговори (otgowori@klas, otgowori@urok) от дадените файлове и\n"
    "папки (папка на компютър, флашка, събраното с „dulem-config collect“), проверява\n"
    "програмите в тях с тестовете на задачите и записва отчет за класа: ИМЕ.html, ИМЕ.csv\n"
    "и ИМЕ-сходни.csv (двойки сходни програми), а присъдите — в ИМЕ-проверки.json.\n"
    "По-ранен отчет със същото име не се заменя: запазва се като ИМЕ.1.html, ИМЕ.1.csv,\n"
    "ИМЕ.1-сходни.csv и ИМЕ.1-проверки.json.\n"
    "Всяка програма се компилира и пуска в пясъчник (bubblewrap): без мрежа, без достъп\n"
    "до други файлове, с ограничено време, памет и изход.\n"
    "\n"
    "  --no-run        отчет без компилиране и пускане на програмите\n"
    "  --out ПАПКА     къде да се запише отчетът (по подразбиране текущата папка)\n"
    "  --name ИМЕ      име на класа и на файловете на отчета (по подразбиране „резултати“)\n"
    "  --jobs N        колко програми да се проверяват едновременно (по подразбиране\n"
    "                  броят на ядрата)\n"
    "  --tests ПАПКА   тестовете на задачите (по подразбиране %1)\n"
    "  --only ИМЕ      проверява отново компютъра ИМЕ (както е в отчета); за другите\n"
    "                  взема присъдите от по-ранния отчет (ИМЕ-проверки.json) и проверява\n"
    "                  само отговорите им, променени след него\n"
    "  --help          тази помощ\n"
    "  --version       версията\n"
    "\n"
    "Изход 0: отчетът е записан; 2: неправилна команда; 3: няма пясъчник или g++ (нищо\n"
    "не е пускано); 4: отчетът не може да се запише; 5: няма нито един файл с отговори;\n"
    "6: отчетът е записан, но някои програми не можаха да се проверят (в отчета: „не е\n"
    "проверена“ и защо).\n";

// These defaults are the ones kHelp promises. parse overwrites only what the arguments name.
// runResultsCommand sets tests before parsing, so --tests can replace it. jobs starts at
// QThread::idealThreadCount(), the number of logical cores Qt detects.
struct Options {
    bool run = true;
    QString out = QStringLiteral(".");
    QString name = QStringLiteral("резултати");
    int jobs = QThread::idealThreadCount();
    QString tests;
    QString only;
    QStringList paths;
    bool help = false;
    bool version = false;
};

// Empty when the arguments are good; otherwise what is wrong.
QString parse(const QStringList& arguments, Options& options) {
    // Arguments are read left to right, so a later --out, --name, --tests, --only or --jobs
    // overrides an earlier one. --help and --version do not stop the loop, so a bad argument after
    // --help still fails.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // Takes the next argument whatever it is, so "--out --name" sets out to "--name".
        // Advancing i inside the lambda keeps the outer loop from reading that value again as a
        // path.
        auto value = [&](QString& into) {
            if (i + 1 >= arguments.size()) {
                return false;
            }
            into = arguments[++i];
            return true;
        };
        QString jobs;
        if (a == QStringLiteral("--help") || a == QStringLiteral("-h")) {
            options.help = true;
        } else if (a == QStringLiteral("--version")) {
            options.version = true;
        } else if (a == QStringLiteral("--no-run")) {
            options.run = false;
        } else if (a == QStringLiteral("--out") || a == QStringLiteral("--name") ||
                   a == QStringLiteral("--tests") || a == QStringLiteral("--only")) {
            // Binds a reference to the one field the flag names, so a single value() call serves
            // all four flags.
            QString& into = a == QStringLiteral("--out")     ? options.out
                            : a == QStringLiteral("--name")  ? options.name
                            : a == QStringLiteral("--tests") ? options.tests
                                                             : options.only;
            if (!value(into)) {
                return QStringLiteral("%1 иска стойност").arg(a);
            }
        } else if (a == QStringLiteral("--jobs")) {
            bool ok = false;
            // The comma expression stores the parsed number in options.jobs before ok is tested.
            // For example, "--jobs 0" parses but fails the < 1 test, and "--jobs x" fails ok.
            // Either way parse returns at once, so the stored value is never used.
            if (!value(jobs) || (options.jobs = jobs.toInt(&ok), !ok) || options.jobs < 1) {
                return QStringLiteral("--jobs иска цяло число от 1 нагоре");
            }
        } else if (a.startsWith(QStringLiteral("--"))) {
            return QStringLiteral("непозната възможност %1").arg(a);
        } else {
            options.paths << a;
        }
    }
    // Paths are needed only for a real run; --help or --version alone is accepted.
    if (options.paths.isEmpty() && !options.help && !options.version) {
        return QStringLiteral("не е даден файл или папка с отговори");
    }
    // The name is the start of every report file in --out. A "/" would send the files into another
    // folder, and an empty name would leave files named only by their suffix.
    if (options.name.isEmpty() || options.name.contains(QLatin1Char('/'))) {
        return QStringLiteral("--name иска име без „/“");
    }
    return {};
}

// The author's solutions and the hints of the shipped lesson.
void addShippedSources(ClassReport& report) {
    // The tables live only here. similarAnswers later removes the fingerprints of authorsAnswers
    // and hints from each student's answer, so shared starting code does not count as copying.
    model::Tables tables;
    model::ContentLoader().load(tables);
    report.authorsAnswers = authorsAnswers(tables);
    report.hints = taskHints(tables);
}

// The report's files: the page, the table, the similar pairs and the
// verdicts that a run with --only takes from it.
const QString kVerdictsFile = QStringLiteral("-проверки.json");
// keepEarlierReport keeps these four suffixes together as one set, so a new kind of report file
// must be listed here to be kept.
const QStringList kReportFiles{QStringLiteral(".html"), QStringLiteral(".csv"),
                               QStringLiteral("-сходни.csv"), kVerdictsFile};
// 64 << 20 = 67108864 bytes is the most of the verdicts file that earlierVerdicts reads. A larger
// file is treated as no earlier report.
constexpr qint64 kMostStoreBytes = 64LL << 20;

// An earlier report under the same name is kept as NAME.1.html, NAME.1.csv
// and NAME.1-сходни.csv (or the first number free for all), never replaced.
files::KeptCopy keepEarlierReport(const QString& base) {
    // True if any one of the four files exists, so a leftover .csv on its own still counts as an
    // earlier report.
    const auto anyExists = [](const QString& name) {
        return std::any_of(kReportFiles.cbegin(), kReportFiles.cend(),
                           [&](const QString& kind) { return QFileInfo::exists(name + kind); });
    };
    // With no earlier file, it returns success and an empty copy name, which saveReport reads as
    // "nothing was kept".
    if (!anyExists(base)) {
        return {{true, {}}, {}};
    }
    // Looks for the first number under which none of the four files exist. For example, with
    // results.html and results.1.csv present, n stops at 2 and the earlier report goes to
    // results.2.*.
    int n = 1;
    while (anyExists(base + QStringLiteral(".%1").arg(n))) {
        ++n;
    }
    const QString copy = base + QStringLiteral(".%1").arg(n);
    // Every suffix is passed to files::keepCopy, whether or not that file exists. The first failed
    // result stops the loop and goes back to saveReport.
    for (const QString& kind : kReportFiles) {
        const files::KeptCopy kept = files::keepCopy(base + kind, copy + kind);
        if (!kept.result) {
            return kept;
        }
    }
    return {{true, {}}, copy};
}

// The earlier run's verdicts for --only; why they cannot be used, or nothing.
QString earlierVerdicts(const Options& options, const ClassAnswers& answers,
                        EarlierVerdicts& earlier) {
    // --only must match a student's name exactly as readClass produced it; otherwise the message
    // lists every name found.
    const bool named = std::any_of(answers.students.cbegin(), answers.students.cend(),
                                   [&](const StudentFile& s) { return s.name == options.only; });
    if (!named) {
        QStringList names;
        for (const StudentFile& s : answers.students) {
            names << s.name;
        }
        return QStringLiteral("няма отговори на „%1“; има на: %2")
            .arg(options.only, names.join(QStringLiteral(", ")));
    }
    // Reads the verdicts file under the same --out and --name, before saveReport keeps it under a
    // number. So --out and --name must be the same as in the earlier run.
    const QString file = QDir(options.out).filePath(options.name + kVerdictsFile);
    const files::BoundedRead read = files::readBounded(file, kMostStoreBytes);
    // A read error or a file cut at kMostStoreBytes both count as no earlier report, so a partial
    // file is never used.
    if (read.error != 0 || read.cut) {
        return QStringLiteral("няма по-ранен отчет с присъдите (%1); пуснете веднъж без --only")
            .arg(file);
    }
    // earlier carries both the stored verdicts and the name to check again into checkClass.
    earlier = {parseStore(read.bytes), options.only};
    return {};
}

// Keeps any earlier report first, then writes the four files in order and stops at the first
// failure. It returns that failure's cause, or an empty string. Files written before a failure
// stay in place.
QString saveReport(const ClassReport& report, const QString& base,
                   command_line::ToolOutput& output) {
    const files::KeptCopy earlier = keepEarlierReport(base);
    if (!earlier.result) {
        return earlier.result.cause;
    }
    if (!earlier.copyName.isEmpty()) {
        output.out += QStringLiteral(
                          "По-ранният отчет е запазен като %1.html, %1.csv, %1-сходни.csv и "
                          "%1-проверки.json\n")
                          .arg(earlier.copyName);
    }
    files::Result saved =
        files::saveBytes(base + QStringLiteral(".html"), reportHtml(report).toUtf8());
    if (saved) {
        saved = files::saveBytes(base + QStringLiteral(".csv"), reportCsv(report));
    }
    if (saved) {
        saved = files::saveBytes(base + QStringLiteral("-сходни.csv"), similarCsv(report));
    }
    if (saved) {
        // verdictsOf stores in this file what earlierVerdicts reads back through parseStore on a
        // later run with --only.
        saved = files::saveBytes(base + kVerdictsFile, storeJson(verdictsOf(report)));
    }
    return saved.cause;
}

}  // namespace

// The steps run in order: parse, help or version, tests, sandbox, answers, earlier verdicts,
// checks, save. Each failure before saving returns its code with nothing written. kNotAllChecked
// is the only code returned after the report is saved.
int runResultsCommand(const QStringList& arguments, command_line::ToolOutput& output,
                      const command_line::ProgressLine& progress, const QString& defaultTests,
                      const std::atomic_bool* interrupted) {
    Options options;
    // Set before parse so that --tests can replace it.
    options.tests = defaultTests;
    if (const QString wrong = parse(arguments, options); !wrong.isEmpty()) {
        output.err +=
            QStringLiteral("dulem-results: %1\n(dulem-results --help казва как)\n").arg(wrong);
        return kUsageError;
    }
    // When both are given, --help wins over --version. Both are answered before any tests or
    // answers are read.
    if (options.help) {
        output.out += QString::fromUtf8(kHelp).arg(defaultTests == kBuiltInTaskTests
                                                       ? QStringLiteral("вградените в програмата")
                                                       : defaultTests);
        return 0;
    }
    if (options.version) {
        output.out += QStringLiteral("dulem-results %1\n").arg(QStringLiteral(DULEM_VERSION));
        return 0;
    }
    // Loaded even with --no-run, because tests.tasks goes to checkClass either way.
    const check::TaskTestsLoad tests = check::loadTaskTests(options.tests);
    // A mistyped folder would check nothing and look like a class of texts.
    if (tests.tasks.isEmpty()) {
        output.err +=
            QStringLiteral("dulem-results: --tests: %1\n(dulem-results --help казва как)\n")
                .arg(tests.problems.join(QStringLiteral("; ")));
        return kUsageError;
    }
    check::Sandbox sandbox;
    check::CheckSetup setup;
    // With --no-run, sandbox and setup stay default-built and checkClass gets a null setup. The
    // sandbox is probed before any answer is read, so a missing helper fails early.
    if (options.run) {
        sandbox = check::Sandbox::detect();
        sandbox.stopWhen(interrupted);
        setup = check::setupWith(sandbox);
        // The sandbox's own problem is reported first; an empty compiler in setup is reported as
        // no g++.
        const QString missing = !sandbox.usable() ? sandbox.problem()
                                : setup.compiler.isEmpty() ? QStringLiteral("няма компилатор g++")
                                                           : QString();
        if (!missing.isEmpty()) {
            output.err += QStringLiteral(
                              "dulem-results: програмите не могат да се проверят безопасно: %1.\n"
                              "Нищо не е пускано. С --no-run се записва отчет без проверка.\n")
                              .arg(missing);
            return kNoSandbox;
        }
    }
    const ClassAnswers answers = readClass(options.paths);
    if (answers.students.isEmpty()) {
        output.err += QStringLiteral(
                          "dulem-results: няма нито един файл с отговори (otgowori@klas, "
                          "otgowori@urok); отчет не е записан.\n%1\n")
                          .arg(answers.problems.join(QLatin1Char('\n')));
        return kNoAnswers;
    }
    EarlierVerdicts earlier;
    if (!options.only.isEmpty()) {
        // A bad --only is a usage error and is reported before any program is checked.
        if (const QString why = earlierVerdicts(options, answers, earlier); !why.isEmpty()) {
            output.err += QStringLiteral("dulem-results: --only: %1.\n").arg(why);
            return kUsageError;
        }
    }
    // Turns checkClass's counts into the caller's progress line, and does nothing if no
    // ProgressLine was given.
    const Progress checked = [&](int done, int total) {
        if (progress) {
            progress(QStringLiteral("Проверени програми: %1 от %2").arg(done).arg(total));
        }
    };
    // setup is passed only when programs are run. earlier stays empty unless --only was given.
    ClassReport report = checkClass(answers, tests.tasks, options.run ? &setup : nullptr,
                                    options.jobs, checked, earlier);
    // Tested after checkClass returns, so an interrupted run writes nothing even though some
    // verdicts exist.
    if (interrupted != nullptr && interrupted->load()) {
        output.err += QStringLiteral("\ndulem-results: прекъснато; отчет не е записан.\n");
        return kInterrupted;
    }
    // Problems from loading the tests come first in the report's list.
    report.problems = tests.problems + report.problems;
    addShippedSources(report);
    report.title = QStringLiteral("%1 — %2").arg(
        options.name, QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    // Reads the limits from setup.runLimits. addressSpace >> 20 gives MiB, for example 268435456
    // >> 20 = 256. The 1 MiB of output is fixed text, not read from the limits.
    report.checking = options.run
                          ? QStringLiteral(
                                "Програмите са компилирани с g++ и пуснати в пясъчник "
                                "(без мрежа, до %1 s процесорно време, %2 MiB памет и "
                                "1 MiB изход на тест).")
                                .arg(setup.runLimits.cpuSeconds)
                                .arg(setup.runLimits.addressSpace >> 20)
                          : QStringLiteral("Програмите не са компилирани и пускани (--no-run).");
    // The result of mkpath is not checked. A folder that cannot be made shows up as a write
    // failure from saveReport.
    QDir().mkpath(options.out);
    const QString base = QDir(options.out).filePath(options.name);
    if (const QString cause = saveReport(report, base, output); !cause.isEmpty()) {
        output.err += QStringLiteral("dulem-results: отчетът не може да се запише в %1.\n%2\n")
                          .arg(options.out, cause);
        return kWriteFailed;
    }
    // The count of notes is the class-wide problems plus each answer file's own problems.
    int noted = static_cast<int>(report.problems.size());
    for (const ClassReport::Row& row : report.rows) {
        noted += static_cast<int>(row.file.sheet.problems.size());
    }
    output.out += QStringLiteral(
                      "Файлове с отговори: %1; бележки: %2.\n"
                      "Отчет: %3.html, %3.csv и %3-сходни.csv\n")
                      .arg(QString::number(report.rows.size()), QString::number(noted), base);
    // Runs only after a successful save; any unchecked program turns exit 0 into kNotAllChecked.
    if (const int unchecked = checkerFailures(report); unchecked > 0) {
        output.err += QStringLiteral(
                          "dulem-results: %1 програми не можаха да се проверят (в отчета: „не "
                          "е проверена“ и защо); това не е грешка на учениците. Пуснете "
                          "проверката отново, например с по-малко --jobs.\n")
                          .arg(unchecked);
        return kNotAllChecked;
    }
    return 0;
}

}  // namespace results
