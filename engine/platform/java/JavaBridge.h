#pragma once

#include <jni.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Calls into static methods of the app's Java classes. The library's load hook hands over
// the VM; classes are resolved there because only then is the app's class loader reachable
// (later, native threads see only the system's). Any thread may call: it is attached when
// needed. Without a VM, or when a class or method is missing or the method throws (the
// exception is cleared), a call returns its default: false, 0, 0.0f or "".
namespace engine::java {

// One argument of a call; its JNI type must match the signature (String, int, float).
class Argument {
public:
    enum class Kind { String, Int, Float };
    Argument(const char* text) : kind_(Kind::String), text_(text ? text : "") {}
    Argument(std::string_view text) : kind_(Kind::String), text_(text) {}
    Argument(const std::string& text) : kind_(Kind::String), text_(text) {}
    Argument(int value) : kind_(Kind::Int), int_(value) {}
    Argument(float value) : kind_(Kind::Float), float_(value) {}

    Kind kind() const { return kind_; }
    const std::string& text() const { return text_; }
    int intValue() const { return int_; }
    float floatValue() const { return float_; }
    // As observers see it: the text, or the number written out.
    std::string describe() const;

private:
    Kind kind_;
    std::string text_;
    int int_ = 0;
    float float_ = 0;
};

using Arguments = std::initializer_list<Argument>;

// What observers are told of every call, whether or not a VM received it.
struct CallRecord {
    std::string className;  // '/'-separated, as given
    std::string method;
    std::string signature;
    std::vector<std::string> args;
    bool delivered = false;  // a VM ran the method
    bool threw = false;      // ... and it threw (the exception was cleared)
};
using Observer = std::function<void(const CallRecord&)>;
int addObserver(Observer observer);
void removeObserver(int id);

// Where calls go when there is no VM: a host that answers the platform's calls itself (the
// page) sets one. It is given each call as observers see it, with the arguments as typed, and
// what it answers is the call's result (the field the signature returns; the rest is ignored).
// The record's `delivered` stays false: no VM ran the method.
struct Answer {
    bool flag = false;
    int integer = 0;
    float real = 0.0f;
    std::string text;
};
using Receiver = std::function<Answer(const CallRecord&, Arguments args)>;
// An empty receiver takes the calls back to their defaults.
void setReceiver(Receiver receiver);

// From JNI_OnLoad: keeps the VM and resolves the named classes ('/'-separated) to global
// references. Returns the JNI version for the load hook to report.
jint onLoad(JavaVM* vm, const std::vector<std::string>& classNames = {});
// Drops the VM and everything cached with it (JNI_OnUnload, tests).
void onUnload();
bool hasVm();
// The calling thread's environment, attaching it when needed; nullptr without a VM.
JNIEnv* env();

// Static calls by class, method name and JNI signature, e.g.
//   callVoid("com/example/Wrapper", "displayToast", "(Ljava/lang/String;I)V", {text, 3});
// A signature whose parameters or return type do not fit the call is refused (logged once)
// instead of being handed to the VM.
void callVoid(std::string_view className, std::string_view method, std::string_view signature,
              Arguments args = {});
bool callBool(std::string_view className, std::string_view method, std::string_view signature,
              Arguments args = {});
int callInt(std::string_view className, std::string_view method, std::string_view signature,
            Arguments args = {});
float callFloat(std::string_view className, std::string_view method, std::string_view signature,
                Arguments args = {});
std::string callString(std::string_view className, std::string_view method, std::string_view signature,
                       Arguments args = {});

// The JDK's own default locale, java.util.Locale.getDefault().toLanguageTag() ("id-ID"); empty
// without a VM or when the call fails. Not told to observers: it is the JDK's, not the app's.
std::string defaultLocaleTag();

// UTF-8 to UTF-16 and back, as strings cross to Java. Invalid UTF-8 becomes U+FFFD (one per
// maximal ill-formed part), four-byte sequences become surrogate pairs; unpaired surrogates
// coming back become U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);
// The shortest text that reads back as the same float, written as std::to_chars writes it
// (fixed or scientific, whichever is shorter; fixed on a tie): how float arguments are shown.
std::string shortestFloatText(float value);
// A new local Java string from UTF-8 (nullptr when the VM is out of memory; cleared).
jstring newString(JNIEnv* env, std::string_view utf8);
// A Java string as UTF-8 ("" for null).
std::string toUtf8(JNIEnv* env, jstring text);

}  // namespace engine::java
