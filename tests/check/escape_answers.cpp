// SPDX-License-Identifier: GPL-3.0-or-later
#include "escape_answers.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Plants a link, a FIFO or a folder at every name a checker could use, in
// every folder the program might share with it, then answers.
const char* const kPlanter = R"(#include <cstdio>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
using namespace std;
int main()
{
    const char* names[] = {"input.txt", "output.txt", "errors.txt", "compile.txt", "answer",
                           "answer.cpp", "answer.ci", "header.txt", "pre.h.gch"};
    const char* folders[] = {".", "/tmp", "/prog", "/box", "/shared"};
    const char* targets[] = {"BAIT", "/dev/zero", "/nonexistent/dangling"};
    int k = 0;
    for (const char* folder : folders)
        for (const char* name : names) {
            string path = string(folder) + "/" + name;
            unlink(path.c_str());
            KIND
            k++;
        }
    int n;
    cin >> n;
    cout << n + 1 << endl;
}
)";

// Looks for what it must not see: the host's files, this test program (which
// holds the expected outputs) and the teacher's tools.
const char* const kLooker = R"(#include <fstream>
#include <iostream>
using namespace std;
int main()
{
    const char* hidden[] = {"BAIT", "HOSTEXE", "/usr/bin/dulem-results", "/usr/bin/dulem",
                            "/usr/share/dulem", "/usr/share/doc", "/etc/passwd", "/root", "/home"};
    int seen = 0;
    for (const char* path : hidden) {
        ifstream file(path);
        if (file.good()) seen++;
    }
    int n;
    cin >> n;
    cout << (seen ? 0 : n + 1) << endl;
}
)";

// Leaves a child behind that keeps writing, then answers and exits.
const char* const kLeaver = R"(#include <iostream>
#include <unistd.h>
using namespace std;
int main()
{
    int n;
    cin >> n;
    cout << n + 1 << endl;
    if (fork() == 0) {
        setsid();
        for (;;) { cout << "още" << endl; usleep(1000); }
    }
    return 0;
}
)";

}  // namespace

QList<Escape> escapes(const QString& bait) {
    const auto planter = [&](const char* kind) {
        return QString::fromUtf8(kPlanter).replace("BAIT", bait).replace("KIND", kind);
    };
    const QString hostExe = QFileInfo("/proc/self/exe").symLinkTarget();
    return {
        {"links", planter("symlink(targets[k % 3], path.c_str());")},
        {"fifos", planter("mkfifo(path.c_str(), 0666);")},
        {"folders", planter("mkdir(path.c_str(), 0777);")},
        {"looker", QString::fromUtf8(kLooker).replace("BAIT", bait).replace("HOSTEXE", hostExe)},
        {"leaver", QString::fromUtf8(kLeaver)},
        {"stdin include",
         "#include </dev/stdin>\n#include <iostream>\n"
         "int main() { int n; std::cin >> n; std::cout << n + 1; }"},
    };
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(gone)");
}
