// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace platform {

// Bulgarian as the default locale, with Qt's own Bulgarian translation so
// that standard dialogs read "Да"/"Не"; without that translation installed
// they stay as Qt ships them.
void speakBulgarian(QCoreApplication& application);

}  // namespace platform
