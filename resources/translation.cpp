#include "resources/translation.hpp"

#include <algorithm>
#include <atomic>

#include "resources/translations/english_table.hpp"

namespace zelvo {
namespace {

constexpr bool sortedBySource() {
    for (std::size_t i = 1; i < std::size(translations::kEnglish); ++i)
        if (!(translations::kEnglish[i - 1].source < translations::kEnglish[i].source)) return false;
    return true;
}
static_assert(sortedBySource(), "the English table must be sorted by source, each source once");

std::atomic<TextLookup> windowLookup{nullptr};

}  // namespace

std::string_view translate(std::string_view french, Language language) {
    if (language != Language::English) return french;
    const auto* begin = std::begin(translations::kEnglish);
    const auto* end = std::end(translations::kEnglish);
    const auto* it = std::lower_bound(
        begin, end, french, [](const translations::Pair& p, std::string_view key) { return p.source < key; });
    if (it == end || it->source != french) return french;
    return it->translation;
}

std::string_view translate(std::string_view french) {
    if (language() != Language::English) return french;
    if (const TextLookup lookup = windowLookup.load()) return lookup(french);
    return translate(french, Language::English);
}

const char* translate(const char* french) {
    if (language() != Language::English) return french;
    return translate(std::string_view(french)).data();
}

void setTextLookup(TextLookup lookup) {
    windowLookup.store(lookup);
}

}  // namespace zelvo
