#pragma once

#include <string>
#include <vector>

namespace runner {

// Chooses the language of the run once, at its start, and hands it to the asset lookup: the
// override (`--lang`, `?lang=`; already checked well-formed) when the build has it, else the
// device's preferred list matched against the build's languages. An override the build lacks
// falls back to the default with one log line. Returns the tag.
std::string chooseStartLanguage(const std::string& override, const std::vector<std::string>& devicePreferred,
                                const std::vector<std::string>& built);

// The languages of the desktop's asset folder (its lang/ folders).
std::vector<std::string> desktopBuiltLanguages();

// The device's preferred list on the desktop: the JDK's default locale when a VM runs the
// game, else the environment as gettext reads it.
std::vector<std::string> desktopLanguagePreferences();

}  // namespace runner
