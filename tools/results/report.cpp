// SPDX-License-Identifier: GPL-3.0-or-later
#include "report.h"

#include "similarity.h"

#include <QRegularExpression>
#include <QSet>

namespace results {

namespace {

const char* const kStyle = R"(
body { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; margin: 1.5em; color: #111; }
h1 { font-size: 1.5em; margin: 0 0 .3em; }
p.about { margin: .2em 0 1em; color: #333; }
div.table { overflow-x: auto; max-width: 100%; }
table { border-collapse: separate; border-spacing: 0; }
th, td { border: 1px solid #888; padding: .25em .45em; vertical-align: top; }
thead th { background: #e8e8e8; }
tbody th { text-align: left; white-space: nowrap; font-weight: normal; background: #fff; }
thead tr:first-child th:first-child, tbody th { position: sticky; left: 0; z-index: 1; }
.total { position: sticky; right: 0; background: #fff; }
thead .total { background: #e8e8e8; }
tr.rates td, tr.rates th { background: #f3f3f3; font-size: .9em; }
pre.lines span.bad { background: #f6c9c4; display: block; }
p.hint { color: #0b4f8a; }
div.pair { display: flex; gap: .5em; }
div.pair pre { flex: 1; }
td { text-align: center; min-width: 3.2em; }
td.ok { background: #c8ecc8; }
td.part { background: #fbeeb8; }
td.fail { background: #f6c9c4; }
td.cerr { background: #e3d0ef; }
td.norec { background: #f9d3a0; }
td.text, td.unchecked { background: #eef2f7; }
td.none { color: #999; }
td.total { font-weight: bold; }
summary { cursor: pointer; white-space: nowrap; }
details[open] { text-align: left; width: 26em; }
pre { white-space: pre-wrap; font-size: .85em; background: #fafafa; border: 1px solid #ddd;
      padding: .4em; margin: .3em 0; max-height: 30em; overflow: auto; }
.why { color: #8a1c10; }
ul.notes li { margin: .2em 0; }
.legend span:not(.hint) { display: inline-block; padding: .1em .5em; margin-right: .4em; border: 1px solid #888; }
@media print {
  @page { size: landscape; margin: 12mm; }
  body { margin: 0; font-size: 9pt; }
  .hint { display: none; }
  summary { list-style: none; }
  summary::-webkit-details-marker { display: none; }
  td, th { padding: .15em .3em; }
  tr { break-inside: avoid; }
  td { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
}
)";

QString esc(const QString& text) {
    return text.toHtmlEscaped();
}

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
        case CellKind::AllPassed:
            return QStringLiteral("ok");
        case CellKind::SomePassed:
            return QStringLiteral("part");
        case CellKind::NonePassed:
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
        html += bad.contains(n)
                    ? QStringLiteral("<span class=\"bad\">%1</span>").arg(line.chopped(1))
                    : line;
    }
    return QStringLiteral("<pre class=\"lines\">%1</pre>").arg(html);
}

// A line in Bulgarian for the mistakes a class makes most often.
QString compilerHint(const QString& answer, const QString& compilerSays) {
    static const QRegularExpression voidMain(QStringLiteral("\\bvoid\\s+main\\s*\\("));
    if (answer.contains(voidMain)) {
        return QStringLiteral("main връща int: „int main()“, не „void main()“.");
    }
    if (answer.contains(QStringLiteral(".h>")) &&
        compilerSays.contains(QStringLiteral("No such file"))) {
        return QStringLiteral(
            "Заглавни файлове като <iostream.h> са на стари компилатори: „#include "
            "<iostream>“ и „using namespace std;“.");
    }
    if (compilerSays.contains(QStringLiteral("няма функция main"))) {
        return QStringLiteral("Програмата няма функция main: задачата иска цяла програма.");
    }
    if (compilerSays.startsWith(QStringLiteral("компилаторът"))) {
        return QStringLiteral(
            "Компилаторът беше спрян: програмата му иска твърде много време или памет.");
    }
    return {};
}

QString shownInput(const QString& input) {
    return input.isEmpty() ? QStringLiteral("(няма вход)") : input;
}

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
    if (v.state == check::Verdict::State::Checked && v.passed < v.total) {
        const check::Failure& f = v.failure;
        html += QStringLiteral(
                    "<p class=\"why\">Първият неуспешен тест: %1</p>"
                    "<p>Вход:</p><pre>%2</pre><p>Очаква се:</p><pre>%3</pre>"
                    "<p>Изведено:</p><pre>%4</pre>")
                    .arg(esc(f.reason), esc(shownInput(f.input)), esc(f.expected),
                         esc(f.printed.isEmpty() ? QStringLiteral("(нищо)") : f.printed));
    }
    return html;
}

// For an answer the teacher reads, the author's beside it.
QString authorsAnswerHtml(int task, const ClassReport& report) {
    const auto tests = report.tests.constFind(task);
    if (tests == report.tests.cend() ||
        (tests->answer != check::TaskTests::Answer::Text && !tests->review) ||
        report.authorsAnswers.value(task).isEmpty()) {
        return {};
    }
    return QStringLiteral("<p>Отговор на автора:</p><pre>%1</pre>")
        .arg(esc(report.authorsAnswers.value(task)));
}

QString cellHtml(const ClassReport::Row& row, int task, const ClassReport& report) {
    const QString cls = cellClass(row, task);
    const QString text = cellText(row, task, report);
    if (!row.verdicts.contains(task)) {
        return QStringLiteral("<td class=\"none\">—</td>");
    }
    const QString answer = row.file.sheet.answers.value(task);
    const check::Verdict& verdict = row.verdicts[task];
    return QStringLiteral(
               "<td class=\"%1\" title=\"%2\"><details><summary>%3</summary>"
               "<p>Отговор на задача %4:</p>%5%6</details></td>")
        .arg(cls, esc(text), esc(cellSymbol(row, task)), QString::number(task),
             numberedAnswer(answer, verdict.compilerSays),
             verdictDetails(verdict, answer) + authorsAnswerHtml(task, report));
}

QString studentHeader(const ClassReport::Row& row) {
    const StudentFile& f = row.file;
    if (f.sheet.problems.isEmpty()) {
        return QStringLiteral("<th title=\"%1\">%2</th>").arg(esc(f.path), esc(f.name));
    }
    return QStringLiteral("<th title=\"%1\">%2 <span class=\"why\">⚠</span></th>")
        .arg(esc(f.path), esc(f.name));
}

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
QString similarHtml(const ClassReport& report) {
    QString items;
    for (const SimilarPair& pair : similarAnswers(report)) {
        const ClassReport::Row& a = report.rows[pair.first];
        const ClassReport::Row& b = report.rows[pair.second];
        // One arg() for all: a name such as "pc%1" must not take a later value.
        items += QStringLiteral(
                     "<li>Задача %1: <b>%2</b> и <b>%3</b> — %4 % общ код"
                     "<details><summary>покажи</summary><div class=\"pair\"><pre>%5</pre>"
                     "<pre>%6</pre></div></details></li>")
                     .arg(QString::number(pair.task), esc(a.file.name), esc(b.file.name),
                          QString::number(pair.percent), esc(a.file.sheet.answers.value(pair.task)),
                          esc(b.file.sheet.answers.value(pair.task)));
    }
    return items.isEmpty()
               ? QString()
               : QStringLiteral(
                     "<h2>Сходни отговори</h2><p class=\"about\">Двойки програми на една "
                     "задача с общ код в поне 80 % от по-кратката (без решението на автора, "
                     "коментарите и празните места).</p><ul class=\"notes\">%1</ul>")
                     .arg(items);
}

// How the class did on each task: solved of answered, and the share.
QString ratesRow(const ClassReport& report) {
    QString row = QStringLiteral("<tr class=\"rates\"><th>Решили / отговорили</th>");
    int solvedAll = 0;
    for (const int task : report.tasks) {
        const TaskTotals totals = taskTotals(report, task);
        solvedAll += totals.solved;
        QString cell =
            totals.answered == 0
                ? QStringLiteral("—")
                : QStringLiteral("%1/%2<br>%3 %")
                      .arg(QString::number(totals.solved), QString::number(totals.answered),
                           QString::number(qRound(100.0 * totals.solved / totals.answered)));
        if (totals.unchecked > 0) {
            cell += QStringLiteral("<br>? %1").arg(totals.unchecked);
        }
        row += QStringLiteral("<td>%1</td>").arg(cell);
    }
    return row + QStringLiteral("<td class=\"total\">%1</td></tr>\n").arg(solvedAll);
}

}  // namespace

QString reportHtml(const ClassReport& report) {
    QString head = QStringLiteral(
                       "<tr><th rowspan=\"2\">Ученик (компютър)</th>"
                       "<th colspan=\"%1\">Задача</th><th rowspan=\"2\" "
                       "class=\"total\">Решени</th></tr><tr>")
                       .arg(report.tasks.size());
    for (const int task : report.tasks) {
        head += QStringLiteral("<th>%1</th>").arg(task);
    }
    head += QStringLiteral("</tr>");
    QString body;
    for (const ClassReport::Row& row : report.rows) {
        body += QStringLiteral("<tr>") + studentHeader(row);
        for (const int task : report.tasks) {
            body += cellHtml(row, task, report);
        }
        body += QStringLiteral("<td class=\"total\">%1</td></tr>\n").arg(solvedCount(row));
    }
    body += ratesRow(report);
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"bg\"><head><meta charset=\"utf-8\">"
               "<title>%1</title><style>%2</style></head><body>\n<h1>%1</h1>\n"
               "<p class=\"about\">%3 файла с отговори. %4</p>\n"
               "<p class=\"legend\"><span style=\"background:#c8ecc8\">✓ всички тестове"
               "</span><span style=\"background:#fbeeb8\">◐ част от тестовете</span><span "
               "style=\"background:#f6c9c4\">✗ нито един тест</span><span "
               "style=\"background:#e3d0ef\">⚠ не се компилира</span><span "
               "style=\"background:#f9d3a0\">↺ без рекурсия</span><span "
               "style=\"background:#eef2f7\">✎ текст</span><span "
               "style=\"background:#eef2f7\">? не е проверена</span> <span class=\"hint\">"
               "Щракнете клетка, за да видите отговора.</span></p>\n"
               "<div class=\"table\"><table><thead>%5</thead><tbody>\n%6</tbody></table></div>\n"
               "%7%8</body></html>\n")
        .arg(esc(report.title), QString::fromUtf8(kStyle), QString::number(report.rows.size()),
             esc(report.checking), head, body, similarHtml(report), notesHtml(report));
}

namespace {

// A quoted field; a spreadsheet would run a name such as "=HYPERLINK(...)"
// as a formula.
QString csvField(const QString& text) {
    static const QRegularExpression formula(QStringLiteral("^[=+\\-@\t\r]"));
    QString quoted = text.contains(formula) ? QLatin1Char('\'') + text : text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The numbers of a cell for a spreadsheet: tests passed, tests in all,
// compiles (1/0), recursion (1/0); empty where they do not apply.
QStringList csvNumbers(const ClassReport::Row& row, int task) {
    if (!row.verdicts.contains(task)) {
        return {QString(), QString(), QString(), QString()};
    }
    const check::Verdict& v = row.verdicts[task];
    const QString recursion = v.recursion == check::Verdict::Recursion::Recurses
                                  ? QStringLiteral("1")
                              : v.recursion == check::Verdict::Recursion::None ? QStringLiteral("0")
                                                                               : QString();
    switch (v.state) {
        case check::Verdict::State::Checked:
            return {QString::number(v.passed), QString::number(v.total), QStringLiteral("1"),
                    recursion};
        case check::Verdict::State::CompileError:
            return {QString(), QString::number(v.total), QStringLiteral("0"), QString()};
        case check::Verdict::State::Text:
        case check::Verdict::State::NotChecked:
            break;
    }
    return {QString(), QString(), QString(), QString()};
}

}  // namespace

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
        QStringList cells{csvField(row.file.name)};
        for (const int task : report.tasks) {
            cells << csvNumbers(row, task);
        }
        cells << QString::number(solvedCount(row));
        lines << cells.join(QLatin1Char(';'));
    }
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

}  // namespace results

namespace results {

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
