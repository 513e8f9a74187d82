#include "runner/language/StartLanguage.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Files.h"
#include "engine/base/Language.h"
#include "engine/base/Log.h"
#include "engine/platform/java/JavaBridge.h"

namespace runner {

std::string chooseStartLanguage(const std::string& override,
                                const std::vector<std::string>& devicePreferred) {
    const std::vector<std::string> built = engine::languagesIn(engine::Files::root());
    std::string chosen;
    if (!override.empty()) {
        const std::string wanted = engine::canonicalTag(override);
        const bool have = wanted == engine::kDefaultLanguage ||
                          std::find(built.begin(), built.end(), wanted) != built.end();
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

std::vector<std::string> desktopLanguagePreferences() {
    if (engine::java::hasVm()) {
        const std::string tag = engine::java::defaultLocaleTag();
        if (!tag.empty()) return {tag};
    }
    return engine::desktopPreferences([](const char* name) { return std::getenv(name); });
}

}  // namespace runner
