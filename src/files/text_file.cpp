#include "text_file.h"

#include <QSaveFile>

namespace files {

bool writeAll(QIODevice& device, const QByteArray& bytes) {
    return device.write(bytes) == bytes.size();
}

bool saveFile(const QString& fileName, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // Without a commit the file beside is discarded and the old file stays.
    return write(file) && file.commit();
}

}  // namespace files
