#pragma once
// The language of the user's texts, decided once from the environment. French is the reference
// text; English is its translation. Data (arrival files, reports, the log, catalogue names,
// configuration keys) is French in every language.

#include <array>
#include <string_view>

namespace zelvo {

enum class Language { French, English };

// The language of the values of LANGUAGE, LC_ALL, LC_MESSAGES and LANG, in that order (null for
// an unset variable): the first one set and not empty decides (LANGUAGE is a list separated by
// ':', its first entry decides). French for a French locale, for C and POSIX, and when nothing is
// set; English for any other language.
Language languageOf(const std::array<const char*, 4>& values);

// The language of this process, from its environment at the first call.
Language language();

}  // namespace zelvo
