// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

namespace platform {

QString askCatalogue(Platform& platform, const model::CatalogueMessage& message) {
    // Ok, No and Closed (the box shut without a button) all give kNo.
    return platform.showMessage(message) == MessageButton::Yes ? model::kYes : model::kNo;
}

}  // namespace platform
