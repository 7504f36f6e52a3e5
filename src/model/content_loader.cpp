// SPDX-License-Identifier: GPL-3.0-or-later
#include "content_loader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace model {

namespace {

QByteArray readFile(const QString& path, qint64 maxBytes = -1) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return maxBytes < 0 ? file.readAll() : file.read(maxBytes);
}

quint32 bigEndian32(const QByteArray& bytes, int at) {
    quint32 value = 0;
    for (int i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<quint8>(bytes.at(at + i));
    }
    return value;
}

// The lesson's pictures are drawn at 96 dots per inch.
constexpr double kTwipsPerPixel = 15.0;

}  // namespace

ContentLoader::ContentLoader(QString root) : m_root(std::move(root)) {}

QStringList ContentLoader::parseList(const QByteArray& json) {
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    QStringList entries;
    if (!doc.isArray()) {
        return entries;
    }
    for (const QJsonValue& v : doc.array()) {
        entries.append(v.isString() ? v.toString() : QString());
    }
    return entries;
}

QString ContentLoader::parseText(const QByteArray& utf8) {
    QString text = QString::fromUtf8(utf8);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

Picture ContentLoader::pictureFromPng(const QString& ref, const QByteArray& head) {
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (head.size() < 24 || !head.startsWith(signature) || head.mid(12, 4) != "IHDR") {
        return {};
    }
    const quint32 width = bigEndian32(head, 16);
    const quint32 height = bigEndian32(head, 20);
    if (width == 0 || height == 0) {
        return {};
    }
    return {ref, width * kTwipsPerPixel, height * kTwipsPerPixel};
}

QString ContentLoader::pathOf(const QString& folder, const QString& name, int k,
                              const QString& ext) const {
    return QStringLiteral("%1/%2/%3_%4.%5").arg(m_root, folder, name).arg(k).arg(ext);
}

void ContentLoader::loadLists(ListFamily& family, const QString& name) const {
    for (int k = 0; k < family.size(); ++k) {
        const QString path = pathOf(QStringLiteral("lists"), name, k, QStringLiteral("json"));
        if (QFile::exists(path)) {
            family(k).assign(parseList(readFile(path)));
        }
    }
}

void ContentLoader::loadTexts(TextFamily& family, const QString& name) const {
    for (int k = 0; k < family.size(); ++k) {
        const QString path = pathOf(QStringLiteral("texts"), name, k, QStringLiteral("txt"));
        if (QFile::exists(path)) {
            family(k).value = parseText(readFile(path));
        }
    }
}

void ContentLoader::loadPictures(PictureFamily& family, const QString& name) const {
    for (int k = 0; k < family.size(); ++k) {
        const QString path = pathOf(QStringLiteral("pictures"), name, k, QStringLiteral("png"));
        if (QFile::exists(path)) {
            family(k) = pictureFromPng(path, readFile(path, 24));
        }
    }
}

void ContentLoader::load(Tables& t) const {
    loadLists(t.ofDulem.List_Ur, QStringLiteral("List_Ur"));
    loadLists(t.ofDulem_Dis.Plan_Dulem, QStringLiteral("Plan_Dulem"));
    loadTexts(t.ofDulem_Dis.Podtochki, QStringLiteral("Podtochki"));
    loadTexts(t.ofDulem_Dis.Dopyln_M, QStringLiteral("Dopyln_M"));
    loadTexts(t.ofDulem_Dis.Reklama_Par, QStringLiteral("Reklama_Par"));
    loadLists(t.ofDulem_Glos.Wremena, QStringLiteral("Wremena"));
    loadLists(t.ofDulem_Glos.glos_All, QStringLiteral("glos_All"));
    loadTexts(t.ofDulem_Glos.Glos, QStringLiteral("Glos"));
    loadLists(t.ofDulem_Zad.Uslowie_L, QStringLiteral("Uslowie_L"));
    loadLists(t.ofDulem_Zad.Redowe_L, QStringLiteral("Redowe_L"));
    const QString fontPath = m_root + QStringLiteral("/lists/List_font.json");
    if (QFile::exists(fontPath)) {
        t.ofDulem_Zad.List_font.assign(parseList(readFile(fontPath)));
    }
    loadPictures(t.ofDulem_Gra.Grafika_G, QStringLiteral("Grafika_G"));
    loadPictures(t.ofDulem_Gra.Grafika_W, QStringLiteral("Grafika_W"));
    loadLists(t.ofDulem_Gra.Spi_GR, QStringLiteral("Spi_GR"));
    loadLists(t.ofDulem_n.List_Un, QStringLiteral("List_Un"));
    loadLists(t.Otgowori, QStringLiteral("Otgowori"));
}

}  // namespace model
