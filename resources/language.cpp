#include "resources/language.hpp"

#include <cstdlib>

namespace zelvo {
namespace {

// "fr_FR.UTF-8@euro" -> "fr"; "C.UTF-8" -> "C".
std::string_view languagePart(std::string_view locale) {
    return locale.substr(0, locale.find_first_of("_.@"));
}

}  // namespace

Language languageOf(const std::array<const char*, 4>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == nullptr || *values[i] == '\0') continue;
        std::string_view value = values[i];
        if (i == 0) {
            // LANGUAGE: its first entry that names something.
            const std::size_t start = value.find_first_not_of(':');
            if (start == std::string_view::npos) continue;
            value = value.substr(start);
            value = value.substr(0, value.find(':'));
        }
        const std::string_view name = languagePart(value);
        return (name == "fr" || name == "C" || name == "POSIX") ? Language::French : Language::English;
    }
    return Language::French;
}

Language language() {
    static const Language chosen = languageOf(
        {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")});
    return chosen;
}

}  // namespace zelvo
