// SPDX-License-Identifier: GPL-3.0-or-later
#include "config_record.h"

#include "windows1251.h"

#include <QtEndian>

#include <algorithm>

namespace files {

using namespace config_layout;

ConfigRecord ConfigRecord::fromBytes(QByteArrayView bytes) {
    std::array<uchar, kRecordSize> raw{};
    // A short input leaves the rest of the zero-filled record as zero; only the first 100 bytes
    // are ever read.
    std::copy_n(bytes.begin(), std::min<qsizetype>(bytes.size(), kRecordSize), raw.begin());

    ConfigRecord record;
    // Forty 16-bit values fill bytes 0 to 79, then come the number at 80 to 83, the length byte at
    // 84 and 15 text bytes at 85 to 99.
    for (int i = 0; i < kValueCount; ++i) {
        record.Values[i] = qFromLittleEndian<qint16>(raw.data() + 2 * i);
    }
    record.Number = qFromLittleEndian<qint32>(raw.data() + kNumberOffset);
    record.TextLength = raw[kTextLengthOffset];
    std::copy_n(raw.begin() + kTextOffset, kTextCapacity, record.TextCodes.begin());
    return record;
}

QByteArray ConfigRecord::toBytes() const {
    std::array<uchar, kRecordSize> raw{};
    for (int i = 0; i < kValueCount; ++i) {
        qToLittleEndian<qint16>(Values[i], raw.data() + 2 * i);
    }
    qToLittleEndian<qint32>(Number, raw.data() + kNumberOffset);
    // The length byte is written back as stored, even when it exceeds the capacity.
    raw[kTextLengthOffset] = TextLength;
    std::copy(TextCodes.begin(), TextCodes.end(), raw.begin() + kTextOffset);
    return QByteArray(reinterpret_cast<const char*>(raw.data()), kRecordSize);
}

ConfigRecords::ConfigRecords(QByteArrayView file) {
    for (int k = 0; k < kRecordCount; ++k) {
        const qsizetype start = qsizetype{kRecordSize} * k;
        // Record k starts at byte 100 × k; a record starting past the end stays all zero.
        if (start < file.size()) {
            m_records[static_cast<std::size_t>(k)] = ConfigRecord::fromBytes(file.sliced(start));
        }
    }
}

QByteArray ConfigRecords::toBytes() const {
    QByteArray bytes;
    for (const ConfigRecord& record : m_records) {
        bytes += record.toBytes();
    }
    return bytes;
}

quint8 textKey(int position) {
    // Position 1 uses key 92 and position 15 uses key 106.
    return static_cast<quint8>((position + kTextKeyOffset) % kTextKeyModulus);
}

QString DescrambleRecordText(const ConfigRecord& record) {
    const int n = std::min<int>(record.TextLength, kTextCapacity);
    QByteArray codes(n, '\0');
    for (int p = 1; p <= n; ++p) {
        // XOR with the same key restores the byte, so scrambling and descrambling follow one rule.
        codes[p - 1] = static_cast<char>(record.TextCodes[p - 1] ^ textKey(p));
    }
    return fromWindows1251(codes);
}

bool ScrambleRecordText(const QString& text, ConfigRecord& record) {
    const std::optional<QByteArray> codes = toWindows1251(text);
    // The check comes before any write, so a failure leaves the record as it was.
    if (!codes || codes->size() > kTextCapacity) {
        return false;
    }
    const int n = static_cast<int>(codes->size());
    record.TextLength = static_cast<quint8>(n);
    // Bytes past the new text are zeroed so that nothing of an older, longer text remains.
    record.TextCodes.fill(0);
    for (int p = 1; p <= n; ++p) {
        record.TextCodes[p - 1] =
            static_cast<quint8>(static_cast<quint8>(codes->at(p - 1)) ^ textKey(p));
    }
    return true;
}

}  // namespace files
