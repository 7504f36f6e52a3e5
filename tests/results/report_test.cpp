// SPDX-License-Identifier: GPL-3.0-or-later
// The copied-answer pairs and the spreadsheet's fields, without running anything.

#include "report.h"
#include "class_report.h"
#include "similarity.h"
#include "verdict_store.h"

#include <gtest/gtest.h>

#include <tuple>

#include "qt_print.h"

namespace {

// Two students' answers to one task, in a report of their own.
results::ClassReport pairReport(const QString& first, const QString& second,
                                const QString& author = {}, const QString& hint = {}) {
    // Only task 6 is listed, and the author's answer and the hint are keyed to it even when empty,
    // so each case below differs only in its two answers and in what it passes for author and
    // hint.
    results::ClassReport report;
    report.tasks = {6};
    report.authorsAnswers = {{6, author}};
    report.hints = {{6, hint}};
    for (const QString& answer : {first, second}) {
        results::ClassReport::Row row;
        // The size is read before the append, so the rows are named pc1 and pc2, the names the CSV
        // and HTML checks further down look for.
        row.file.name = QStringLiteral("pc%1").arg(report.rows.size() + 1);
        row.file.sheet.answers.insert(6, answer);
        // Each verdict is NotChecked, so pairing is tested without any program being run, and the
        // HTML cells carry the unchecked class that the count below expects.
        check::Verdict unchecked;
        unchecked.state = check::Verdict::State::NotChecked;
        row.verdicts.insert(6, unchecked);
        report.rows.append(row);
    }
    return report;
}

// A queens search of a student's own, long enough to be told from another's.
const char* const kQueens = R"(#include <iostream>
using namespace std;
int n, total = 0;
int col[12];
bool safe(int row, int c)
{
    for (int r = 0; r < row; r++) {
        if (col[r] == c) return false;
        if (col[r] - c == r - row || col[r] - c == row - r) return false;
    }
    return true;
}
void solve(int row)
{
    if (row == n) { total++; return; }
    for (int c = 0; c < n; c++)
        if (safe(row, c)) { col[row] = c; solve(row + 1); }
}
int main()
{
    cout << "n = ";
    cin >> n;
    solve(0);
    cout << "Има " << total << " начина" << endl;
    return 0;
})";

// The same program with every name changed, other literals, its own
// comments and layout.
const char* const kQueensRenamed = R"(#include<iostream>
using namespace std;
int N,broi=0; // broi na resheniyata
int poz[15];
// proverka dali mozhe
bool mozhe(int red,int s){
  for(int i=0;i<red;i++){
    if(poz[i]==s)return false;
    if(poz[i]-s==i-red||poz[i]-s==red-i)return false;
  }
  return true;}
void tarsi(int red){
  if(red==N){broi++;return;}
  for(int s=0;s<N;s++)
    if(mozhe(red,s)){poz[red]=s;tarsi(red+1);}
}
int main(){
  cout<<"Vavedi N: ";
  cin>>N;
  tarsi(0);
  cout<<"Resheniya: "<<broi<<endl;
  return 0;
})";

// The same program with its functions in another order, behind prototypes.
const char* const kQueensReordered = R"(#include <iostream>
using namespace std;
int n, total = 0;
int col[12];
bool safe(int row, int c);
void solve(int row)
{
    if (row == n) { total++; return; }
    for (int c = 0; c < n; c++)
        if (safe(row, c)) { col[row] = c; solve(row + 1); }
}
int main()
{
    cout << "n = ";
    cin >> n;
    solve(0);
    cout << "Има " << total << " начина" << endl;
    return 0;
}
bool safe(int row, int c)
{
    for (int r = 0; r < row; r++) {
        if (col[r] == c) return false;
        if (col[r] - c == r - row || col[r] - c == row - r) return false;
    }
    return true;
})";

// Another student's search, written independently: a board and three checks.
const char* const kQueensOther = R"(#include <iostream>
using namespace std;
int n, cnt;
bool board[12][12];
bool ok(int r, int c) {
    for (int i = 0; i < r; i++) if (board[i][c]) return false;
    for (int i = r - 1, j = c - 1; i >= 0 && j >= 0; i--, j--) if (board[i][j]) return false;
    for (int i = r - 1, j = c + 1; i >= 0 && j < n; i--, j++) if (board[i][j]) return false;
    return true;
}
void place(int r) {
    if (r == n) { cnt++; return; }
    for (int c = 0; c < n; c++) {
        if (!ok(r, c)) continue;
        board[r][c] = true;
        place(r + 1);
        board[r][c] = false;
    }
}
int main() { cin >> n; place(0); cout << cnt << endl; })";

