// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

namespace files {

// The configuration file: six records of 100 bytes, numbers little-endian.
// The teacher's tool writes the same layout, so both read these constants.
namespace config_layout {
inline constexpr int kRecordSize = 100;
inline constexpr int kRecordCount = 6;
inline constexpr int kFileSize = kRecordSize * kRecordCount;
inline constexpr int kValueCount = 40;
inline constexpr int kNumberOffset = 80;
inline constexpr int kTextLengthOffset = 84;
inline constexpr int kTextOffset = 85;
inline constexpr int kTextCapacity = 15;
// The key byte of text position p (from 1) is (p + offset) mod modulus.
inline constexpr int kTextKeyOffset = 91;
inline constexpr int kTextKeyModulus = 241;
}  // namespace config_layout

// One 100-byte record of the configuration file.
struct ConfigRecord {
    std::array<qint16, config_layout::kValueCount> Values{};
    qint32 Number = 0;
    // The length byte as stored; only up to kTextCapacity characters follow.
    quint8 TextLength = 0;
    std::array<quint8, config_layout::kTextCapacity> TextCodes{};

    // Bytes missing from a short input read as zero; extra bytes are ignored.
    static ConfigRecord fromBytes(QByteArrayView bytes);
    QByteArray toBytes() const;

    bool operator==(const ConfigRecord&) const = default;
};

// The records of the file by what they hold, numbered from 1 as they stand
// in it. The lesson reads them and the teacher's tool writes them by these.
enum class ConfigRecordId {
    Switches = 1,  // the switches; the number of tasks kept
    Levels,        // each task's level; the number of tasks listed
    HintTimes,     // each task's hint time; the version
    Countdowns,    // each task's countdown; the date and the identity
    ReadingRates,  // each plan point's reading rate
    Spare,         // written empty, read for nothing
};

inline constexpr std::array<ConfigRecordId, config_layout::kRecordCount> kConfigRecordOrder{
    ConfigRecordId::Switches,   ConfigRecordId::Levels,       ConfigRecordId::HintTimes,
    ConfigRecordId::Countdowns, ConfigRecordId::ReadingRates, ConfigRecordId::Spare};

// The records of a whole file, each reached by what it holds.
class ConfigRecords {
  public:
    ConfigRecords() = default;
    // Records missing from a short input read as zero.
    explicit ConfigRecords(QByteArrayView file);

    ConfigRecord& operator[](ConfigRecordId which) { return m_records[indexOf(which)]; }
    const ConfigRecord& operator[](ConfigRecordId which) const { return m_records[indexOf(which)]; }

    QByteArray toBytes() const;

  private:
    static std::size_t indexOf(ConfigRecordId which) { return static_cast<std::size_t>(which) - 1; }

    std::array<ConfigRecord, config_layout::kRecordCount> m_records{};
};

quint8 textKey(int position);

// The record's text, descrambled. A length byte above the capacity reads the
// capacity's worth of characters.
QString DescrambleRecordText(const ConfigRecord& record);

// Stores text scrambled in the record; false (and the record unchanged) when
// it is longer than the capacity or has a character without a Windows-1251
// code.
bool ScrambleRecordText(const QString& text, ConfigRecord& record);

}  // namespace files
