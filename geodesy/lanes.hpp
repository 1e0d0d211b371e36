#pragma once
// Formulas computed lane by lane: a few points at once, each lane running the operations of a
// lone point in the same order, so that each result is the lone point's to the bit, while the
// processor overlaps the lanes' long chains of dependent calls.

#include <cstddef>
#include <span>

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

// The points [0, size) kLanes at a time: in each run of kLanes, the points join(i, slot) takes
// (it is given the next free slot, and keeps the point's values there) are handed to
// together(indexes) at once, in their order; the others to alone(i).
template <typename Join, typename Alone, typename Together>
void inLaneGroups(std::size_t size, Join join, Alone alone, Together together) {
    std::size_t index[kLanes];
    for (std::size_t start = 0; start < size; start += kLanes) {
        const std::size_t end = size - start < kLanes ? size : start + kLanes;
        std::size_t count = 0;
        for (std::size_t i = start; i < end; ++i) {
            if (join(i, count)) index[count++] = i;
            else alone(i);
        }
        if (count > 0) together(std::span<const std::size_t>(index, count));
    }
}

}  // namespace zelvo
