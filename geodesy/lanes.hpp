#pragma once
// Formulas computed lane by lane: a few points at once, each lane running the operations of a
// lone point in the same order, so that each result is the lone point's to the bit, while the
// processor overlaps the lanes' long chains of dependent calls.

#include <cstddef>

namespace zelvo {

// The points computed together.
inline constexpr std::size_t kLanes = 4;

// Runs run.operator()<N>(first) over the points [0, size): kLanes at a time, then the rest at once.
template <typename Run>
void byLanes(std::size_t size, Run run) {
    static_assert(kLanes == 4, "the rest below takes at most three points");
    std::size_t first = 0;
    for (; first + kLanes <= size; first += kLanes) run.template operator()<kLanes>(first);
    switch (size - first) {
        case 3: run.template operator()<3>(first); break;
        case 2: run.template operator()<2>(first); break;
        case 1: run.template operator()<1>(first); break;
        default: break;
    }
}

}  // namespace zelvo
