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

// Record k (1 to 6) of a whole file's bytes.
ConfigRecord configRecord(QByteArrayView file, int k);

quint8 textKey(int position);

// The record's text, descrambled. A length byte above the capacity reads the
// capacity's worth of characters.
QString DescrambleRecordText(const ConfigRecord& record);

// Stores text scrambled in the record; false (and the record unchanged) when
// it is longer than the capacity or has a character without a Windows-1251
// code.
bool scrambleRecordText(const QString& text, ConfigRecord& record);

}  // namespace files