// Copies are paired however they are renamed, reordered, commented or laid
// out; independent answers are not, nor short textbook answers that two
// students write alike, nor the author's solution or the hint's code.
TEST(Report, CopiedAnswersArePairedAndIndependentOnesAreNot) {
    // A memoised Fibonacci routine. In the hint case both answers are this text plus a main of
    // their own, and the hint is the same text after a Bulgarian lead-in, so the code they share
    // is the hint's.
    const QString hintCode = QStringLiteral(
        "long long memo[91]; long long fib(int n) { if (n < 2) return n; if (memo[n] != 0) return "
        "memo[n]; memo[n] = fib(n - 1) + fib(n - 2); return memo[n]; }");
    // The field what labels a failing case in the EXPECT message. The field paired says whether
    // similarAnswers must return exactly one pair for the two answers or none.
    const struct {
        const char* what;
        QString first, second, author, hint;
        bool paired;
    } rows[] = {
        {"the same program", kQueens, kQueens, {}, {}, true},
        {"renamed, relaid, recommented", kQueens, kQueensRenamed, {}, {}, true},
        {"functions reordered", kQueens, kQueensReordered, {}, {}, true},
        {"independent searches", kQueens, kQueensOther, {}, {}, false},
        {"the author's solution, twice", kQueens, kQueens, kQueens, {}, false},
        {"the hint's code around a main of one's own",
         hintCode + "\nint main() { int n; std::cin >> n; std::cout << fib(n); }",
         hintCode + "\nint main() { int k; std::cin >> k; std::cout << fib(k) << '\\n'; }",
         {},
         "Започнете така: " + hintCode,
         false},
        {"Euclid, two textbook answers",
         "#include <iostream>\nusing namespace std;\nint gcd(int a, int b)\n{\n    if (b == 0) "
         "return a;\n    return gcd(b, a % b);\n}\nint main()\n{\n    int a, b;\n    cin >> a >> "
         "b;\n    cout << gcd(a, b) << \" \" << a / gcd(a, b) * b << endl;\n    return 0;\n}",
         "#include<iostream>\nusing namespace std;\nlong long nod(long long x,long long y){\n  "
         "if(y==0)return x;\n  return nod(y,x%y);\n}\nint main(){\n  long long x,y;\n  "
         "cin>>x>>y;\n  cout<<nod(x,y)<<\" \"<<x/nod(x,y)*y<<endl;\n  return 0;\n}",
         {},
         {},
         false},
        {"sum of digits, two textbook answers",
         "#include <iostream>\nusing namespace std;\nint sum(int n)\n{\n    if (n < 10) return "
         "n;\n    return n % 10 + sum(n / 10);\n}\nint main()\n{\n    int n;\n    cin >> n;\n    "
         "cout << \"Сума: \" << sum(n) << endl;\n    return 0;\n}",
         "#include <iostream>\nusing namespace std;\nint s(int x) { if (x < 10) return x; return "
         "x % 10 + s(x / 10); }\nint main() { int x; cin >> x; cout << s(x) << endl; return 0; }",
         {},
         {},
         false},
        {"binary print, two textbook answers",
         "#include <iostream>\nusing namespace std;\nvoid bin(int n)\n{\n    if (n > 1) bin(n / "
         "2);\n    cout << n % 2;\n}\nint main()\n{\n    int n;\n    cin >> n;\n    bin(n);\n    "
         "cout << endl;\n    return 0;\n}",
         "#include <iostream>\nusing namespace std;\nvoid print(int x) { if (x >= 2) print(x / "
         "2); cout << x % 2; }\nint main() { int x; cin >> x; print(x); cout << endl; }",
         {},
         {},
         false},
    };
    // Every case builds a report of its own, so a pair found in one case cannot carry over into
    // the next.
    for (const auto& r : rows) {
        const results::ClassReport report = pairReport(r.first, r.second, r.author, r.hint);
        const QList<results::SimilarPair> pairs = results::similarAnswers(report);
        EXPECT_EQ(pairs.size(), r.paired ? 1 : 0) << r.what;
    }
    // The renamed copy is reused for the outputs. After its first three bytes, the CSV must begin
    // with its header and a row for task 6 naming pc1 and pc2, with a shared-code figure whose
    // first digit is 9.
    const results::ClassReport copied = pairReport(kQueens, kQueensRenamed);
    EXPECT_TRUE(
        QString::fromUtf8(results::similarCsv(copied).mid(3))
            .startsWith(
                "\"Задача\";\"Ученик 1\";\"Ученик 2\";\"Общ код %\"\r\n6;\"pc1\";\"pc2\";9"));
    const QString page = results::reportHtml(copied);
    // Both rows' task-6 cells carry the unchecked and copied classes together, so exactly two
    // cells match.
    EXPECT_EQ(page.count("<td class=\"unchecked copied"), 2) << "both cells are marked";
    EXPECT_TRUE(page.contains("сходен с pc2 (9"));
}

