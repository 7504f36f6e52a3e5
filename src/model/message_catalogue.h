// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

namespace model {

enum class MessageStyle { Critical, Question };

struct CatalogueMessage {
    QString text;
    MessageStyle style = MessageStyle::Critical;
    // Shown under the text, which stays word for word as the lesson has it.
    QString details;
};

inline const QString kMessageTitle = QStringLiteral("Електронен урок");
inline const QString kYes = QStringLiteral("Yes");
inline const QString kNo = QStringLiteral("No");

// Codes of the lesson screen (1 to 3) and of the tasks screen (2, 3).
CatalogueMessage lessonMessage(quint8 code);
CatalogueMessage tasksMessage(quint8 code);

// Message 1 with where the lesson looked and how a configuration is made.
CatalogueMessage missingConfigMessage(const QString& lessonFolder);

// A file that the lesson writes could not be saved; an earlier file of that
// name stays as it was. The cause, when known, is the second line.
CatalogueMessage saveFailedMessage(const QString& fileName, const QString& cause = {});

// Another copy of the lesson runs from the same folder; this one ends.
CatalogueMessage secondCopyMessage();

// The lesson's folder cannot be locked against a second copy (cause: why,
// from the errno table); the lesson goes on.
CatalogueMessage unlockableFolderMessage(const QString& folder, const QString& cause);

// Told at start when answers are to be kept but the lesson's folder is on a
// drive where the lesson does not save (a network share, a CD, a RAM disk).
CatalogueMessage unsavableFolderMessage();

}  // namespace model
