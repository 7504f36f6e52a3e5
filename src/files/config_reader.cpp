// SPDX-License-Identifier: GPL-3.0-or-later
#include "config_reader.h"

#include "config_record.h"
#include "numbers.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace files {

using namespace config_layout;

namespace {

// Distributes the records of one accepted file into the tables.
class ConfigDistributor {
  public:
    ConfigDistributor(model::Tables& tables, ConfigReading& reading)
        : m_tables(tables), m_reading(reading) {}

    // Tasks above the record's number are dropped; a negative number keeps
    // none, and the index keeps its entry 0 in every case.
    void keepTasks(qint32 number) {
        model::List& index = taskIndex();
        const int keep = std::max(number, 0);
        // Example: an index of 11 entries (ten tasks) and a number of 6 removes entries 10 down to
        // 7, leaving 7 entries; a number of 12 removes nothing.
        while (index.count() > 1 && keep < index.count() - 1) {
            index.remove(index.count() - 1);
        }
    }

    void ApplyConfigRecord(ConfigRecordId k, const ConfigRecord& record) {
        switch (k) {
            case ConfigRecordId::Switches:
                applySwitches(record);
                break;
            case ConfigRecordId::Levels:
                applyLevelsAndListing(record);
                break;
            case ConfigRecordId::HintTimes:
                writePerTask(m_tables.ofDulem_Glos.Wremena(0), record);
                m_tables.ofDulem.List_Ur(3).setEntry(3, model::signBlankForm(record.Number));
                break;
            case ConfigRecordId::Countdowns:
                writePerTask(m_tables.ofDulem_Glos.Wremena(1), record);
                // Entry 1 receives the same identity that readConfig stored before checking it;
                // the record's number goes to entry 10.
                m_tables.ofDulem.List_Ur(3).setEntry(1, DescrambleRecordText(record));
                m_tables.ofDulem.List_Ur(3).setEntry(10, model::signBlankForm(record.Number));
                break;
            case ConfigRecordId::ReadingRates:
                applyReadingRates(record);
                break;
            case ConfigRecordId::Spare:
                break;
        }
    }

  private:
    model::List& taskIndex() { return m_tables.ofDulem_Zad.Uslowie_L(0); }
    // Entry 0 of the index is not a task; an empty index counts as no tasks rather than -1.
    int taskCount() { return std::max(taskIndex().count() - 1, 0); }

    void applySwitches(const ConfigRecord& record) {
        model::List& switches = m_tables.Otgowori(2);
        model::List& mirror = m_tables.ofDulem_n.List_Un(4);
        // The mirror is rebuilt: cleared, given a blank entry 0, then one value appended per
        // switch, while the switches list is overwritten in place at entries 1 to 40.
        mirror.clear();
        mirror.setEntry(0, QStringLiteral(" "));
        for (int i = 0; i < kValueCount; ++i) {
            // Only the lowest bit counts: 3 gives "1", while 2 and -2 give "0".
            const QString v = (record.Values[i] & 1) ? QStringLiteral("1") : QStringLiteral("0");
            switches.setEntry(i + 1, v);
            mirror.append(v);
        }
    }

    void applyLevelsAndListing(const ConfigRecord& record) {
        const int n = taskCount();
        model::List& levels = m_tables.ofDulem_Glos.Wremena(4);
        for (int i = 0; i < kValueCount && i < n; ++i) {
            // The remainder keeps the sign of the value: -13 gives -3.
            levels.setEntry(i + 1, model::plainForm(record.Values[i] % 10));
        }
        // The number also goes into entry 0 of the task index, and the listing is clamped to
        // 0..tasks: a number of 15 with ten tasks lists ten.
        taskIndex().setEntry(0, model::plainForm(record.Number));
        listFirstTasks(std::clamp(record.Number, 0, n));
    }

    void listFirstTasks(int listed) {
        model::List& taskList = m_tables.ofDulem_n.List_Un(1);
        taskList.clear();
        for (int j = 1; j <= listed; ++j) {
            taskList.append(taskIndex().entry(j));
        }
        const int all = taskIndex().count();
        // The caption is set only when the list is shorter than the index; it counts index entries
        // less listed entries less one, so 11 entries and 6 listed read "+ 4 задачи". Otherwise
        // extraTasksCaption stays empty.
        if (taskList.count() < all) {
            m_reading.extraTasksCaption = QStringLiteral("+ ") +
                                          model::plainForm(all - taskList.count() - 1) +
                                          QStringLiteral(" задачи");
        }
    }

    void writePerTask(model::List& list, const ConfigRecord& record) {
        const int n = taskCount();
        // Values beyond the task count, or beyond 40, are ignored; entries past them keep what
        // they held.
        for (int i = 0; i < kValueCount && i < n; ++i) {
            list.setEntry(i + 1, model::plainForm(record.Values[i]));
        }
    }

