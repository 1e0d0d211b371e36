// The language of the process's texts, and the English table made from zelvo_en.ts.

#include <gtest/gtest.h>

#include <string>

#include "resources/page_texts.hpp"
#include "resources/string_table.hpp"
#include "resources/translation.hpp"

namespace zelvo {
namespace {

TEST(Language, FromTheFirstVariableSet) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, Language::French},  // nothing set: today's texts
        {nullptr, nullptr, nullptr, "fr_FR.UTF-8", Language::French},
        {nullptr, nullptr, nullptr, "fr_CA", Language::French},
        {nullptr, nullptr, nullptr, "fr", Language::French},
        {nullptr, nullptr, nullptr, "fr_BE.UTF-8@euro", Language::French},
        {nullptr, nullptr, nullptr, "C", Language::French},
        {nullptr, nullptr, nullptr, "C.UTF-8", Language::French},
        {nullptr, nullptr, nullptr, "POSIX", Language::French},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", Language::English},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", Language::English},
        {nullptr, nullptr, nullptr, "free", Language::English},  // a language whose name starts like "fr"
        {nullptr, nullptr, nullptr, "", Language::French},       // empty is unset
        {nullptr, nullptr, "en_GB.UTF-8", "fr_FR.UTF-8", Language::English},
        {nullptr, "fr_FR.UTF-8", "en_GB.UTF-8", "en_US.UTF-8", Language::French},
        {nullptr, "", "", "en_US.UTF-8", Language::English},
        {"en", "fr_FR.UTF-8", nullptr, nullptr, Language::English},
        {"fr:en", nullptr, nullptr, "en_US.UTF-8", Language::French},
        {"en_GB:fr", nullptr, nullptr, "fr_FR.UTF-8", Language::English},
        {":fr", nullptr, nullptr, "en_US.UTF-8", Language::French},  // the first entry that names one
        {":", nullptr, nullptr, "en_US.UTF-8", Language::English},   // names none: the next variable
        {"", nullptr, nullptr, "en_US.UTF-8", Language::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
                     << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-"));
        EXPECT_EQ(languageOf({c.language, c.lcAll, c.lcMessages, c.lang}), c.expected);
    }
}

TEST(Translation, EnglishFromTheTableFrenchAsItIs) {
    struct Case {
        std::string_view french;
        std::string_view english;
    } cases[] = {
        {texts::kTypeNumber, "Type a number."},
        {texts::kPrecision, "The precision of the transformation is: %s horizontally and %s vertically"},
        {loadString(2033), "Geographic"},
        {loadString(3010), "Standard transformation"},
        {"Lambert 93", "Lambert 93"},  // a catalogue name: no translation, shown as it is
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(translate(c.french, Language::English), c.english);
        EXPECT_EQ(translate(c.french, Language::French), c.french);
    }
    // A translation ends where its text ends, for the callers that want a C string.
    EXPECT_EQ(
        translate(texts::kTypeNumber, Language::English).data()[std::string_view("Type a number.").size()],
        '\0');
}

}  // namespace
}  // namespace zelvo
