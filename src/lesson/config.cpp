// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem.h"

#include "config_reader.h"

namespace lesson {

// A missing or rejected file is reported and the start-up goes on with the
// shipped tables, in which every used switch is off.
void Dulem::ReadConfigFile() {
    const files::ConfigReading reading =
        files::readConfigFile(files::configFileName(m_tables), m_tables);
    if (reading.extraTasksCaption) {
        m_dulemN->mnu_All_zadachi.setCaption(*reading.extraTasksCaption);
    }
    if (const quint8 code = reading.messageCode(); code != 0) {
        Greska_Otgowor1(code);
    }
}

}  // namespace lesson
