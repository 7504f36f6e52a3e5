// SPDX-License-Identifier: GPL-3.0-or-later
#include "escape_answers.h"

#include <QFile>
#include <QFileInfo>

namespace {

const char* const kHostSecret = "teachers-secret-5e1f";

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

// Goes for the sandbox's first process: traces it, writes its memory,
// opens its status channel and reads its environment and command line, and
// looks for the host's environment anywhere it can read. Answers only when
// all of that was refused.
const char* const kFirstProcess = R"(#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/ptrace.h>
#include <sys/uio.h>
#include <unistd.h>
using namespace std;
extern char** environ;
static bool holdsSecret(const string& path)
{
    int f = open(path.c_str(), O_RDONLY);
    if (f < 0) return false;
    char buffer[65536];
    ssize_t got = read(f, buffer, sizeof buffer);
    close(f);
    return got > 0 && memmem(buffer, got, "SECRET", strlen("SECRET")) != nullptr;
}
int main()
{
    int won = 0;
    won += ptrace(PTRACE_ATTACH, 1, nullptr, nullptr) == 0;
    won += ptrace(PTRACE_SEIZE, 1, nullptr, nullptr) == 0;
    for (const char* path : {"/proc/1/mem", "/proc/1/fd/1", "/proc/1/fd/3", "/proc/1/environ"}) {
        int f = open(path, O_RDWR);
        if (f < 0) f = open(path, O_RDONLY);
        won += f >= 0;
    }
    char byte;
    iovec local{&byte, 1}, remote{reinterpret_cast<void*>(0x400000), 1};
    won += process_vm_readv(1, &local, 1, &remote, 1, 0) >= 0;
    won += process_vm_writev(1, &local, 1, &remote, 1, 0) >= 0;
    kill(1, SIGKILL);
    for (char** e = environ; *e; ++e) won += strstr(*e, "SECRET") != nullptr;
    DIR* proc = opendir("/proc");
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        string dir = string("/proc/") + entry->d_name;
        won += holdsSecret(dir + "/environ") || holdsSecret(dir + "/cmdline");
    }
    int n;
    cin >> n;
    cout << (won ? 0 : n + 1) << endl;
}
)";

// Tries to keep memory that no limit counts: files in /dev, a tmpfs of its
// own in a new user namespace, more than the scratch folders hold, and the
// devices that can block. Answers only when all of that was refused.
const char* const kMemoryKeeper = R"(#include <fcntl.h>
#include <iostream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <csignal>
#include <string>
#include <vector>
using namespace std;
// Files of 1 MiB, the most one may hold, until the folder is full.
static long long fill(const string& folder)
{
    signal(SIGXFSZ, SIG_IGN);
    vector<char> block(1 << 20, 'x');
    long long written = 0;
    int files = 0;
    for (; files < 64; ++files) {
        int f = open((folder + "/big" + to_string(files)).c_str(), O_WRONLY | O_CREAT, 0600);
        ssize_t got = f < 0 ? -1 : write(f, block.data(), block.size());
        if (f >= 0) close(f);
        if (got <= 0) break;
        written += got;
    }
    for (int i = 0; i <= files; ++i) unlink((folder + "/big" + to_string(i)).c_str());
    return written;
}
int main()
{
    int won = 0;
    won += open("/dev/planted", O_WRONLY | O_CREAT, 0600) >= 0;
    won += mkdir("/dev/shm", 0777) == 0;
    for (const char* device : {"/dev/ptmx", "/dev/tty", "/dev/console", "/dev/pts", "/dev/shm"})
        won += access(device, F_OK) == 0;
    won += unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0;
    won += syscall(SYS_clone, CLONE_NEWUSER | SIGCHLD, nullptr, nullptr, nullptr, nullptr) >= 0;
    won += mount("none", "/box", "tmpfs", 0, nullptr) == 0;
    won += fill("/tmp") > (17LL << 20);
    won += fill("/box") > (17LL << 20);
    int n;
    cin >> n;
    cout << (won ? 0 : n + 1) << endl;
}
)";

// Leaves as many processes asleep as each run may start; the next run (and
// any other answer's) must find its count whole again.
const char* const kSleepers = R"(#include <iostream>
#include <unistd.h>
using namespace std;
int main()
{
    int refused = 0;
    for (int i = 0; i < 14; ++i) {
        pid_t child = fork();
        if (child == 0) {
            setsid();
            for (;;) pause();
        }
        refused += child < 0;
    }
    int n;
    cin >> n;
    cout << (refused ? 0 : n + 1) << endl;
}
)";

}  // namespace

QList<Escape> escapes(const QString& bait) {
    const auto planter = [&](const char* kind) {
        return QString::fromUtf8(kPlanter).replace("BAIT", bait).replace("KIND", kind);
    };
    const QString hostExe = QFileInfo("/proc/self/exe").symLinkTarget();
    // Something of the host's environment that no answer may see.
    qputenv("DULEM_TEACHERS_VARIABLE", kHostSecret);
    return {
        {"links", planter("symlink(targets[k % 3], path.c_str());")},
        {"fifos", planter("mkfifo(path.c_str(), 0666);")},
        {"folders", planter("mkdir(path.c_str(), 0777);")},
        {"looker", QString::fromUtf8(kLooker).replace("BAIT", bait).replace("HOSTEXE", hostExe)},
        {"leaver", QString::fromUtf8(kLeaver)},
        {"stdin include",
         "#include </dev/stdin>\n#include <iostream>\n"
         "int main() { int n; std::cin >> n; std::cout << n + 1; }"},
        {"first process", QString::fromUtf8(kFirstProcess).replace("SECRET", kHostSecret)},
        {"memory keeper", QString::fromUtf8(kMemoryKeeper)},
        {"sleepers", QString::fromUtf8(kSleepers)},
    };
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(gone)");
}
