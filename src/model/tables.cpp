// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables.h"

#include "numbers.h"

namespace model {

// Sorting is turned on while the lists are still empty, so entries loaded later by assign or by a
// lazy read arrive sorted.
Tables::Tables() {
    // Shown lists that keep alphabetical order.
    ofDulem_n.List_Un(0).setSorted(true);
    ofDulem_Glos.Wremena(3).setSorted(true);
    ofDulem_Glos.Wremena(5).setSorted(true);
}

double taskValue(const Tables& tables, TaskValue value, int n) {
    return leadingNumber(tables.ofDulem_Glos.Wremena(wremenaOf(value)).entry(n));
}

int switchFromOtgowori(const Tables& tables, int k) {
    // Entry k itself is switch k, so entry 0 is never read as a switch.
    return switchValue(tables.Otgowori(2).entry(k));
}

int switchFromListUn(const Tables& tables, int k) {
    return switchValue(tables.ofDulem_n.List_Un(4).entry(k));
}

}  // namespace model
