// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables.h"

#include <QIODevice>
#include <QString>

#include <optional>

namespace files {

enum class ConfigVerdict {
    Accepted,
    Missing,          // no file of that name
    WrongLength,      // not exactly 600 bytes
    Unreadable,       // there, but it could not be opened or read
    ForeignIdentity,  // record 4 names another lesson
};

// The lesson screen's catalogue message that reports a verdict, by its
// number in the catalogue.
enum class ConfigMessage : quint8 { None = 0, NoUsableFile = 1, WrongLength = 3 };

// What reading the configuration did. On any verdict but Accepted the tables
// are as they were, except that a foreign identity is left in entry 1 of
// `List_Ur(3)`.
struct ConfigReading {
    ConfigVerdict verdict = ConfigVerdict::Missing;
    qint64 length = -1;  // bytes found, when known
    QString identity;    // the text of record 4, once read
    QString expectedIdentity;
    // New caption of the tasks screen's "Допълнително" when tasks are left
    // out of the first listing.
    std::optional<QString> extraTasksCaption;

    // The message that reports the verdict: none when accepted, the one for
    // a wrong length, and for anything else the one for no usable file.
    ConfigMessage message() const;
};

// Entry 0 of `Spi_GR(2)` followed by ".DLM", looked up in the current
// directory.
QString configFileName(const model::Tables& tables);

// 1 if a file of that name exists, otherwise 0.
int ReportFileStatus(const QString& name);

// The whole check and distribution of a configuration into the tables.
ConfigReading readConfigFile(const QString& name, model::Tables& tables);
// The same from an open device (read from its current position) or from a
// file's bytes.
ConfigReading readConfig(QIODevice& device, model::Tables& tables);
ConfigReading readConfig(QByteArrayView bytes, model::Tables& tables);

}  // namespace files
