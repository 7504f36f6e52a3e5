// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables.h"

#include <QSet>
#include <QString>

namespace model {

// Fills every table from the lesson's content files under root:
//   lists/<Name>_<k>.json   a JSON array of strings
//   texts/<Name>_<k>.txt    UTF-8 text; line breaks become CR LF
//   pictures/<Name>_<k>.png a PNG image; its size is read from its header
// A missing file leaves its table empty; a broken one reads as empty.
class ContentLoader {
  public:
    explicit ContentLoader(QString root = QStringLiteral(":/content"));
    void load(Tables& tables) const;

    static QStringList parseList(const QByteArray& json);
    static QString parseText(const QByteArray& utf8);
    static Picture pictureFromPng(const QString& ref, const QByteArray& head);

  private:
    // One of the content's folders and the names of the files in it.
    struct Folder {
        QString path;
        QSet<QString> names;
    };
    Folder folder(const QString& name) const;
    static QString pathOf(const Folder& folder, const QString& name, int k, const QString& ext);
    static void loadLists(const Folder& lists, ListFamily& family, const QString& name);
    static void loadTexts(const Folder& texts, TextFamily& family, const QString& name);
    static void loadPictures(const Folder& pictures, PictureFamily& family, const QString& name);

    QString m_root;
};

}  // namespace model
