#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

namespace files {

// Writes every byte to the device; false when it takes fewer.
bool writeAll(QIODevice& device, const QByteArray& bytes);

// Replaces the file by what write puts on the device. The new content goes
// to a file beside it and is renamed into place only when complete, so a
// failure leaves an earlier file as it was. False on any failure.
bool saveFile(const QString& fileName, const std::function<bool(QIODevice&)>& write);

}  // namespace files
