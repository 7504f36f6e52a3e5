// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content_loader.h"
#include "desktop_platform.h"
#include "dulem.h"

#include <memory>

namespace bench {

// The desktop platform without message boxes: the missing configuration
// file is reported and a benchmark cannot press OK.
class QuietDesktopPlatform : public ui::DesktopPlatform {
  public:
    using DesktopPlatform::DesktopPlatform;
    platform::MessageButton showMessage(const model::CatalogueMessage&) override {
        return platform::MessageButton::Ok;
    }
};

// The shipped lesson with the classroom switches for the plan, the bars and
// the ribbon, started, with its first point given `pointSeconds` seconds.
inline std::unique_ptr<lesson::Dulem> startLesson(model::Tables& tables,
                                                  platform::Platform& platform,
                                                  controls::WindowHost* host, int pointSeconds) {
    model::ContentLoader().load(tables);
    for (const int k : {10, 13, 16, 17, 19}) {
        tables.Otgowori(2).setEntry(k, QStringLiteral("1"));
    }
    tables.ofDulem_Glos.Wremena(2).setEntry(1, QString::number(pointSeconds));
    auto dulem = std::make_unique<lesson::Dulem>(tables, platform, host);
    dulem->Form_Load();
    dulem->start();
    return dulem;
}

}  // namespace bench
