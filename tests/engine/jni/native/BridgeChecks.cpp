// The native half of the JVM bridge test: loaded by BridgeProbe, it calls the probe's static
// methods through the bridge and counts the checks that fail.
#include <jni.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/java/JavaBridge.h"

namespace java = engine::java;

namespace {

constexpr const char* kProbe = "BridgeProbe";
constexpr const char* kText = "(Ljava/lang/String;)Ljava/lang/String;";
int failures = 0;

void check(bool ok, const char* what, int line) {
    if (ok) return;
    ++failures;
    std::fprintf(stderr, "FAILED line %d: %s\n", line, what);
}
#define CHECK(expr) check((expr), #expr, __LINE__)

const java::CallRecord* find(const std::vector<java::CallRecord>& calls, const std::string& method) {
    auto it = std::find_if(calls.begin(), calls.end(), [&](const auto& c) { return c.method == method; });
    return it == calls.end() ? nullptr : &*it;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) { return java::onLoad(vm, {kProbe}); }

extern "C" JNIEXPORT jint JNICALL Java_BridgeProbe_runChecks(JNIEnv* env, jclass) {
    std::vector<java::CallRecord> calls;
    const int observer = java::addObserver([&](const java::CallRecord& c) { calls.push_back(c); });
    CHECK(java::hasVm());

    // Each return type.
    java::callVoid(kProbe, "ping", "()V");
    java::callVoid(kProbe, "ping", "()V");
    CHECK(java::callInt(kProbe, "pings", "()I") == 2);
    CHECK(java::callBool(kProbe, "isReady", "()Z"));
    CHECK(java::callFloat(kProbe, "volume", "()F") == 0.75f);
    CHECK(java::callInt(kProbe, "answer", "()I") == 42);
    CHECK(java::callString(kProbe, "packageName", "()Ljava/lang/String;") == "com.example.probe");

    // Strings coming back are real UTF-8: a surrogate pair becomes one four-byte sequence,
    // a lone surrogate U+FFFD.
    CHECK(java::callString(kProbe, "greeting", "()Ljava/lang/String;") ==
          "grill \xF0\x9F\x8D\x96 caf\xC3\xA9");
    CHECK(java::callString(kProbe, "broken", "()Ljava/lang/String;") ==
          "a\xEF\xBF\xBD"
          "b");

    // Strings going in: an emoji is one code point in two UTF-16 units; invalid bytes and an
    // embedded NUL reach Java without aborting the VM.
    const std::string emoji = "meat \xF0\x9F\x8D\x96";
    CHECK(java::callString(kProbe, "echo", kText, {emoji}) == emoji);
    CHECK(java::callInt(kProbe, "length", "(Ljava/lang/String;)I", {emoji}) == 7);
    CHECK(java::callInt(kProbe, "codePoints", "(Ljava/lang/String;)I", {emoji}) == 6);
    const std::string invalid = "\xC3\x28 ok \xFF\xF0\x9F\x8D";
    CHECK(java::callString(kProbe, "echo", kText, {invalid}) == "\xEF\xBF\xBD( ok \xEF\xBF\xBD\xEF\xBF\xBD");
    CHECK(java::callInt(kProbe, "length", "(Ljava/lang/String;)I", {invalid}) == 8);
    const std::string withNul("a\0b", 3);
    CHECK(java::callInt(kProbe, "length", "(Ljava/lang/String;)I", {withNul}) == 3);
    CHECK(java::callString(kProbe, "echo", kText, {withNul}) == withNul);

    // A string and an int; a float.
    java::callVoid(kProbe, "toast", "(Ljava/lang/String;I)V", {"hot \xF0\x9F\x94\xA5", 3});
    CHECK(java::callString(kProbe, "lastText", "()Ljava/lang/String;") == "hot \xF0\x9F\x94\xA5");
    CHECK(java::callInt(kProbe, "lastNumber", "()I") == 3);
    java::callVoid(kProbe, "setVolume", "(F)V", {0.25f});
    CHECK(java::callFloat(kProbe, "lastVolume", "()F") == 0.25f);

    // Missing methods and classes, and a signature the method does not have, give defaults.
    java::callVoid(kProbe, "nope", "()V");
    CHECK(!java::callBool(kProbe, "nope", "()Z"));
    CHECK(java::callInt(kProbe, "nope", "()I") == 0);
    CHECK(java::callFloat(kProbe, "nope", "()F") == 0.0f);
    CHECK(java::callString(kProbe, "nope", "()Ljava/lang/String;").empty());
    CHECK(!java::callBool("no/such/Wrapper", "isReady", "()Z"));
    CHECK(!java::callBool(kProbe, "answer", "()Z"));
    // Calls that do not fit their signature never reach the VM.
    CHECK(java::callInt(kProbe, "answer", "()Z") == 0);
    java::callVoid(kProbe, "toast", "(Ljava/lang/String;I)V", {3});
    java::callVoid(kProbe, "toast", "(Ljava/lang/String;I", {"x", 3});
    CHECK(java::callString(kProbe, "lastText", "()Ljava/lang/String;") == "hot \xF0\x9F\x94\xA5");

    // Exceptions are cleared and give defaults; the bridge goes on working.
    java::callVoid(kProbe, "boom", "()V");
    CHECK(!env->ExceptionCheck());
    CHECK(!java::callBool(kProbe, "boomBool", "()Z"));
    CHECK(java::callString(kProbe, "boomString", "()Ljava/lang/String;").empty());
    CHECK(!env->ExceptionCheck());
    CHECK(java::callInt(kProbe, "answer", "()I") == 42);

    // A native thread is attached for its calls (and detached when it ends); the class it
    // uses was resolved at load.
    int fromThread = 0;
    std::thread worker([&] { fromThread = java::callInt(kProbe, "answer", "()I"); });
    worker.join();
    CHECK(fromThread == 42);

    // Observers hear every call with its arguments as text.
    java::removeObserver(observer);
    const java::CallRecord* toast = find(calls, "toast");
    CHECK(toast && toast->delivered && toast->className == kProbe);
    CHECK(toast && toast->args == (std::vector<std::string>{"hot \xF0\x9F\x94\xA5", "3"}));
    const java::CallRecord* volume = find(calls, "setVolume");
    CHECK(volume && volume->args == std::vector<std::string>{"0.25"});
    const java::CallRecord* nope = find(calls, "nope");
    CHECK(nope && !nope->delivered);
    const java::CallRecord* boom = find(calls, "boom");
    CHECK(boom && boom->delivered && boom->threw);
    const auto refused = std::count_if(calls.begin(), calls.end(),
                                       [](const auto& c) { return c.method == "toast" && !c.delivered; });
    CHECK(refused == 2);
    CHECK(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.method == "ping"; }) == 2);
    return failures;
}
