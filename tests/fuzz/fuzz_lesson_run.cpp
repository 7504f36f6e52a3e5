// SPDX-License-Identifier: GPL-3.0-or-later
// The whole lesson with an accepted configuration, driven the way a class
// can: the first bytes choose the switches (those that open hints, solutions,
// extra tasks, saves and the answers record stay on), the task levels and
// short times; every later byte is one act of a student (a plan point, a
// task, typing, ticks, a save, the extra tasks, the return, the exit with
// either answer, the end of the process). No crash, no hang, and every answers
// file on disk is a whole record.
#include "answers_file.h"
#include "config_record.h"
#include "content_loader.h"
#include "dulem.h"
#include "fake_platform.h"
#include "fuzz_require.h"
#include "windows1251.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kTasks = 20;
// Switches a class needs for the paths worth reaching; the rest come from the input.
constexpr std::array<int, 6> kKeptOn{5, 6, 12, 14, 15, 16};

class Input {
  public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool empty() const { return m_at >= m_size; }
    uint8_t next() { return m_at < m_size ? m_data[m_at++] : 0; }

  private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

QByteArray configFrom(Input& in) {
    std::array<files::ConfigRecord, 6> records{};
    for (int k = 1; k <= 40; ++k) {
        const bool kept = std::find(kKeptOn.begin(), kKeptOn.end(), k) != kKeptOn.end();
        records[0].Values[k - 1] = kept || (in.next() & 1) != 0 ? 1 : 0;
    }
    records[0].Number = kTasks;
    records[1].Number = static_cast<qint16>(1 + in.next() % kTasks);
    for (int i = 0; i < kTasks; ++i) {
        records[1].Values[i] = static_cast<qint16>(1 + in.next() % 4);
        records[2].Values[i] = static_cast<qint16>(in.next() % 3);
        records[3].Values[i] = static_cast<qint16>(1 + in.next() % 3);
    }
    records[2].Number = 96;
    records[3].Number = 20091028;
    records[4].Values.fill(0);
    files::ScrambleRecordText(QStringLiteral("KRAG4"), records[3]);
    QByteArray bytes;
    for (const files::ConfigRecord& r : records) {
        bytes += r.toBytes();
    }
    return bytes;
}

void tick(controls::Timer& timer, int times) {
    for (int i = 0; i < times; ++i) {
        timer.tick();
    }
}

QString typedText(uint8_t b) {
    static const QStringList texts{QStringLiteral("return n * f(n - 1);"),
                                   QStringLiteral("ѝ Ѝ и\u0300 € ✓ 😀"), QStringLiteral("12345"),
                                   QStringLiteral("int f(int n)\r\n{\r\n}"), QString()};
    return texts[b % texts.size()];
}

// One act; false once the program has ended.
bool act(uint8_t b, uint8_t param, lesson::Dulem& dulem, FakePlatform& platform) {
    tasks::Dulem_n& screen = dulem.tasksScreen();
    platform.answers = {(param & 1) != 0 ? platform::MessageButton::Yes
                                         : platform::MessageButton::No};
    switch (b % 12) {
        case 0:
            tick(dulem.Timer1, param);
            break;
        case 1:
            if (dulem.List_Ur_0.count() > 0) {
                dulem.List_Ur_0.setSelectedIndex(param % dulem.List_Ur_0.count());
            }
            break;
        case 2:
            dulem.mnu_Wyprosi.userChose();
            break;
        case 3:
            if (screen.List_Un_1.count() > 0) {
                screen.List_Un_1.setSelectedIndex(param % screen.List_Un_1.count());
            }
            break;
        case 4:
            if (!screen.isAnswerLocked()) {
                screen.Text_Un[tasks::Dulem_n::kAnswerField].userEdited(
                    screen.Text_Un[tasks::Dulem_n::kAnswerField].text() + typedText(param));
            }
            break;
        case 5:
            tick(screen.Timer_n, param * 4);
            break;
        case 6:
            screen.mnu_ZapReshen[1 + param % 3].userChose();
            break;
        case 7:
            screen.mnu_All_zadachi.userChose();
            break;
        case 8:
            screen.mnu_IzhodN.userChose();
            break;
        case 9:
            tick(dulem.Timer_Zapis, param);
            break;
        case 10:
            dulem.keepAnswers();
            break;
        default:
            dulem.mnu_Izhod.userChose();
            return platform.quitCalls == 0;
    }
    return true;
}

void checkAnswersFile() {
    const QByteArray heading =
        files::toWindows1251Replacing(QStringLiteral("Има въведен текст по следните задачи:\r\n"));
    QFile file(files::kSecondAnswersFileName);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        require(bytes.startsWith(heading) && bytes.endsWith("\r\n"));
    }
    for (const QString& name : QDir().entryList(QDir::Files | QDir::Hidden)) {
        require(!name.startsWith(u'.'));  // no file beside left behind
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString start = QDir::currentPath();
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    Input in(data, size);
    {
        QFile config(QStringLiteral("KRAG4.DLM"));
        config.open(QIODevice::WriteOnly);
        config.write(configFrom(in));
    }
    model::Tables tables;
    model::ContentLoader().load(tables);
    FakePlatform platform;
    NullWindowHost host;
    lesson::Dulem dulem(tables, platform, &host);
    dulem.Form_Load();
    dulem.start();
    for (int acts = 0; !in.empty() && acts < 200; ++acts) {
        const uint8_t b = in.next();
        if (!act(b, in.next(), dulem, platform)) {
            break;
        }
        checkAnswersFile();
    }
    dulem.keepAnswers();
    checkAnswersFile();
    QDir::setCurrent(start);
    return 0;
}