// A computer's earlier run is shown under the totals and not counted; a
// task read by the teacher totals what there is to read; one file is "1 файл".
TEST(Report, EarlierCopiesAreApartAndProseIsTotalledForReview) {
    // Task 11 takes a text answer, so the report leaves it for the teacher to read instead of
    // counting it as solved or failed.
    results::ClassReport report;
    report.tasks = {11};
    report.tests[11].answer = check::TaskTests::Answer::Text;
    // Two rows for the same computer. The second is flagged earlierCopy and named with a suffix
    // after pc01.
    for (const bool earlier : {false, true}) {
        results::ClassReport::Row row;
        row.file.name = earlier ? "pc01 (otgowori@klas.2026-03-05_10-40-00)" : "pc01";
        row.file.earlierCopy = earlier;
        row.file.sheet.answers.insert(11, "5 4 3 2 1");
        // A default Verdict. The CSV line below shows it as review (преглед) with 0 solved.
        row.verdicts.insert(11, check::Verdict{});
        report.rows.append(row);
    }
    const QString page = results::reportHtml(report);
    // The about line counts one answers file and one earlier record, and the review total is 1, so
    // the earlier row stays out of the file count and the totals.
    EXPECT_TRUE(page.contains("1 файл с отговори и 1 по-ранен запис.")) << page.toStdString();
    EXPECT_TRUE(page.contains("<td>за преглед: 1</td>"));
    // The rates table comes first, then the earlier-records heading, and only after that heading
    // the earlier row's name.
    EXPECT_LT(page.indexOf("class=\"rates\""), page.indexOf("По-ранни записи"));
    EXPECT_LT(page.indexOf("По-ранни записи"), page.indexOf("otgowori@klas.2026"));
    // In pc01's line the tests column reads преглед, the three columns after it are empty, and the
    // solved count is 0.
    EXPECT_TRUE(QString::fromUtf8(results::reportCsv(report)).contains("\"pc01\";преглед;;;;0"));
}

// A verdict kept for --only comes back whole, its case for review too.
TEST(Report, AStoredVerdictComesBackWhole) {
    // Every scalar field gets a distinct value, so a field lost or swapped on the way through JSON
    // shows up in the comparison.
    check::Verdict v;
    v.state = check::Verdict::State::Checked;
    v.recursion = check::Verdict::Recursion::Recurses;
    v.passed = 2;
    v.review = 1;
    v.total = 4;
    // Both failure and reviewCase take four strings. The checks compare their printed text, and
    // for reviewCase its reason too.
    v.failure = {"2\n", "0", "1", "очаква се „0“, а изведе „1“"};
    v.reviewCase = {"8\n", "92", "Има 92 (1965 опита)", "за преглед"};
    // storeJson writes a store with one entry under key k, and parseStore must give it back under
    // the same key.
    const results::VerdictStore back = results::parseStore(results::storeJson({{"k", v}}));
    ASSERT_TRUE(back.contains("k"));
    const check::Verdict& w = back["k"];
    // std::tie packs the five scalar fields into tuples, so one comparison covers them all.
    EXPECT_EQ(std::tie(w.state, w.recursion, w.passed, w.review, w.total),
              std::tie(v.state, v.recursion, v.passed, v.review, v.total));
    EXPECT_EQ(w.failure.printed, v.failure.printed);
    EXPECT_EQ(w.reviewCase.printed, v.reviewCase.printed);
    EXPECT_EQ(w.reviewCase.reason, v.reviewCase.reason);
}

