#include "runner/language/StartLanguage.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Files.h"
#include "engine/base/Language.h"
#include "engine/base/Log.h"
#include "engine/platform/java/JavaBridge.h"

namespace runner {

std::string chooseStartLanguage(const std::string& override, const std::vector<std::string>& devicePreferred,
                                const std::vector<std::string>& built) {
    std::string chosen;
    if (!override.empty()) {
        const std::string wanted = engine::canonicalTag(override);
        const bool have = wanted == engine::kDefaultLanguage ||
                          std::any_of(built.begin(), built.end(), [&](const std::string& b) {
                              return engine::isLanguageTag(b) && engine::canonicalTag(b) == wanted;
                          });
        if (!have)
            engine::logWarning("language", "no language " + wanted + " in this build; using " +
                                               std::string(engine::kDefaultLanguage));
        chosen = have ? wanted : std::string(engine::kDefaultLanguage);
    } else {
        chosen = engine::chooseLanguage(devicePreferred, built);
    }
    engine::Files::setLanguage(chosen);
    return chosen;
}

std::vector<std::string> desktopBuiltLanguages() { return engine::languagesIn(engine::Files::root()); }

std::vector<std::string> desktopLanguagePreferences() {
    if (engine::java::hasVm()) {
        const std::string tag = engine::java::defaultLocaleTag();
        if (!tag.empty()) return {tag};
    }
    return engine::desktopPreferences([](const char* name) { return std::getenv(name); });
}

}  // namespace runner
