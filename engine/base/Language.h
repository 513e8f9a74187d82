#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The language the game speaks and shows when the device asks for none the build has; its
// files live at the plain asset paths.
inline constexpr std::string_view kDefaultLanguage = "en";

// A BCP 47 tag of the forms a device names: language (2 or 3 letters), an optional script
// (4 letters), an optional region (2 letters or 3 digits) and variants (5 to 8 letters or
// digits, or a digit and 3), joined by '-'. Nothing else passes, so a tag can name a folder.
bool isLanguageTag(std::string_view tag);
// The tag in its usual case: "PT-br" -> "pt-BR", "zh-hant" -> "zh-Hant". Only for valid tags.
std::string canonicalTag(std::string_view tag);

// A platform's name of a locale as a tag: "en_US.UTF-8" -> "en-US", "sr_RS@latin" -> "sr-RS",
// the old Java codes "in", "iw", "ji" -> "id", "he", "yi". "C" and "POSIX" (with any
// encoding) give an empty string: the default. nullopt when it is neither.
std::optional<std::string> tagFromLocale(std::string_view locale);

// The device's preferred languages, in order, matched against the build's: a tag takes the
// same tag, else a shorter form of it (pt-BR -> pt), else another region of its language
// (pt-PT -> pt-BR) unless the scripts differ; the first preference that finds one wins. "C"
// or "POSIX" in the list stands for the default, as does a list that finds nothing. Entries
// that are no locale at all are passed over. `available` need not hold the default.
std::string chooseLanguage(const std::vector<std::string>& preferred,
                           const std::vector<std::string>& available);

// The desktop's preferences as gettext reads them: the locale is the first set of LC_ALL,
// LC_MESSAGES and LANG; unless it is C or POSIX, LANGUAGE's colon list comes before it.
std::vector<std::string> desktopPreferences(const std::function<const char*(const char*)>& getenv);

// The languages under `folder`/lang/ (folders named by a valid tag), sorted.
std::vector<std::string> languagesIn(const std::string& folder);

}  // namespace engine
