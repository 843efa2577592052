#pragma once
// Calculation items on the shipped data bases and price list, as users enter
// them: the benchmarks of the calculation, the calculation dialog and the
// report share them.

#include "calc/Item.h"

#include <cstddef>
#include <vector>

namespace bench_support {

// DN 100 steel pipe, 50 m, 5 m3/h of water at 90 degC in air of 10 degC and
// 60 %, natural convection and radiation outside, mineral-wool pipe sections;
// each type with a target it reaches; Optimum over the mineral-wool mats.
TItem TypicalPipe(CalcMode type);

// A standing 2 m x 3 m hot-water tank, natural convection inside, wind
// outside, mineral-wool mats.
TItem TypicalTank(CalcMode type);

// A project's items: every geometry and type, sizes and temperatures spread
// by a fixed-seed generator, not yet calculated.
std::vector<TItem> VariedItems(std::size_t count);

}  // namespace bench_support
