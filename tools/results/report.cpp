// SPDX-License-Identifier: GPL-3.0-or-later
#include "report.h"

#include <QRegularExpression>

namespace results {

namespace {

const char* const kStyle = R"(
body { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; margin: 1.5em; color: #111; }
h1 { font-size: 1.5em; margin: 0 0 .3em; }
p.about { margin: .2em 0 1em; color: #333; }
table { border-collapse: collapse; }
th, td { border: 1px solid #888; padding: .25em .45em; vertical-align: top; }
thead th { background: #e8e8e8; }
tbody th { text-align: left; white-space: nowrap; font-weight: normal; }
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
    if (!row.verdicts.contains(task)) {
        return QStringLiteral("none");
    }
    const Verdict& v = row.verdicts[task];
    switch (v.state) {
        case Verdict::State::Text:
            return QStringLiteral("text");
        case Verdict::State::NotChecked:
            return QStringLiteral("unchecked");
        case Verdict::State::CompileError:
            return QStringLiteral("cerr");
        case Verdict::State::Checked:
            break;
    }
    if (v.recursion == Verdict::Recursion::None) {
        return QStringLiteral("norec");
    }
    return v.passed == v.total ? QStringLiteral("ok")
           : v.passed > 0      ? QStringLiteral("part")
                               : QStringLiteral("fail");
}

QString shownInput(const QString& input) {
    return input.isEmpty() ? QStringLiteral("(няма вход)") : input;
}

QString verdictDetails(const Verdict& v) {
    QString html;
    if (v.recursion == Verdict::Recursion::None) {
        html += QStringLiteral(
            "<p class=\"why\">Условието иска рекурсия, а в програмата никоя функция не "
            "се извиква сама (пряко или чрез друга).</p>");
    }
    if (v.state == Verdict::State::CompileError) {
        html += QStringLiteral("<p class=\"why\">Грешки при компилиране:</p><pre>%1</pre>")
                    .arg(esc(v.compilerSays));
    }
    if (v.state == Verdict::State::Checked && v.passed < v.total) {
        const Failure& f = v.failure;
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
        (tests->answer != TaskTests::Answer::Text && !tests->review) ||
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
    return QStringLiteral(
               "<td class=\"%1\"><details><summary>%2</summary>"
               "<p>Отговор на задача %3:</p><pre>%4</pre>%5</details></td>")
        .arg(cls, esc(text))
        .arg(task)
        .arg(esc(row.file.sheet.answers.value(task)),
             verdictDetails(row.verdicts[task]) + authorsAnswerHtml(task, report));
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

}  // namespace

QString reportHtml(const ClassReport& report) {
    QString head = QStringLiteral(
                       "<tr><th rowspan=\"2\">Ученик (компютър)</th>"
                       "<th colspan=\"%1\">Задача</th><th rowspan=\"2\">Решени</th></tr><tr>")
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
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"bg\"><head><meta charset=\"utf-8\">"
               "<title>%1</title><style>%2</style></head><body>\n<h1>%1</h1>\n"
               "<p class=\"about\">%3 файла с отговори. %4</p>\n"
               "<p class=\"legend\"><span class=\"ok\" style=\"background:#c8ecc8\">всички тестове"
               "</span><span style=\"background:#fbeeb8\">част от тестовете</span><span "
               "style=\"background:#f6c9c4\">нито един тест</span><span "
               "style=\"background:#e3d0ef\">"
               "не се компилира</span><span style=\"background:#f9d3a0\">без рекурсия</span><span "
               "style=\"background:#eef2f7\">текст / не е проверен"
               "</span> <span class=\"hint\">Щракнете клетка, за да видите отговора.</span></p>\n"
               "<table><thead>%5</thead><tbody>\n%6</tbody></table>\n%7</body></html>\n")
        .arg(esc(report.title), QString::fromUtf8(kStyle))
        .arg(report.rows.size())
        .arg(esc(report.checking), head, body, notesHtml(report));
}

QByteArray reportCsv(const ClassReport& report) {
    auto field = [](const QString& text) {
        // A spreadsheet would run a name such as "=HYPERLINK(...)" as a formula.
        static const QRegularExpression formula(QStringLiteral("^[=+\\-@\t\r]"));
        QString quoted = text.contains(formula) ? QLatin1Char('\'') + text : text;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + quoted + QLatin1Char('"');
    };
    QStringList lines;
    QStringList head{field(QStringLiteral("Ученик"))};
    for (const int task : report.tasks) {
        head << field(QStringLiteral("Задача %1").arg(task));
    }
    head << field(QStringLiteral("Решени")) << field(QStringLiteral("Без рекурсия"));
    lines << head.join(QLatin1Char(';'));
    for (const ClassReport::Row& row : report.rows) {
        QStringList cells{field(row.file.name)};
        for (const int task : report.tasks) {
            cells << field(cellText(row, task, report));
        }
        QStringList withoutRecursion;
        for (const int task : tasksWithoutRecursion(row)) {
            withoutRecursion << QString::number(task);
        }
        cells << QString::number(solvedCount(row))
              << field(withoutRecursion.join(QStringLiteral(", ")));
        lines << cells.join(QLatin1Char(';'));
    }
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

}  // namespace results