// A name or a title that looks like a placeholder is printed as written.
TEST(Report, NamesLikePlaceholdersStayAsWritten) {
    // Both rows hold the same answer, so their pair has 100 % shared code, the figure the pair
    // line below expects.
    const QString answer = QString::fromUtf8(kQueens);
    results::ClassReport report;
    // The title and the file names carry %1 and %4, markers that QString::arg replaces. The
    // expected HTML keeps them literally in the heading and in the pair line.
    report.title = QStringLiteral("9%1 клас");
    report.tasks = {6};
    for (const char* name : {"sim%1", "pc%4"}) {
        results::ClassReport::Row row;
        row.file.name = QString::fromUtf8(name);
        row.file.sheet.answers.insert(6, answer);
        check::Verdict unchecked;
        unchecked.state = check::Verdict::State::NotChecked;
        row.verdicts.insert(6, unchecked);
        report.rows.append(row);
    }
    const QString html = results::reportHtml(report);
    EXPECT_TRUE(html.contains("<h1>9%1 клас</h1>\n<p class=\"about\">2 файла"));
    EXPECT_TRUE(html.contains("Задача 6: <b>sim%1</b> и <b>pc%4</b> — 100 % общ код"));
}

// A program the checker could not check is neither solved nor failed: its
// cell says why, the totals count it apart, and the command's exit says so.
TEST(Report, AProgramTheCheckerCouldNotCheckCountsApart) {
    results::ClassReport report;
    report.tasks = {6};
    // pc1 passes all 3 tests and pc2 none, with a failure reason. pc3 was never checked, its
    // reason being that the sandbox did not start.
    const struct {
        check::Verdict::State state;
        int passed;
        const char* reason;
    } cells[] = {{check::Verdict::State::Checked, 3, ""},
                 {check::Verdict::State::Checked, 0, "очаква се „25“, а изведе „7“"},
                 {check::Verdict::State::NotChecked, 0, "пясъчникът не тръгна"}};
    for (const auto& cell : cells) {
        results::ClassReport::Row row;
        row.file.name = QStringLiteral("pc%1").arg(report.rows.size() + 1);
        row.file.sheet.answers.insert(6, QStringLiteral("int main() { return 0; }"));
        check::Verdict verdict;
        verdict.state = cell.state;
        verdict.passed = cell.passed;
        verdict.total = 3;
        verdict.failure.reason = QString::fromUtf8(cell.reason);
        row.verdicts.insert(6, verdict);
        report.rows.append(row);
    }
    // The unchecked cell reads "не е проверена: " followed by the failure reason, and its symbol
    // is a question mark.
    EXPECT_EQ(results::cellText(report.rows[2], 6, report), "не е проверена: пясъчникът не тръгна");
    EXPECT_EQ(results::cellSymbol(report.rows[2], 6), "?");
    // Only checked programs count as answered: 2 of the 3 rows, 1 of them solved, with the third
    // counted as unchecked.
    const results::TaskTotals totals = results::taskTotals(report, 6);
    EXPECT_EQ(totals.answered, 2);
    EXPECT_EQ(totals.solved, 1);
    EXPECT_EQ(totals.unchecked, 1);
    EXPECT_EQ(results::checkerFailures(report), 1);
    // The totals cell shows solved over answered (1/2), that ratio as 50 %, then the unchecked
    // count after a question mark.
    EXPECT_TRUE(results::reportHtml(report).contains("<td>1/2<br>50 %<br>? 1</td>"));
}

// The rows have no answers or verdicts, so each CSV line holds the name, four empty fields and 0
// solved.
TEST(Report, TheSpreadsheetRunsNoFormulaFromAName) {
    results::ClassReport report;
    report.tasks = {1};
    // The first name starts with =, as a spreadsheet formula does. In the CSV it gets a leading
    // apostrophe inside its quotes so it is read as text, and every quote inside a name is
    // doubled.
    for (const QString& name :
         {QStringLiteral("=HYPERLINK(\"http://x\";\"a\")"), QStringLiteral("pc \"2\"")}) {
        results::ClassReport::Row row;
        row.file.name = name;
        report.rows.append(row);
    }
    // Fields are separated by semicolons and lines end in CR LF. The header has four columns per
    // task plus the solved total.
    EXPECT_EQ(QString::fromUtf8(results::reportCsv(report).mid(3)),
              "\"Ученик\";\"Задача 1: тестове\";\"Задача 1: от\";\"Задача 1: компилира\";"
              "\"Задача 1: рекурсия\";\"Решени\"\r\n"
              "\"'=HYPERLINK(\"\"http://x\"\";\"\"a\"\")\";;;;;0\r\n"
              "\"pc \"\"2\"\"\";;;;;0\r\n");
}

}  // namespace
