#include "runner/start/Boot.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/GameApp.h"
#include "app/Main.h"
#include "core/GlobalVar.h"
#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/storage/SettingsStore.h"
#include "runner/start/SceneStart.h"
#include "scenes/SceneRegistry.h"

namespace runner {
namespace {

bool readScript(const std::string& file, std::optional<ParsedScript>& script, std::string& error) {
    std::string text;
    errno = 0;
    if (!engine::Files::readWhole(file, text)) {
        const std::string why = errno == ENOENT   ? "no such file"
                                : errno == EISDIR ? "it is a folder"
                                : errno != 0      ? std::strerror(errno)
                                                  : "read error";
        error = "cannot read script " + file + ": " + why;
        return false;
    }
    script = parseScript(text);
    if (!script->ok()) {
        error = file + ": " + script->error;
        return false;
    }
    return true;
}

}  // namespace

std::string sceneProblem(const std::string& name) {
    if (scenes::isBuilt(name)) return {};
    std::string built;
    bool known = false;
    for (const auto& entry : scenes::allScenes()) {
        if (entry.name == name) known = true;
        if (!entry.factory) continue;
        if (!built.empty()) built += ", ";
        built += entry.name;
    }
    return (known ? "scene " + name + " is not built yet" : "no scene named " + name) + " (scenes: " + built +
           ")";
}

bool readCommandLine(const std::vector<std::string>& args, Boot& boot, std::string& error) {
    Options& options = boot.options;
    if (!parseOptions(args, options, error)) return false;
    if (options.help) return true;
    if (!options.scene.empty()) {
        if (error = sceneProblem(options.scene); !error.empty()) return false;
    }
    // The store keeps a bad file aside by renaming it: never do that to a folder named by hand.
    if (std::error_code ec;
        !options.settings.empty() && std::filesystem::is_directory(options.settings, ec)) {
        error = "bad --settings '" + options.settings + "' (it is a folder; want a file)";
        return false;
    }
    return options.script.empty() || readScript(options.script, boot.script, error);
}

bool startGame(Boot& boot, const std::string& settingsFile, std::string& error) {
    Options& options = boot.options;
    if (options.seed) {
        GlobalVar::seedRandom(*options.seed);
        engine::Random::seed(*options.seed);
    }
    if (!options.trace.empty() && !boot.trace.open(options.trace)) {
        error = "cannot write trace " + options.trace;
        return false;
    }
    engine::SettingsStore::open(settingsFile);

    boot.director = std::make_unique<engine::Director>(options.host.width, options.host.height);
    if (boot.trace.isOpen()) boot.hooks.emplace(*boot.director, boot.trace);

    emberfeast_main(nullptr);
    boot.app = static_cast<GameApp*>(engine::Application::instance());
    boot.app->initGLContextAttrs();
    options.host.gl = engine::Application::glContextAttributes();
    options.host.title = GameApp::kViewName;
    if (!options.scene.empty()) {
        prepareSceneStart(options.scene);
        GameApp::setFirstScene(options.scene);
    }
    return true;
}

}  // namespace runner