    // A point's viewing time: its text length at the record's rate in
    // hundredths of a second per character, plus two seconds.
    void applyReadingRates(const ConfigRecord& record) {
        // Entry 0 of the plan is not a point; a point without a text counts as length 0 and still
        // gets two seconds.
        const int points = std::max(m_tables.ofDulem_Dis.Plan_Dulem(0).count() - 1, 0);
        const model::TextFamily& texts = m_tables.ofDulem_Dis.Podtochki;
        for (int i = 0; i < kValueCount && i < points; ++i) {
            const double length = texts.has(i + 1) ? texts(i + 1).value().size() : 0;
            // Example: 150 characters at rate 20 give 150 × 20 / 100 + 2 = 32; the division is in
            // floating point, so 7 characters at rate 10 give 2.7 before formatting.
            m_tables.ofDulem_Glos.Wremena(2).setEntry(
                i + 1, model::plainForm(length * record.Values[i] / 100 + 2));
        }
    }

    model::Tables& m_tables;
    ConfigReading& m_reading;
};

// A reading that has found nothing yet.
ConfigReading startReading(const model::Tables& tables) {
    ConfigReading reading;
    // Entry 0 of Spi_GR(2) is the same name that configFileName uses for the file.
    reading.expectedIdentity = tables.ofDulem_Gra.Spi_GR(2).entry(0);
    return reading;
}

}  // namespace

ConfigMessage ConfigReading::message() const {
    // Missing, Unreadable and ForeignIdentity all leave the switch and share the message for no
    // usable file.
    switch (verdict) {
        case ConfigVerdict::Accepted:
            return ConfigMessage::None;
        case ConfigVerdict::WrongLength:
            return ConfigMessage::WrongLength;
        case ConfigVerdict::Missing:
        case ConfigVerdict::Unreadable:
        case ConfigVerdict::ForeignIdentity:
            break;
    }
    return ConfigMessage::NoUsableFile;
}

QString configFileName(const model::Tables& tables) {
    return tables.ofDulem_Gra.Spi_GR(2).entry(0) + QStringLiteral(".DLM");
}

int ReportFileStatus(const QString& name) {
    // QFileInfo follows symbolic links, so a link to a file counts; a directory of that name gives
    // 0.
    return QFileInfo(name).isFile() ? 1 : 0;
}

ConfigReading readConfigFile(const QString& name, model::Tables& tables) {
    ConfigReading reading = startReading(tables);
    // No file leaves the verdict at Missing, with length -1 and the tables untouched.
    if (ReportFileStatus(name) < 1) {
        return reading;
    }
    reading.length = QFileInfo(name).size();
    // The length is checked from the file's metadata before opening, so a file of the wrong size
    // is never read.
    if (reading.length != kFileSize) {
        reading.verdict = ConfigVerdict::WrongLength;
        return reading;
    }
    // Read-only and unlocked, so that other programs may read it meanwhile;
    // its mode stays as the teacher set it, for the lesson never writes it.
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.verdict = ConfigVerdict::Unreadable;
        return reading;
    }
    return readConfig(file, tables);
}

// One byte more than a file holds tells a file that grew since its length
// was checked.
ConfigReading readConfig(QIODevice& device, model::Tables& tables) {
    // Reads until the buffer is full or the device reports no more; any input longer than 600
    // bytes is reported with length 601.
    QByteArray bytes(kFileSize + 1, Qt::Uninitialized);
    qint64 got = 0;
    while (got < bytes.size()) {
        const qint64 n = device.read(bytes.data() + got, bytes.size() - got);
        // A read error discards what was read and reports Unreadable in a fresh reading.
        if (n < 0) {
            ConfigReading reading = startReading(tables);
            reading.verdict = ConfigVerdict::Unreadable;
            return reading;
        }
        if (n == 0) {
            break;
        }
        got += n;
    }
    bytes.truncate(got);
    return readConfig(QByteArrayView(bytes), tables);
}

ConfigReading readConfig(QByteArrayView bytes, model::Tables& tables) {
    ConfigReading reading = startReading(tables);
    reading.length = bytes.size();
    if (bytes.size() != kFileSize) {
        reading.verdict = ConfigVerdict::WrongLength;
        return reading;
    }
    const ConfigRecords records(bytes);
    // The identity is stored in entry 1 of List_Ur(3) before it is compared, so a foreign identity
    // stays there while nothing else changes.
    reading.identity = DescrambleRecordText(records[ConfigRecordId::Countdowns]);
    tables.ofDulem.List_Ur(3).setEntry(1, reading.identity);
    if (reading.identity != reading.expectedIdentity) {
        reading.verdict = ConfigVerdict::ForeignIdentity;
        return reading;
    }
    ConfigDistributor distributor(tables, reading);
    // The task index is trimmed before any record is applied, so the per-task writes and the
    // listing see only the kept tasks.
    distributor.keepTasks(records[ConfigRecordId::Switches].Number);
    for (const ConfigRecordId k : kConfigRecordOrder) {
        distributor.ApplyConfigRecord(k, records[k]);
    }
    reading.verdict = ConfigVerdict::Accepted;
    return reading;
}

}  // namespace files
