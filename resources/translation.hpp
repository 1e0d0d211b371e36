#pragma once
// The user's texts in the process's language. Every text is written in French (resources/*.hpp,
// the string table); translate() gives the text to show, the English translation of
// resources/translations/zelvo_en.ts when the language is English. A format is translated before
// it is formatted. Texts that are data (file headers, statuses in arrival files, the log) are
// never passed through it.

#include <string_view>

#include "resources/language.hpp"

namespace zelvo {

// The text of french in the language given, from the table; french itself when it has no
// translation.
std::string_view translate(std::string_view french, Language language);
// The same in the process's language. The result keeps french's terminating null, when it has one.
std::string_view translate(std::string_view french);
const char* translate(const char* french);

// The window's lookup of the translations: Qt's translator, loaded from the .qm that lrelease
// builds from the same Linguist file. While one is set, translate() asks it instead of the table;
// what it returns lives as long as the process and ends with a null. Null: the table again.
using TextLookup = std::string_view (*)(std::string_view french);
void setTextLookup(TextLookup lookup);

}  // namespace zelvo
