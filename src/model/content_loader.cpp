// SPDX-License-Identifier: GPL-3.0-or-later
#include "content_loader.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QResource>

#include <optional>

namespace model {

namespace {

QByteArray readFile(const QString& path, qint64 maxBytes = -1) {
    // The program's own content is read straight from its resources, which
    // a file device would look up again for every read.
    if (path.startsWith(u':')) {
        const QByteArray data = QResource(path).uncompressedData();
        return maxBytes < 0 ? data : data.first(std::min<qint64>(maxBytes, data.size()));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return maxBytes < 0 ? file.readAll() : file.read(maxBytes);
}

qint64 sizeOf(const QString& path) {
    return path.startsWith(u':') ? QResource(path).uncompressedSize() : QFileInfo(path).size();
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

bool isJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The JSON string that starts at json[at] (its opening quote), with only the
// escapes a list of the lesson uses; `at` ends past its closing quote.
std::optional<QString> plainJsonString(QByteArrayView json, qsizetype& at) {
    QString entry;
    qsizetype plainFrom = ++at;
    for (; at < json.size(); ++at) {
        const char c = json[at];
        if (c == '"' || c == '\\') {
            entry += QString::fromUtf8(json.sliced(plainFrom, at - plainFrom));
        }
        if (c == '"') {
            ++at;
            return entry;
        }
        if (static_cast<unsigned char>(c) < 0x20) {
            return std::nullopt;
        }
        if (c == '\\') {
            const char escaped = at + 1 < json.size() ? json[at + 1] : '\0';
            switch (escaped) {
                case '"':
                case '\\':
                case '/':
                    entry += QLatin1Char(escaped);
                    break;
                case 'n':
                    entry += u'\n';
                    break;
                case 'r':
                    entry += u'\r';
                    break;
                case 't':
                    entry += u'\t';
                    break;
                default:
                    return std::nullopt;
            }
            plainFrom = (++at) + 1;
        }
    }
    return std::nullopt;
}

// The lesson's lists are arrays of plain strings, read here in one pass over
// the bytes. Anything else (another kind of entry, a rarer escape, bytes that
// are no UTF-8, no array at all) is left to the full JSON reader.
std::optional<QStringList> plainStringArray(QByteArrayView json) {
    if (!json.isValidUtf8()) {
        return std::nullopt;
    }
    const qsizetype n = json.size();
    qsizetype i = 0;
    const auto skipSpace = [&] {
        while (i < n && isJsonSpace(json[i])) {
            ++i;
        }
    };
    const auto at = [&](char c) { return i < n && json[i] == c; };
    skipSpace();
    if (!at('[')) {
        return std::nullopt;
    }
    ++i;
    skipSpace();
    QStringList entries;
    while (!at(']')) {
        if (!at('"')) {
            return std::nullopt;
        }
        std::optional<QString> entry = plainJsonString(json, i);
        if (!entry) {
            return std::nullopt;
        }
        entries.append(std::move(*entry));
        skipSpace();
        if (at(',')) {
            ++i;
            skipSpace();
            if (at(']')) {  // a comma before the end is no JSON
                return std::nullopt;
            }
        } else if (!at(']')) {
            return std::nullopt;
        }
    }
    ++i;
    skipSpace();
    return i == n ? std::optional<QStringList>(std::move(entries)) : std::nullopt;
}

}  // namespace

ContentLoader::ContentLoader(QString root) : m_root(std::move(root)) {}

QStringList ContentLoader::parseList(const QByteArray& json) {
    if (std::optional<QStringList> plain = plainStringArray(json)) {
        return *plain;
    }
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

// Each folder is listed once: most numbers of a family have no file, and a
// failed lookup costs as much as a read.
ContentLoader::Folder ContentLoader::folder(const QString& name) const {
    Folder folder{m_root + u'/' + name, {}};
    // Hidden and system entries are listed too: telling them apart would
    // look up every file once more.
    QDirIterator files(folder.path, QDir::AllEntries | QDir::Hidden | QDir::System);
    while (files.hasNext()) {
        files.next();
        folder.names.insert(files.fileName());
    }
    return folder;
}

// The path of <name>_<k>.<ext> in folder, or an empty string when there is none.
QString ContentLoader::pathOf(const Folder& folder, const QString& name, int k,
                              const QString& ext) {
    const QString file = name + u'_' + QString::number(k) + u'.' + ext;
    return folder.names.contains(file) ? folder.path + u'/' + file : QString();
}

void ContentLoader::loadLists(const Folder& lists, ListFamily& family, const QString& name) {
    for (int k = 0; k < family.size(); ++k) {
        const QString path = pathOf(lists, name, k, QStringLiteral("json"));
        if (!path.isEmpty()) {
            family(k).readWhenAsked([path] { return parseList(readFile(path)); });
        }
    }
}

void ContentLoader::loadTexts(const Folder& texts, TextFamily& family, const QString& name) {
    for (int k = 0; k < family.size(); ++k) {
        const QString path = pathOf(texts, name, k, QStringLiteral("txt"));
        if (!path.isEmpty()) {
            family(k).readWhenAsked([path] { return parseText(readFile(path)); },
                                    sizeOf(path) == 0);
        }
    }
}

void ContentLoader::loadPictures(const Folder& pictures, PictureFamily& family,
                                 const QString& name) {
    for (int k = 0; k < family.size(); ++k) {
        const QString path = pathOf(pictures, name, k, QStringLiteral("png"));
        if (!path.isEmpty()) {
            family(k) = pictureFromPng(path, readFile(path, 24));
        }
    }
}

void ContentLoader::load(Tables& t) const {
    const Folder lists = folder(QStringLiteral("lists"));
    const Folder texts = folder(QStringLiteral("texts"));
    const Folder pictures = folder(QStringLiteral("pictures"));
    loadLists(lists, t.ofDulem.List_Ur, QStringLiteral("List_Ur"));
    loadLists(lists, t.ofDulem_Dis.Plan_Dulem, QStringLiteral("Plan_Dulem"));
    loadTexts(texts, t.ofDulem_Dis.Podtochki, QStringLiteral("Podtochki"));
    loadTexts(texts, t.ofDulem_Dis.Dopyln_M, QStringLiteral("Dopyln_M"));
    loadTexts(texts, t.ofDulem_Dis.Reklama_Par, QStringLiteral("Reklama_Par"));
    loadLists(lists, t.ofDulem_Glos.Wremena, QStringLiteral("Wremena"));
    loadLists(lists, t.ofDulem_Glos.glos_All, QStringLiteral("glos_All"));
    loadTexts(texts, t.ofDulem_Glos.Glos, QStringLiteral("Glos"));
    loadLists(lists, t.ofDulem_Zad.Uslowie_L, QStringLiteral("Uslowie_L"));
    loadLists(lists, t.ofDulem_Zad.Redowe_L, QStringLiteral("Redowe_L"));
    if (lists.names.contains(QStringLiteral("List_font.json"))) {
        t.ofDulem_Zad.List_font.assign(
            parseList(readFile(lists.path + QStringLiteral("/List_font.json"))));
    }
    loadPictures(pictures, t.ofDulem_Gra.Grafika_G, QStringLiteral("Grafika_G"));
    loadPictures(pictures, t.ofDulem_Gra.Grafika_W, QStringLiteral("Grafika_W"));
    loadLists(lists, t.ofDulem_Gra.Spi_GR, QStringLiteral("Spi_GR"));
    loadLists(lists, t.ofDulem_n.List_Un, QStringLiteral("List_Un"));
    loadLists(lists, t.Otgowori, QStringLiteral("Otgowori"));
}

}  // namespace model
