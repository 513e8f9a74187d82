#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Language.h"

namespace {

using engine::chooseLanguage;

// The languages of the game's stand-ins besides English.
const std::vector<std::string> kBuilt = {"de", "es", "fr", "id", "it", "ms", "pt-BR", "tr", "vi"};

TEST(Language, OnlyWellFormedTagsPassAndNoneCanNameAnotherFolder) {
    for (const char* good :
         {"en", "id", "pt-BR", "zh-Hant", "zh-Hant-TW", "es-419", "sl-rozaj", "de-CH-1901", "fil"})
        EXPECT_TRUE(engine::isLanguageTag(good)) << good;
    for (const char* bad : {"", "e", "english", "pt_BR", "pt-", "-pt", "pt--BR", "..", "../fr", "id/..",
                            "fr/x", "de ", "de\n", "pt-BRA", "en-US-x", "12", "é", "en.UTF-8", "C"})
        EXPECT_FALSE(engine::isLanguageTag(bad)) << bad;
    EXPECT_FALSE(engine::isLanguageTag(std::string(36, 'a')));
    EXPECT_EQ(engine::canonicalTag("PT-br"), "pt-BR");
    EXPECT_EQ(engine::canonicalTag("ZH-hant-tw"), "zh-Hant-TW");
}

TEST(Language, TheDevicesListMeetsTheBuildsLanguagesAsAPlatformMatchesThem) {
    struct Case {
        std::vector<std::string> device;
        std::vector<std::string> built;
        std::string chosen;
    };
    const std::vector<Case> cases = {
        {{"pt-BR"}, kBuilt, "pt-BR"},
        {{"pt-BR"}, {"pt", "de"}, "pt"},     // a shorter form of the tag
        {{"pt-PT"}, kBuilt, "pt-BR"},        // another region of the language
        {{"pt-PT"}, {"pt", "pt-BR"}, "pt"},  // the language itself before another region
        {{"id-ID"}, kBuilt, "id"},
        {{"in"}, kBuilt, "id"},  // Java's old code for Indonesian
        {{"in_ID"}, kBuilt, "id"},
        {{"zh-Hant"}, kBuilt, "en"},           // no Chinese: the default
        {{"zh-Hant", "fr-CA"}, kBuilt, "fr"},  // the first preference the build has
        {{"zh-Hant"}, {"zh-Hans"}, "en"},      // another script is no match
        {{"zh-Hant-TW"}, {"zh-Hant"}, "zh-Hant"},
        {{"en_US.UTF-8"}, kBuilt, "en"},
        {{"en-GB", "de"}, kBuilt, "en"},  // the default is a language the build has
        {{"de_DE.UTF-8@euro"}, kBuilt, "de"},
        {{"C"}, kBuilt, "en"},
        {{"POSIX"}, kBuilt, "en"},
        {{"C.UTF-8", "de"}, kBuilt, "en"},       // C stands for the default where it comes
        {{"nonsense!", "ms-MY"}, kBuilt, "ms"},  // what is no locale is passed over
        {{}, kBuilt, "en"},
        {{"de"}, {}, "en"},  // a build with English only
        {{"DE-at"}, kBuilt, "de"},
        {{"tr"}, {"TR"}, "tr"},
    };
    for (const Case& c : cases) {
        std::string device;
        for (const auto& d : c.device)
            device += "'" + d + "' ";
        EXPECT_EQ(chooseLanguage(c.device, c.built), c.chosen) << "device list " << device;
    }
}

TEST(Language, TheDesktopListFollowsGettextsOrder) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> list;
    };
    const std::vector<Case> cases = {
        {{{"LANG", "id_ID.UTF-8"}}, {"id_ID.UTF-8"}},
        {{{"LANGUAGE", "fr:de"}, {"LANG", "id_ID.UTF-8"}}, {"fr", "de", "id_ID.UTF-8"}},
        {{{"LC_ALL", "tr_TR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "id_ID"}}, {"tr_TR.UTF-8"}},
        {{{"LC_MESSAGES", "de_DE"}, {"LANG", "id_ID"}}, {"de_DE"}},
        {{{"LC_ALL", ""}, {"LANG", "es_ES"}}, {"es_ES"}},  // set but empty counts as unset
        // Under the C locale gettext ignores LANGUAGE.
        {{{"LANGUAGE", "fr"}, {"LANG", "C.UTF-8"}}, {"C.UTF-8"}},
        {{{"LANGUAGE", "fr"}}, {}},
        {{{"LANGUAGE", "fr::de:"}, {"LANG", "it_IT"}}, {"fr", "de", "it_IT"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        const auto got = engine::desktopPreferences([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(got, c.list);
    }
    // What the game then chooses for the second and the last case.
    EXPECT_EQ(chooseLanguage({"fr", "de", "id_ID.UTF-8"}, kBuilt), "fr");
    EXPECT_EQ(chooseLanguage({"C.UTF-8"}, kBuilt), "en");
}

}  // namespace
