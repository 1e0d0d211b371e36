#pragma once
// The user's texts in the process's language. Every text is written in French (resources/*.hpp,
// the string table); translate() gives the text to show, the English translation of
// resources/translations/zelvo_en.ts when the language is English. A format is translated before
// it is formatted. Texts that are data (file headers, statuses in arrival files, the log) are
// never passed through it.

#include <string_view>

#include "resources/language.hpp"

namespace zelvo {

// The text of french in the language given; french itself when it has no translation.
std::string_view translate(std::string_view french, Language language);
// The same in the process's language. The result keeps french's terminating null, when it has one.
std::string_view translate(std::string_view french);
const char* translate(const char* french);

}  // namespace zelvo
