// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem.h"

#include "config_reader.h"

#include <QDir>

namespace lesson {

// A missing or rejected file is reported and the start-up goes on with the
// shipped tables, in which every used switch is off.
void Dulem::ReadConfigFile() {
    const files::ConfigReading reading =
        files::readConfigFile(files::configFileName(m_tables), m_tables);
    if (reading.extraTasksCaption) {
        m_dulemN->mnu_All_zadachi.setCaption(*reading.extraTasksCaption);
    }
    // Message 1 also says which folder was looked in and how a file is made
    // there: from the menu no one sees the launcher's word on it.
    const files::ConfigMessage message = reading.message();
    if (message == files::ConfigMessage::NoUsableFile) {
        platform::askCatalogue(m_platform, model::missingConfigMessage(QDir::currentPath()));
    } else if (message != files::ConfigMessage::None) {
        Greska_Otgowor1(static_cast<quint8>(message));
    }
}

}  // namespace lesson
