// SPDX-License-Identifier: GPL-3.0-or-later
#include "report.h"

#include "example_report.h"
#include "similarity.h"

#include <QRegularExpression>
#include <QSet>

namespace results {

namespace {

// The class names here are the ones cellClass, cellHtml and the other builders emit, so a rename
// must happen in both places. A td is position: relative so that its div.panel, absolutely placed
// at top: 100%, opens just under the clicked cell. td.late anchors the panel to the cell's right
// edge instead. For print, panels and hints are hidden and the cell colours are forced to print.
const char* const kStyle = R"(
body { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; font-size: 14px;
       margin: 1em; color: #111; }
h1 { font-size: 1.4em; margin: 0 0 .2em; }
h2 { font-size: 1.15em; }
p.about { margin: .2em 0 .5em; color: #333; }
table { border-collapse: collapse; }
th, td { border: 1px solid #888; padding: .15em .3em; vertical-align: top; line-height: 1.25; }
thead th { background: #e8e8e8; }
tbody th { text-align: left; font-weight: normal; max-width: 12em; overflow-wrap: anywhere; }
tr.rates td, tr.rates th { background: #f3f3f3; font-size: .85em; }
tr.earlier th { background: #fff; font-weight: bold; padding-top: .6em; }
tr.earlier-row td, tr.earlier-row th { opacity: .75; }
pre.lines span.bad { background: #f6c9c4; display: block; }
p.hint { color: #0b4f8a; }
div.pair { display: flex; gap: .5em; }
div.pair > div { flex: 1; min-width: 0; }
td { text-align: center; position: relative; white-space: nowrap; }
td.ok { background: #c8ecc8; }
td.part { background: #fbeeb8; }
td.fail { background: #f6c9c4; }
td.cerr { background: #e3d0ef; }
td.norec { background: #f9d3a0; }
td.review { background: #d6e9f8; }
td.text, td.unchecked { background: #eef2f7; }
td.none { color: #999; }
td.total { font-weight: bold; }
td.copied { outline: 3px solid #b0006a; outline-offset: -3px; }
span.copy { color: #b0006a; font-weight: bold; }
summary { cursor: pointer; }
div.panel { position: absolute; top: 100%; left: 0; z-index: 3; width: 36em; text-align: left;
            white-space: normal; background: #fff; border: 1px solid #666; padding: .3em .5em;
            box-shadow: 0 3px 10px rgba(0, 0, 0, .3); }
td.late div.panel { left: auto; right: 0; }
pre { white-space: pre-wrap; font-size: .85em; background: #fafafa; border: 1px solid #ddd;
      padding: .4em; margin: .3em 0; max-height: 24em; overflow: auto; }
.why { color: #8a1c10; }
ul.notes li { margin: .2em 0; }
.legend span:not(.hint) { display: inline-block; padding: .05em .4em; margin: .1em .3em .1em 0;
                          border: 1px solid #888; }
@media print {
  @page { size: A4 landscape; margin: 10mm; }
  body { margin: 0; font-size: 8pt; }
  .hint, div.panel { display: none; }
  summary { list-style: none; }
  summary::-webkit-details-marker { display: none; }
  tr { break-inside: avoid; }
  td { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
}
)";

// Every name, path, answer and message goes through this before it reaches the page, title
// attributes included; toHtmlEscaped also escapes the double quote, so a value cannot end an
// attribute early.
QString esc(const QString& text) {
    return text.toHtmlEscaped();
}

// Maps each cell kind to its CSS class in kStyle; the legend in reportHtml repeats the same
// colours inline, so a colour change touches all three.
QString cellClass(const ClassReport::Row& row, int task) {
    switch (cellKind(row, task)) {
        case CellKind::NoAnswer:
            return QStringLiteral("none");
        case CellKind::Text:
            return QStringLiteral("text");
        case CellKind::NotChecked:
            return QStringLiteral("unchecked");
        case CellKind::CompileError:
            return QStringLiteral("cerr");
        case CellKind::NoRecursion:
            return QStringLiteral("norec");
        case CellKind::Review:
            return QStringLiteral("review");
        case CellKind::AllPassed:
            return QStringLiteral("ok");
        case CellKind::SomePassed:
            return QStringLiteral("part");
        case CellKind::NonePassed:
            // NonePassed leaves the switch, and the return after it gives "fail", so the function
            // returns a class for every value.
            break;
    }
    return QStringLiteral("fail");
}

// The answer with its line numbers; the lines the compiler names are marked.
QString numberedAnswer(const QString& answer, const QString& compilerSays) {
    static const QRegularExpression named(QStringLiteral("answer\\.cpp:(\\d+):"));
    QSet<int> bad;
    for (auto it = named.globalMatch(compilerSays); it.hasNext();) {
        bad.insert(it.next().captured(1).toInt());
    }
    const QStringList lines = answer.split(QLatin1Char('\n'));
    const int width = static_cast<int>(QString::number(lines.size()).size());
    QString html;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const QString line =
            QStringLiteral("%1  %2").arg(n, width).arg(esc(lines[i])) + QLatin1Char('\n');
        // A marked span is display: block and so ends its own line; its newline is chopped, or a
        // blank line would follow every marked line.
        html += bad.contains(n)
                    ? QStringLiteral("<span class=\"bad\">%1</span>").arg(line.chopped(1))
                    : line;
    }
    return QStringLiteral("<pre class=\"lines\">%1</pre>").arg(html);
}

// A line in Bulgarian for the mistakes a class makes most often.
QString compilerHint(const QString& answer, const QString& compilerSays) {
    // The hints are tried in order and the first one found wins, so void main is named even when
    // the compiler also reports a missing header.
    static const QRegularExpression voidMain(QStringLiteral("\\bvoid\\s+main\\s*\\("));
    if (answer.contains(voidMain)) {
        return QStringLiteral("main връща int: „int main()“, не „void main()“.");
    }
    if (const QString header = check::missingHeaderHint(compilerSays); !header.isEmpty()) {
        return header;
    }
    // Matches the wording of a message that compilerSays is expected to hold when the program has
    // no main, not a compiler diagnostic format.
    if (compilerSays.contains(QStringLiteral("няма функция main"))) {
        return QStringLiteral("Програмата няма функция main: задачата иска цяла програма.");
    }
    // A message that begins with "компилаторът" is taken to mean the compile itself was stopped
    // for time or memory.
    if (compilerSays.startsWith(QStringLiteral("компилаторът"))) {
        return QStringLiteral(
            "Компилаторът беше спрян: програмата му иска твърде много време или памет.");
    }
    // An empty hint makes verdictDetails add no hint paragraph.
    return {};
}

QString shownInput(const QString& input) {
    // An empty input is named, so an empty box is not mistaken for lost data.
    return input.isEmpty() ? QStringLiteral("(няма вход)") : input;
}

// A case's input, then what was printed beside what was expected.
QString caseHtml(const QString& what, const check::Failure& f) {
    // One arg() call fills all five places, so text in an earlier value that looks like "%3" is
    // never replaced by a later one; an empty output is shown as "(нищо)".
    return QStringLiteral(
               "<p class=\"why\">%1: %2</p><p>Вход:</p><pre>%3</pre><div class=\"pair\">"
               "<div><p>Изведено:</p><pre>%4</pre></div><div><p>Очаква се:</p><pre>%5</pre>"
               "</div></div>")
        .arg(esc(what), esc(f.reason), esc(shownInput(f.input)),
             esc(f.printed.isEmpty() ? QStringLiteral("(нищо)") : f.printed), esc(f.expected));
}

// The sections stack: a missing recursion can come with compile errors, or with a failed case and
// a case to review.
QString verdictDetails(const check::Verdict& v, const QString& answer) {
    QString html;
    if (v.recursion == check::Verdict::Recursion::None) {
        html += QStringLiteral(
            "<p class=\"why\">Условието иска рекурсия, а в програмата никоя функция не "
            "се извиква сама (пряко или чрез друга).</p>");
    }
    if (v.state == check::Verdict::State::CompileError) {
        html += QStringLiteral("<p class=\"why\">Грешки при компилиране:</p><pre>%1</pre>")
                    .arg(esc(v.compilerSays));
        if (const QString hint = compilerHint(answer, v.compilerSays); !hint.isEmpty()) {
            html += QStringLiteral("<p class=\"hint\">%1</p>").arg(esc(hint));
        }
    }
    // The failed case is shown only when some test was neither passed nor left for review. With
    // total 5, passed 3 and review 1, 4 < 5 shows it; with passed 4 and review 1 only the review
    // case is shown.
    if (v.state == check::Verdict::State::Checked && v.passed + v.review < v.total) {
        html += caseHtml(QStringLiteral("Първият неуспешен тест"), v.failure);
    }
    if (v.state == check::Verdict::State::Checked && v.review > 0) {
        html += caseHtml(QStringLiteral("За преглед"), v.reviewCase);
    }
    return html;
}

// For an answer the teacher reads, the author's beside it.
QString authorsAnswerHtml(int task, const ClassReport& report) {
    // The author's answer is shown only for a task with tests whose answer is text or marked for
    // review, and only when one is stored.
    const auto tests = report.tests.constFind(task);
    if (tests == report.tests.cend() ||
        (tests->answer != check::TaskTests::Answer::Text && !tests->review) ||
        report.authorsAnswers.value(task).isEmpty()) {
        return {};
    }
    return QStringLiteral("<p>Отговор на автора:</p><pre>%1</pre>")
        .arg(esc(report.authorsAnswers.value(task)));
}

// The pairs of similar answers a cell belongs to, by row and task.
using Copies = QHash<std::pair<int, int>, QStringList>;

// Each pair is entered under both of its cells, each naming the other file with the shared
// percent. A cell in several pairs for one task gathers all of them.
Copies copiesOf(const ClassReport& report, const QList<SimilarPair>& pairs) {
    Copies copies;
    for (const SimilarPair& pair : pairs) {
        const QString shared = QStringLiteral(" (%1 % общ код)").arg(pair.percent);
        copies[{pair.first, pair.task}] << report.rows[pair.second].file.name + shared;
        copies[{pair.second, pair.task}] << report.rows[pair.first].file.name + shared;
    }
    return copies;
}

QString cellHtml(int r, int task, const ClassReport& report, const Copies& copies) {
    const ClassReport::Row& row = report.rows[r];
    // A task without a verdict in this row gets a bare dash with no panel, the same as cellKind's
    // NoAnswer.
    if (!row.verdicts.contains(task)) {
        return QStringLiteral("<td class=\"none\">—</td>");
    }
    const QStringList similar = copies.value({r, task});
    QString text = cellText(row, task, report);
    QString classes = cellClass(row, task);
    QString mark;
    QString note;
    if (!similar.isEmpty()) {
        text += QStringLiteral("; сходен с ") + similar.join(QStringLiteral(", "));
        classes += QStringLiteral(" copied");
        mark = QStringLiteral(" <span class=\"copy\">≈</span>");
        note = QStringLiteral("<p class=\"why\">Сходен отговор: %1 (виж „Сходни отговори“).</p>")
                   .arg(esc(similar.join(QStringLiteral(", "))));
    }
    // The panel opens towards the table's middle.
    if (report.tasks.indexOf(task) >= report.tasks.size() / 2) {
        classes += QStringLiteral(" late");
    }
    const QString answer = row.file.sheet.answers.value(task);
    const check::Verdict& verdict = row.verdicts[task];
    QString details = verdictDetails(verdict, answer);
    if (row.withoutProse.contains(task)) {
        details += QStringLiteral(
            "<p class=\"why\">Функциите са написани, а отговорите на въпросите на "
            "задачата липсват.</p>");
    }
    // The title holds the cell's words plus any similarity note as a hover tooltip. The details
    // element opens the panel on a click, with the similarity note first, then the numbered
    // answer, the verdict's details and the author's answer.
    return QStringLiteral(
               "<td class=\"%1\" title=\"%2\"><details><summary>%3%4</summary>"
               "<div class=\"panel\"><p>Отговор на задача %5:</p>%6%7%8</div></details></td>")
        .arg(classes, esc(text), esc(cellSymbol(row, task)), mark, QString::number(task),
             note + numberedAnswer(answer, verdict.compilerSays), details,
             authorsAnswerHtml(task, report));
}

// The full path is the header's tooltip. A ⚠ marks a file whose sheet had problems, which
// notesHtml lists under the table.
QString studentHeader(const ClassReport::Row& row) {
    const StudentFile& f = row.file;
    if (f.sheet.problems.isEmpty()) {
        return QStringLiteral("<th title=\"%1\">%2</th>").arg(esc(f.path), esc(f.name));
    }
    return QStringLiteral("<th title=\"%1\">%2 <span class=\"why\">⚠</span></th>")
        .arg(esc(f.path), esc(f.name));
}

// Problems with the input as a whole come first, then each file's problems and its text outside
// any task. With nothing to note, no heading is written.
QString notesHtml(const ClassReport& report) {
    QString items;
    for (const QString& p : report.problems) {
        items += QStringLiteral("<li>%1</li>").arg(esc(p));
    }
    for (const ClassReport::Row& row : report.rows) {
        const StudentFile& f = row.file;
        for (const QString& p : f.sheet.problems) {
            items +=
                QStringLiteral("<li><b>%1</b> (%2): %3</li>").arg(esc(f.name), esc(f.path), esc(p));
        }
        if (!f.sheet.unassigned.isEmpty()) {
            items += QStringLiteral(
                         "<li><b>%1</b>: текст извън задачите<details><summary>покажи"
                         "</summary><pre>%2</pre></details></li>")
                         .arg(esc(f.name), esc(f.sheet.unassigned));
        }
    }
    return items.isEmpty()
               ? QString()
               : QStringLiteral("<h2>Бележки по файловете</h2><ul class=\"notes\">%1</ul>")
                     .arg(items);
}

// Answers that share most of their code, each pair side by side.
QString similarHtml(const ClassReport& report, const QList<SimilarPair>& pairs) {
    // Rows are looked up by the pair's indexes, which similarAnswers takes from report.rows.
    QString items;
    for (const SimilarPair& pair : pairs) {
        const ClassReport::Row& a = report.rows[pair.first];
        const ClassReport::Row& b = report.rows[pair.second];
        // One arg() for all: a name such as "pc%1" must not take a later value.
        items += QStringLiteral(
                     "<li>Задача %1: <b>%2</b> и <b>%3</b> — %4 % общ код"
                     "<details><summary>покажи</summary><div class=\"pair\"><div><p>%2</p>"
                     "<pre>%5</pre></div><div><p>%3</p><pre>%6</pre></div></div></details></li>")
                     .arg(QString::number(pair.task), esc(a.file.name), esc(b.file.name),
                          QString::number(pair.percent), esc(a.file.sheet.answers.value(pair.task)),
                          esc(b.file.sheet.answers.value(pair.task)));
    }
    // No pairs means no section at all. The paragraph describes the comparison to the reader, so
    // it must be kept in step with the similarity code.
    return items.isEmpty()
               ? QString()
               : QStringLiteral(
                     "<h2>Сходни отговори</h2><p class=\"about\">Двойки програми на една "
                     "задача с общ код в поне 80 % от по-кратката. Сравнява се строежът на "
                     "програмата: имената на променливите и функциите, числата и текстовете в "
                     "нея, коментарите, празните места и редът на функциите не променят "
                     "нищо, а решението на автора не се брои. В таблицата клетките им са "
                     "оградени и отбелязани с ≈.</p><ul class=\"notes\">%1</ul>")
                     .arg(items);
}

// How the class did on each task: solved of answered and the share; for a
// task whose answers the teacher reads, how many there are to read.
QString ratesRow(const ClassReport& report) {
    // One cell per task in report.tasks order, then a last cell with the class's total of solved
    // answers.
    QString row = QStringLiteral("<tr class=\"rates\"><th>Решили / отговорили</th>");
    int solvedAll = 0;
    for (const int task : report.tasks) {
        const TaskTotals totals = taskTotals(report, task);
        solvedAll += totals.solved;
        const bool text = report.tests.value(task).answer == check::TaskTests::Answer::Text;
        QString cell;
        // A task nobody answered and with nothing unchecked gets a dash.
        if (totals.answered == 0 && totals.unchecked == 0) {
            cell = QStringLiteral("—");
        } else if (!text && totals.answered > 0) {
            cell = QStringLiteral("%1/%2<br>%3 %")
                       .arg(QString::number(totals.solved), QString::number(totals.answered),
                            QString::number(qRound(100.0 * totals.solved / totals.answered)));
        }
        // The review and unchecked counts are added under a line break only when something
        // precedes them, so a text task with 4 answers to read shows just "за преглед: 4".
        if (totals.review > 0) {
            cell += (cell.isEmpty() ? QString() : QStringLiteral("<br>")) +
                    QStringLiteral("за преглед: %1").arg(totals.review);
        }
        if (totals.unchecked > 0) {
            cell += (cell.isEmpty() ? QString() : QStringLiteral("<br>")) +
                    QStringLiteral("? %1").arg(totals.unchecked);
        }
        row += QStringLiteral("<td>%1</td>").arg(cell);
    }
    // solvedAll is the sum of the per-task solved counts above.
    return row + QStringLiteral("<td class=\"total\">%1</td></tr>\n").arg(solvedAll);
}

QString rowHtml(int r, const ClassReport& report, const Copies& copies) {
    const ClassReport::Row& row = report.rows[r];
    // Rows of earlier records are dimmed through the earlier-row class.
    QString html =
        QStringLiteral("<tr%1>").arg(row.file.earlierCopy ? QStringLiteral(" class=\"earlier-row\"")
                                                          : QString()) +
        studentHeader(row);
    for (const int task : report.tasks) {
        html += cellHtml(r, task, report, copies);
    }
    // The last cell is the row's solvedCount, the same number the CSV puts under "Решени".
    return html + QStringLiteral("<td class=\"total\">%1</td></tr>\n").arg(solvedCount(row));
}

// "1 файл", "2 файла": a count takes the singular for one alone.
QString counted(qsizetype n, const QString& one, const QString& many) {
    // Only exactly one takes the singular; 0 takes the plural, as in "0 файла".
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? one : many);
}

}  // namespace

QString reportHtml(const ClassReport& report) {
    // The header has two rows: the name and total cells span both, and "Задача" spans one column
    // per task, whose numbers fill the second row.
    QString head = QStringLiteral(
                       "<tr><th rowspan=\"2\">Ученик (компютър)</th>"
                       "<th colspan=\"%1\">Задача</th><th rowspan=\"2\" "
                       "class=\"total\">Решени</th></tr><tr>")
                       .arg(report.tasks.size());
    for (const int task : report.tasks) {
        head += QStringLiteral("<th>%1</th>").arg(task);
    }
    head += QStringLiteral("</tr>");
    // The pairs are found once and feed both the cell marks and the "Сходни отговори" section, so
    // the two always agree.
    const QList<SimilarPair> pairs = similarAnswers(report);
    const Copies copies = copiesOf(report, pairs);
    QString body;
    QString earlier;
    qsizetype current = 0;
    // Current rows go into the body in their order. Earlier records are collected apart, to follow
    // the rates row under their own heading.
    for (qsizetype r = 0; r < report.rows.size(); ++r) {
        if (report.rows[r].file.earlierCopy) {
            earlier += rowHtml(static_cast<int>(r), report, copies);
        } else {
            body += rowHtml(static_cast<int>(r), report, copies);
            ++current;
        }
    }
    body += ratesRow(report);
    if (!earlier.isEmpty()) {
        // The heading spans the name column, every task column and the total.
        body += QStringLiteral(
                    "<tr class=\"earlier\"><th colspan=\"%1\">По-ранни записи на компютрите "
                    "(запазени от урока при ново пускане; не се броят)</th></tr>\n")
                    .arg(report.tasks.size() + 2) +
                earlier;
    }
    // Every row not counted as current is an earlier record.
    const qsizetype copiesCount = report.rows.size() - current;
    const QString about =
        counted(current, QStringLiteral("файл"), QStringLiteral("файла")) +
        QStringLiteral(" с отговори") +
        (copiesCount > 0
             ? QStringLiteral(" и ") + counted(copiesCount, QStringLiteral("по-ранен запис"),
                                               QStringLiteral("по-ранни записа"))
             : QString()) +
        QStringLiteral(". ");
    // The title fills %1 twice, in the head and as the h1. The legend's inline colours repeat
    // those in kStyle, and report.checking follows the file counts in one paragraph.
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"bg\"><head><meta charset=\"utf-8\">"
               "<title>%1</title><style>%2</style></head><body>\n<h1>%1</h1>\n"
               "<p class=\"about\">%3%4</p>\n"
               "<p class=\"legend\"><span style=\"background:#c8ecc8\">✓ всички тестове"
               "</span><span style=\"background:#fbeeb8\">◐ част от тестовете</span><span "
               "style=\"background:#f6c9c4\">✗ нито един тест</span><span "
               "style=\"background:#e3d0ef\">⚠ не се компилира</span><span "
               "style=\"background:#f9d3a0\">↺ без рекурсия</span><span "
               "style=\"background:#d6e9f8\">◎ за преглед</span><span "
               "style=\"background:#eef2f7\">✎ текст</span><span "
               "style=\"background:#eef2f7\">? не е проверена</span><span "
               "style=\"outline:3px solid #b0006a\">≈ сходен с друг</span> <span class=\"hint\">"
               "Щракнете клетка, за да видите отговора.</span></p>\n"
               "<div class=\"table\"><table><thead>%5</thead><tbody>\n%6</tbody></table></div>\n"
               "%7%8</body></html>\n")
        .arg(esc(report.title), QString::fromUtf8(kStyle), esc(about), esc(report.checking), head,
             body, similarHtml(report, pairs), notesHtml(report));
}

namespace {

// A quoted field; a spreadsheet would run a name such as "=HYPERLINK(...)"
// as a formula.
QString csvField(const QString& text) {
    // A field starting with =, +, -, @, a tab or a carriage return gets a leading apostrophe
    // before quoting. "=HYPERLINK("x")" becomes "'=HYPERLINK(""x"")"", with inner quotes doubled.
    static const QRegularExpression formula(QStringLiteral("^[=+\\-@\t\r]"));
    QString quoted = text.contains(formula) ? QLatin1Char('\'') + text : text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The numbers of a cell for a spreadsheet: tests passed, tests in all,
// compiles (1/0), recursion (1/0); empty where they do not apply. A cell the
// teacher reads says "преглед" in place of the tests passed, an answer that
// is no program "текст".
QStringList csvNumbers(const ClassReport::Row& row, int task, const ClassReport& report) {
    // There are always four fields, so each cell fills exactly the four header columns of its
    // task. A task without a verdict gives four empty fields.
    if (!row.verdicts.contains(task)) {
        return {QString(), QString(), QString(), QString()};
    }
    const check::Verdict& v = row.verdicts[task];
    const CellKind kind = cellKind(row, task);
    // A text cell puts its word in the first field and leaves the other three empty.
    if (kind == CellKind::Text) {
        const bool read = report.tests.value(task).answer == check::TaskTests::Answer::Text;
        return {read ? QStringLiteral("преглед") : QStringLiteral("текст"), QString(), QString(),
                QString()};
    }
    // Recursion is 1 or 0 only when the verdict says it recurses or lacks recursion. Any other
    // recursion value leaves the field empty.
    const QString recursion = v.recursion == check::Verdict::Recursion::Recurses
                                  ? QStringLiteral("1")
                              : v.recursion == check::Verdict::Recursion::None ? QStringLiteral("0")
                                                                               : QString();
    switch (v.state) {
        case check::Verdict::State::Checked:
            return {
                kind == CellKind::Review ? QStringLiteral("преглед") : QString::number(v.passed),
                QString::number(v.total), QStringLiteral("1"), recursion};
        case check::Verdict::State::CompileError:
            // For a program that did not compile, no passed count or recursion is given, but the
            // number of tests is kept.
            return {QString(), QString::number(v.total), QStringLiteral("0"), QString()};
        case check::Verdict::State::Text:
        case check::Verdict::State::NotChecked:
            break;
    }
    // The Text and NotChecked states end here with four empty fields.
    return {QString(), QString(), QString(), QString()};
}

}  // namespace

// Fields are separated by semicolons and lines end in CRLF. Earlier records are written as rows
// too, in report.rows order.
QByteArray reportCsv(const ClassReport& report) {
    QStringList lines;
    QStringList head{csvField(QStringLiteral("Ученик"))};
    for (const int task : report.tasks) {
        for (const char* what : {"тестове", "от", "компилира", "рекурсия"}) {
            head << csvField(
                QStringLiteral("Задача %1: %2").arg(task).arg(QString::fromUtf8(what)));
        }
    }
    head << csvField(QStringLiteral("Решени"));
    lines << head.join(QLatin1Char(';'));
    for (const ClassReport::Row& row : report.rows) {
        // Only the name and header texts go through csvField. Numbers and the fixed words in
        // csvNumbers are written bare.
        QStringList cells{csvField(row.file.name)};
        for (const int task : report.tasks) {
            cells << csvNumbers(row, task, report);
        }
        cells << QString::number(solvedCount(row));
        lines << cells.join(QLatin1Char(';'));
    }
    // The UTF-8 byte order mark goes first so that a spreadsheet reads the Cyrillic text as UTF-8.
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

}  // namespace results

namespace results {

// Uses the same format as reportCsv, with the header quoted by hand. It calls similarAnswers again
// rather than taking the pairs from reportHtml.
QByteArray similarCsv(const ClassReport& report) {
    QStringList lines{QStringLiteral("\"Задача\";\"Ученик 1\";\"Ученик 2\";\"Общ код %\"")};
    for (const SimilarPair& pair : similarAnswers(report)) {
        lines << QStringList{QString::number(pair.task),
                             csvField(report.rows[pair.first].file.name),
                             csvField(report.rows[pair.second].file.name),
                             QString::number(pair.percent)}
                     .join(QLatin1Char(';'));
    }
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

}  // namespace results
