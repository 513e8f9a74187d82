#include "engine/platform/web/PagePlatform.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/platform/java/JavaBridge.h"

namespace engine::web {
namespace {

// clang-format off
// The answer as text ("1"/"0" for a flag), or null when the page has no platform object.
EM_JS(char*, platformCall, (const char* method, const char* args, const char* returns), {
    var platform = Module.emberfeastPlatform;
    if (!platform || !platform.call) return 0;
    var answer = platform.call(UTF8ToString(method), JSON.parse(UTF8ToString(args)), UTF8ToString(returns));
    return stringToNewUTF8(String(answer));
});
// clang-format on

std::function<void(bool)>& panelHook() {
    static std::function<void(bool)> hook;
    return hook;
}

// What the signature returns: Z, I, F, V or L... for a string.
char returned(const std::string& signature) {
    const auto close = signature.find(')');
    return close == std::string::npos || close + 1 >= signature.size() ? 'V' : signature[close + 1];
}

java::Answer callPage(const java::CallRecord& call, java::Arguments args) {
    nlohmann::json list = nlohmann::json::array();
    for (const java::Argument& a : args) {
        switch (a.kind()) {
            case java::Argument::Kind::String:
                list.push_back(a.text());
                break;
            case java::Argument::Kind::Int:
                list.push_back(a.intValue());
                break;
            case java::Argument::Kind::Float:
                list.push_back(a.floatValue());
                break;
        }
    }
    const char kind = returned(call.signature);
    const std::string returns = kind == 'Z'   ? "bool"
                                : kind == 'I' ? "int"
                                : kind == 'F' ? "float"
                                : kind == 'L' ? "string"
                                              : "void";
    // Invalid UTF-8 in a game's text must not break the page's JSON.
    const std::string text = list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    char* raw = platformCall(call.method.c_str(), text.c_str(), returns.c_str());
    java::Answer answer;
    if (!raw) return answer;
    answer.text = raw;
    std::free(raw);
    answer.flag = answer.text == "true" || answer.text == "1";
    answer.integer = static_cast<int>(std::strtol(answer.text.c_str(), nullptr, 10));
    answer.real = std::strtof(answer.text.c_str(), nullptr);
    return answer;
}

}  // namespace

void PagePlatform::install(std::function<void(bool)> onPanel) {
    panelHook() = std::move(onPanel);
    java::setReceiver(callPage);
}

}  // namespace engine::web

// The page's panel opened (1) or went (0).
extern "C" EMSCRIPTEN_KEEPALIVE void emberfeast_platform_panel(int open) {
    if (auto& hook = engine::web::panelHook(); hook) hook(open != 0);
}
