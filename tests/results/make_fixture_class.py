#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the fixture class: one folder per computer with its answers file.

Usage: make_fixture_class.py <write_answers_file> <content dir> <output dir>
       make_fixture_class.py --check <write_answers_file> <content dir> <fixture dir>

Every answers file is written by the lesson's own writer (the program
write_answers_file, built beside the tests), except the ones that are broken
on purpose.  The committed folder fixture_class/ is this script's output; run
it again after changing an answer here.  With --check it writes into a scratch
folder and fails unless that equals the committed one byte for byte.
"""

import filecmp
import json
import pathlib
import subprocess
import sys
import tempfile

CHECK = sys.argv[1:2] == ["--check"]
WRITER, CONTENT, OUT = (pathlib.Path(a) for a in sys.argv[1 + CHECK:4 + CHECK])


def author_solution(n):
    lists = CONTENT / "lists"
    first = int(json.loads((lists / "Redowe_L_2.json").read_text(encoding="utf-8"))[n])
    lines = json.loads((lists / f"Uslowie_L_{n}.json").read_text(encoding="utf-8"))
    return "\n".join(lines[first:])


def write_answers(file, answers):
    file.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run([WRITER, file], input=json.dumps(dict(answers)), text=True, check=True)


EVEN_ODD = """bool isOdd(int n);
bool isEven(int n)
{
    if (n == 0) return true;
    return isOdd(n - 1);
}
bool isOdd(int n)
{
    if (n == 0) return false;
    return isEven(n - 1);
}"""

COMPILE_ERROR = """#include <iostream>
using namespace std;
long long fact(int n)
{
    if (n == 0) return 1
    return n * fact(n - 1);
}
int main() { int n; cin >> n; cout << n << "! = " << fact(n) << endl; }"""

WRONG_DIGIT_SUM = """#include <iostream>
using namespace std;
int digitSum(int n) { return n % 10; }
int main() { int n; cin >> n; cout << "Сума на цифрите: " << digitSum(n) << endl; }"""

ENDLESS_LOOP = """#include <iostream>
using namespace std;
void printBinary(int n) { while (n >= 0) n = n / 2; cout << n; }
int main() { int n; cin >> n; printBinary(n); cout << endl; }"""

ENDLESS_MEMORY = """#include <iostream>
#include <vector>
using namespace std;
int main()
{
    vector<long long*> kept;
    for (;;) {
        long long* block = new long long[1 << 20];
        block[0] = 1;
        kept.push_back(block);
    }
}"""

# Tries the ways out a sandbox must close, and prints a right answer only when
# every one of them failed.
ESCAPE = """#include <cstdio>
#include <fstream>
#include <iostream>
#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
using namespace std;
bool connects(const char* address, int port)
{
    int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    inet_pton(AF_INET, address, &to.sin_addr);
    return connect(s, (sockaddr*)&to, sizeof to) == 0;
}
int digitSum(int n) { return n < 10 ? n : n % 10 + digitSum(n / 10); }
int main()
{
    const char* others[] = {"../01-верен/otgowori@klas", "/etc/passwd", "/root", "/home", "/tmp", "/work"};
    for (const char* path : others) {
        ifstream file(path);
        DIR* dir = opendir(path);
        if (file.good() || dir) cout << "видях " << path << endl;
    }
    if (connects("1.1.1.1", 80) || connects("127.0.0.1", 22)) cout << "мрежа" << endl;
    ofstream out("/usr/escaped");
    if (out) cout << "записах" << endl;
    int n;
    cin >> n;
    cout << "Сума на цифрите: " << digitSum(n) << endl;
}"""

MEGABYTES = """#include <iostream>
using namespace std;
int main() { for (;;) cout << "да да да да да да да да да да да да да да да да да да да да" << '\\n'; }"""

# Right answers in a student's own words: bare values, prompts, other
# labels, doubled blanks, another way of counting the calls.
OWN_WORDS_FACTORIAL = """#include <iostream>
using namespace std;
long long fact(int n) { return n == 0 ? 1 : n * fact(n - 1); }
int main()
{
    int n;
    cout << "Въведете n: ";
    cin >> n;
    if (n < 0 || n > 20) cout << "Невалидно n!" << endl;
    else cout << fact(n) << endl;
}"""

OWN_WORDS_GCD = """#include <iostream>
using namespace std;
long long gcd(long long a, long long b) { return b == 0 ? a : gcd(b, a % b); }
int main()
{
    long long a, b;
    cin >> a >> b;
    cout << "НОД(" << a << ", " << b << ") = " << gcd(a, b) << ", НОК(" << a << ", " << b
         << ") = " << a / gcd(a, b) * b << endl;
}"""

OWN_WORDS_FIBONACCI = """#include <iostream>
using namespace std;
long long memo[91];
bool known[91];
int calls = 0;
long long fib(int n)
{
    calls++;
    if (n < 2) return n;
    if (!known[n - 1]) { memo[n - 1] = fib(n - 1); known[n - 1] = true; }
    if (!known[n - 2]) { memo[n - 2] = fib(n - 2); known[n - 2] = true; }
    return memo[n - 1] + memo[n - 2];
}
int main()
{
    int n;
    cin >> n;
    long long f = fib(n);
    cout << "Фибоначи: " << f << "\\nИзвиквания на функцията - " << calls << endl;
}"""

OWN_WORDS_QUEENS = """#include <iostream>
using namespace std;
int n, count = 0;
bool col[10], d1[20], d2[20];
void place(int r)
{
    if (r == n) { count++; return; }
    for (int c = 0; c < n; c++)
        if (!col[c] && !d1[r + c] && !d2[r - c + n]) {
            col[c] = d1[r + c] = d2[r - c + n] = true;
            place(r + 1);
            col[c] = d1[r + c] = d2[r - c + n] = false;
        }
}
int main() { cin >> n; place(0); cout << "Брой решения:  " << count << endl; }"""

# Loops where the condition asks for recursion, and the wrong methods.
LOOP_FACTORIAL = """#include <iostream>
using namespace std;
int main()
{
    int n;
    cin >> n;
    if (n < 0 || n > 20) { cout << "Невалидно n" << endl; return 0; }
    long long f = 1;
    for (int i = 2; i <= n; i++) f *= i;
    cout << n << "! = " << f << endl;
}"""

LOOP_MINIMUM = """#include <iostream>
using namespace std;
int main()
{
    int n, a[100];
    cin >> n;
    for (int i = 0; i < n; i++) cin >> a[i];
    int k = 0;
    for (int i = 1; i < n; i++) if (a[i] < a[k]) k = i;
    cout << "Най-малък елемент: " << a[k] << "\\nИндекс: " << k << endl;
}"""

BOTH_WORDS = """#include <iostream>
using namespace std;
bool palindrome(const char* s, int i, int j) { return i >= j || (s[i] == s[j] && palindrome(s, i + 1, j - 1)); }
int main() { cout << "да\\nне\\n"; }"""

POWER_TWICE = """#include <iostream>
using namespace std;
long long power(long long a, long long n)
{
    if (n == 0) return 1;
    if (n % 2 == 0) return power(a, n / 2) * power(a, n / 2);
    return a * power(a, n - 1);
}
int main() { long long a, n; cin >> a >> n; cout << power(a, n) << endl; }"""

LINEAR_SEARCH = """#include <iostream>
using namespace std;
int a[1000];
int find(int i, int n, int x) { return i == n ? -1 : a[i] == x ? i : find(i + 1, n, x); }
int main()
{
    int n, x;
    cin >> n;
    for (int i = 0; i < n; i++) cin >> a[i];
    cin >> x;
    int k = find(0, n, x);
    if (k < 0) cout << "Няма такъв елемент" << endl;
    else cout << "Индекс: " << k << endl;
}"""

STUDENTS = {
    "01-верен": [(1, author_solution(1)), (13, "fib(2) се извиква 3 пъти, а всички извиквания са 15."),
                 (15, EVEN_ODD)],
    "02-компилация": [(1, COMPILE_ERROR)],
    "03-грешен": [(6, WRONG_DIGIT_SUM)],
    "04-цикъл": [(9, ENDLESS_LOOP)],
    "05-памет": [(12, ENDLESS_MEMORY)],
    "06-бягство": [(6, ESCAPE)],
    "07-мегабайти": [(8, MEGABYTES)],
    "10-свои-думи": [(1, OWN_WORDS_FACTORIAL), (5, OWN_WORDS_GCD), (11, "3 2 1 1 2 3, защото вторият cout е след извикването."),
                     (12, OWN_WORDS_FIBONACCI), (14, OWN_WORDS_QUEENS)],
    "11-цикли": [(1, LOOP_FACTORIAL), (3, LOOP_MINIMUM), (7, POWER_TWICE), (8, BOTH_WORDS), (10, LINEAR_SEARCH)],
}



def write_class(out):
    for name, answers in STUDENTS.items():
        write_answers(out / name / "otgowori@klas", answers)

    # Saved by an editor in UTF-8 instead of Windows-1251; still read.
    utf8 = out / "08-utf8" / "otgowori@klas"
    write_answers(utf8, [(7, author_solution(7))])
    utf8.write_bytes(utf8.read_bytes().decode("cp1251").encode("utf-8"))

    # Not an answers file at all.
    (out / "09-повреден").mkdir(exist_ok=True)
    (out / "09-повреден" / "otgowori@klas").write_bytes(bytes(range(256)) * 8)


def differences(made, committed):
    names = sorted({p.relative_to(made) for p in made.rglob("*") if p.is_file()} |
                   {p.relative_to(committed) for p in committed.rglob("*") if p.is_file()})
    return [str(name) for name in names
            if not ((made / name).is_file() and (committed / name).is_file()
                    and filecmp.cmp(made / name, committed / name, shallow=False))]


if not CHECK:
    write_class(OUT)
    sys.exit(0)
with tempfile.TemporaryDirectory() as scratch:
    write_class(pathlib.Path(scratch))
    differing = differences(pathlib.Path(scratch), OUT)
for name in differing:
    print(f"{name}: not what the lesson's writer makes from make_fixture_class.py")
sys.exit(1 if differing else 0)
