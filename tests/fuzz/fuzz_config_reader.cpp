// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes given to the configuration reader either are refused with the
// tables untouched (but for the identity entry) or are distributed into them;
// nothing crashes, hangs or reads out of range.
#include "config_reader.h"
#include "content_loader.h"
#include "fuzz_require.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Each input starts from the shipped lesson.
class Lesson {
  public:
    // Loads the shipped lesson once and snapshots the entries of each list the reader may change,
    // in the order that touched() returns them.
    Lesson() {
        model::ContentLoader().load(m_tables);
        for (model::List* list : touched()) {
            m_shipped.push_back(list->entries());
        }
    }
    // Restores every touched list from its snapshot, so each input starts from the shipped lesson.
    // Index i pairs a list with its snapshot, so touched() must return the same lists in the same
    // order as in the constructor.
    model::Tables& fresh() {
        const std::vector<model::List*> lists = touched();
        for (size_t i = 0; i < lists.size(); ++i) {
            lists[i]->assign(m_shipped[i]);
        }
        return m_tables;
    }

  private:
    std::vector<model::List*> touched() {
        model::Tables& t = m_tables;
        return {&t.Otgowori(2),
                &t.ofDulem_n.List_Un(4),
                &t.ofDulem_n.List_Un(1),
                &t.ofDulem_Zad.Uslowie_L(0),
                &t.ofDulem_Glos.Wremena(0),
                &t.ofDulem_Glos.Wremena(1),
                &t.ofDulem_Glos.Wremena(2),
                &t.ofDulem_Glos.Wremena(4),
                &t.ofDulem.List_Ur(3)};
    }

    model::Tables m_tables;
    std::vector<QStringList> m_shipped;
};

}  // namespace

// The static Lesson is loaded only once. Because fresh() runs before the counts are taken, the
// before-values come from the shipped lesson, not from the previous input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Lesson lesson;
    model::Tables& t = lesson.fresh();
    const int tasksBefore = t.ofDulem_Zad.Uslowie_L(0).count();
    const QStringList switchesBefore = t.Otgowori(2).entries();

    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const files::ConfigReading r = files::readConfig(bytes, t);

    // Only inputs of exactly 600 bytes may pass the length check. Any other size, zero included,
    // must be refused as WrongLength.
    require((r.verdict == files::ConfigVerdict::WrongLength) == (size != 600));
    // A refusal must leave the switches list as it was and carry a message.
    if (r.verdict != files::ConfigVerdict::Accepted) {
        require(t.Otgowori(2).entries() == switchesBefore);
        require(r.message() != files::ConfigMessage::None);
        return 0;
    }
    // An accepted reading must report the identity it stored. It must also keep at least 41
    // switches and exactly 41 List_Un(4) entries, leave between one task and the shipped task
    // count, and keep List_Un(1) shorter than the task list.
    require(r.identity == t.ofDulem_Gra.Spi_GR(2).entry(0));
    require(t.Otgowori(2).count() >= 41);
    require(t.ofDulem_n.List_Un(4).count() == 41);
    require(t.ofDulem_Zad.Uslowie_L(0).count() >= 1);
    require(t.ofDulem_Zad.Uslowie_L(0).count() <= tasksBefore);
    require(t.ofDulem_n.List_Un(1).count() < t.ofDulem_Zad.Uslowie_L(0).count());
    return 0;
}
