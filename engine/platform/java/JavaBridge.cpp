#include "engine/platform/java/JavaBridge.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <version>

#include "engine/base/Log.h"

namespace engine::java {
namespace {

constexpr const char* kTag = "java";
// Takes the place of ill-formed UTF-8 and of unpaired surrogates.
constexpr char16_t kReplacement = 0xFFFD;

// The order matters: signatureFits uses the value as an index into its table of return types.
enum class Returns { Void, Bool, Int, Float, String };

// A call fills at most the one field that fits its return type. The defaults are what callers get
// when a call is refused, not found or throws.
struct Result {
    bool flag = false;
    int integer = 0;
    float real = 0.0f;
    std::string text;
};

struct Bridge {
    std::atomic<JavaVM*> vm{nullptr};
    // Guards the caches and observers. No JNI call is made while it is held: resolving a
    // class may run its static initialiser, which may come back into the bridge.
    std::mutex mutex;
    std::unordered_map<std::string, jclass> classes;  // global references
    // Key "class method signature"; nullptr remembers a method that does not exist.
    std::unordered_map<std::string, jmethodID> methods;
    std::vector<std::pair<int, Observer>> observers;
    int nextObserver = 1;
    std::shared_ptr<Receiver> receiver;
};

// Never destroyed: threads may still detach (and observers be told) during exit.
Bridge& bridge() {
    static Bridge* b = new Bridge;
    return *b;
}

// Detaches a thread the bridge attached when the thread ends.
struct Attachment {
    // Set only by env after it attached the thread itself. Threads that Java created, or that
    // other code attached, keep nullptr and are not detached here.
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment attachment;

// Calls a copy of the list with the mutex released, so an observer may add or remove observers or
// call Java without a deadlock. An observer removed meanwhile can still get this one record.
void notify(const CallRecord& record) {
    std::vector<std::pair<int, Observer>> observers;
    {
        std::lock_guard lock(bridge().mutex);
        observers = bridge().observers;
    }
    for (const auto& [id, observer] : observers)
        if (observer) observer(record);
}

// Most JNI functions must not be called while an exception is pending, so failures are cleared
// before anything else is tried.
bool clearException(JNIEnv* e) {
    if (!e->ExceptionCheck()) return false;
    e->ExceptionClear();
    return true;
}

// Takes the class from the cache or resolves it with the mutex released and stores it then. The
// returned reference belongs to the cache and callers must not delete it. A class that is not
// found is not remembered, so a later call looks again.
jclass findClass(JNIEnv* e, const std::string& name) {
    {
        std::lock_guard lock(bridge().mutex);
        if (auto it = bridge().classes.find(name); it != bridge().classes.end()) return it->second;
    }
    jclass local = e->FindClass(name.c_str());
    if (!local) {
        clearException(e);
        return nullptr;
    }
    auto global = static_cast<jclass>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
    if (!global) return nullptr;
    std::lock_guard lock(bridge().mutex);
    auto [it, added] = bridge().classes.emplace(name, global);
    if (!added) e->DeleteGlobalRef(global);  // another thread was first
    return it->second;
}

// Method ids stay valid as long as their class is loaded, which the global reference in the class
// cache ensures. If two threads resolve the same key at once, emplace keeps the first entry, and
// both hold the same id.
jmethodID findMethod(JNIEnv* e, jclass cls, const std::string& className, std::string_view method,
                     std::string_view signature) {
    std::string key = className + ' ' + std::string(method) + ' ' + std::string(signature);
    {
        std::lock_guard lock(bridge().mutex);
        if (auto it = bridge().methods.find(key); it != bridge().methods.end()) return it->second;
    }
    const std::string name(method), sig(signature);
    jmethodID id = e->GetStaticMethodID(cls, name.c_str(), sig.c_str());
    if (!id) clearException(e);
    std::lock_guard lock(bridge().mutex);
    bridge().methods.emplace(std::move(key), id);
    return id;
}

// Reads one parameter or return type; false at anything malformed.
bool nextType(std::string_view& sig, std::string_view& type) {
    std::size_t n = 0;
    // Array marks belong to the type that follows: "[[I" is read as one type, while "[[" alone is
    // malformed.
    while (n < sig.size() && sig[n] == '[')
        ++n;
    if (n >= sig.size()) return false;
    if (sig[n] == 'L') {
        const std::size_t end = sig.find(';', n);
        if (end == std::string_view::npos) return false;
        n = end + 1;
    } else {
        if (std::string_view("ZBCSIJFDV").find(sig[n]) == std::string_view::npos) return false;
        ++n;
    }
    // Hands out the type and leaves the rest for the next call: "Ljava/lang/String;I)V" gives the
    // String type and leaves "I)V".
    type = sig.substr(0, n);
    sig.remove_prefix(n);
    return true;
}

// Whether the signature takes exactly these arguments and returns what the call expects:
// the VM does not check, and a mismatch corrupts or aborts it.
bool signatureFits(std::string_view sig, Arguments args, Returns returns) {
    // For one Int and "(II)V", the loop takes the first I, and the check for ')' then meets the
    // second and refuses. Too many arguments fail earlier, as nextType rejects ')'.
    if (sig.empty() || sig.front() != '(') return false;
    sig.remove_prefix(1);
    for (const Argument& a : args) {
        std::string_view type;
        if (!nextType(sig, type)) return false;
        switch (a.kind()) {
            case Argument::Kind::String:
                if (type != "Ljava/lang/String;") return false;
                break;
            case Argument::Kind::Int:
                if (type != "I") return false;
                break;
            case Argument::Kind::Float:
                if (type != "F") return false;
                break;
        }
    }
    if (sig.empty() || sig.front() != ')') return false;
    sig.remove_prefix(1);
    static constexpr std::string_view expected[] = {"V", "Z", "I", "F", "Ljava/lang/String;"};
    // Compares everything after ')', so trailing characters make it fail as well.
    return sig == expected[static_cast<int>(returns)];
}

Result call(Returns returns, std::string_view className, std::string_view method, std::string_view signature,
            Arguments args) {
    CallRecord record;
    record.className = className;
    record.method = method;
    record.signature = signature;
    for (const Argument& a : args)
        record.args.push_back(a.describe());
    const std::string where = record.className + "." + record.method + record.signature;
    Result out;

    if (!signatureFits(signature, args, returns)) {
        logOnce("java-signature:" + where, LogLevel::Error, kTag,
                "refused " + where + ": arguments do not fit");
        notify(record);
        return out;
    }
    JNIEnv* e = env();
    if (!e) {
        std::shared_ptr<Receiver> receiver;
        {
            std::lock_guard lock(bridge().mutex);
            receiver = bridge().receiver;
        }
        if (receiver && *receiver) {
            const Answer a = (*receiver)(record, args);
            out = {a.flag, a.integer, a.real, a.text};
        }
        notify(record);
        return out;
    }
    jclass cls = findClass(e, record.className);
    jmethodID id = cls ? findMethod(e, cls, record.className, method, signature) : nullptr;
    if (!id) logOnce("java-missing:" + where, LogLevel::Warning, kTag, "no static method " + where);
    if (id) {
        std::vector<jvalue> values(args.size());
        std::vector<jstring> locals;
        bool ready = true;
        std::size_t i = 0;
        for (const Argument& a : args) {
            jvalue& v = values[i++];
            switch (a.kind()) {
                case Argument::Kind::String:
                    v.l = newString(e, a.text());
                    if (!v.l) ready = false;
                    locals.push_back(static_cast<jstring>(v.l));
                    break;
                case Argument::Kind::Int:
                    v.i = a.intValue();
                    break;
                case Argument::Kind::Float:
                    v.f = a.floatValue();
                    break;
            }
        }
        if (ready) {
            const jvalue* argv = values.empty() ? nullptr : values.data();
            switch (returns) {
                case Returns::Void:
                    e->CallStaticVoidMethodA(cls, id, argv);
                    break;
                case Returns::Bool:
                    out.flag = e->CallStaticBooleanMethodA(cls, id, argv) == JNI_TRUE;
                    break;
                case Returns::Int:
                    out.integer = e->CallStaticIntMethodA(cls, id, argv);
                    break;
                case Returns::Float:
                    out.real = e->CallStaticFloatMethodA(cls, id, argv);
                    break;
                case Returns::String: {
                    jobject text = e->CallStaticObjectMethodA(cls, id, argv);
                    if (!e->ExceptionCheck()) out.text = toUtf8(e, static_cast<jstring>(text));
                    if (text) e->DeleteLocalRef(text);
                    break;
                }
            }
            record.delivered = true;
            if (clearException(e)) {
                record.threw = true;
                out = {};
                logOnce("java-threw:" + where, LogLevel::Warning, kTag, where + " threw");
            }
        }
        for (jstring s : locals)
            if (s) e->DeleteLocalRef(s);
    }
    notify(record);
    return out;
}

// Writes one code point as one to four bytes: U+20AC becomes E2 82 AC. Callers must not pass
// surrogates, which would come out as invalid UTF-8.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// Finds the fewest digits that read back as the same float, builds the fixed and the scientific
// form from them and returns the shorter one.
std::string shortestFloatText(float v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    char sci[32];
    // Tries one to nine significant digits; nine are enough to identify any float, so the last
    // attempt always matches.
    for (int precision = 0; precision < 9; ++precision) {
        std::snprintf(sci, sizeof sci, "%.*e", precision, static_cast<double>(v));
        if (std::strtof(sci, nullptr) == v) break;
    }
    // sci: [-]d[.ddd]e[+-]xx
    std::string text(sci);
    const bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    const auto e = text.find('e');
    std::string digits = text.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::atoi(text.c_str() + e + 1);
    const int n = static_cast<int>(digits.size());
    std::string fixed;
    // No digit falls behind the decimal point here. The largest float has 39 digits, which fits
    // the buffer.
    if (exponent >= n - 1) {
        // Whole numbers are written out exactly, as printf's %.0f does.
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(v)));
        fixed = whole;
    } else if (exponent >= 0) {
        // 12.5 has the digits 125 and exponent 1, so the point goes after two digits.
        fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        // 0.00015 has the digits 15 and exponent -4, which puts three zeros after the point.
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific.append(".").append(digits, 1, std::string::npos);
    scientific += exp;
    // Fixed wins a tie: 10000 is as long as 1e+04 and stays, while 100000 is longer than 1e+05 and
    // gives way.
    return (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
}

namespace {

// Some standard libraries lack std::to_chars for floats.
std::string describeFloat(float v) {
#if defined(__cpp_lib_to_chars)
    // Without a precision, to_chars also gives the shortest text that reads back as the same
    // float.
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
#else
    return shortestFloatText(v);
#endif
}

}  // namespace

std::string Argument::describe() const {
    switch (kind_) {
        case Kind::String:
            return text_;
        case Kind::Int:
            return std::to_string(int_);
        case Kind::Float:
            return describeFloat(float_);
    }
    return {};
}

int addObserver(Observer observer) {
    std::lock_guard lock(bridge().mutex);
    // Ids count up and are not handed out again, so removing an old id cannot hit a newer
    // observer.
    const int id = bridge().nextObserver++;
    bridge().observers.emplace_back(id, std::move(observer));
    return id;
}

void removeObserver(int id) {
    std::lock_guard lock(bridge().mutex);
    std::erase_if(bridge().observers, [id](const auto& entry) { return entry.first == id; });
}

jint onLoad(JavaVM* vm, const std::vector<std::string>& classNames) {
    // Drops references from an earlier load while the former VM is still stored, since deleting
    // them needs its environment.
    onUnload();
    bridge().vm = vm;
    JNIEnv* e = env();
    if (!e) {
        logError(kTag, "the VM gave no environment at load");
        return JNI_VERSION_1_6;
    }
    // Fills the cache on the loading thread. On a native thread attached later, FindClass searches
    // the system class loader, which does not know an app's own classes. A missing class is only a
    // warning.
    for (const std::string& name : classNames)
        if (!findClass(e, name)) logWarning(kTag, "class " + name + " not found at load");
    return JNI_VERSION_1_6;
}

// The environment is fetched before the VM pointer is cleared, and the references are deleted
// outside the mutex because that is a JNI call. Method ids go too, as they mean nothing once their
// classes are released. Observers stay registered.
void onUnload() {
    JNIEnv* e = bridge().vm ? env() : nullptr;
    std::unordered_map<std::string, jclass> classes;
    {
        std::lock_guard lock(bridge().mutex);
        classes.swap(bridge().classes);
        bridge().methods.clear();
    }
    if (e)
        for (auto& [name, cls] : classes)
            e->DeleteGlobalRef(cls);
    bridge().vm = nullptr;
}

bool hasVm() { return bridge().vm != nullptr; }

void setReceiver(Receiver receiver) {
    auto held = receiver ? std::make_shared<Receiver>(std::move(receiver)) : nullptr;
    std::lock_guard lock(bridge().mutex);
    bridge().receiver = std::move(held);
}

// An environment is valid only on its own thread, so it is asked for each time and must not be
// stored or passed to another thread. A thread unknown to the VM is attached on first use and
// stays so until it ends.
JNIEnv* env() {
    JavaVM* vm = bridge().vm;
    if (!vm) return nullptr;
    JNIEnv* e = nullptr;
    const jint got = vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    if (got == JNI_OK) return e;
    if (got != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, the desktop one as void**.
    if (vm->AttachCurrentThread(&e, nullptr) != JNI_OK) return nullptr;
#else
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK) return nullptr;
#endif
    // Only a successful attach gets here, so the thread's exit detaches exactly what was attached.
    attachment.vm = vm;
    return e;
}

void callVoid(std::string_view cls, std::string_view method, std::string_view sig, Arguments args) {
    call(Returns::Void, cls, method, sig, args);
}

// False may also mean that the call was refused, not found or threw; only the observers' record
// tells these apart.
bool callBool(std::string_view cls, std::string_view method, std::string_view sig, Arguments args) {
    return call(Returns::Bool, cls, method, sig, args).flag;
}

int callInt(std::string_view cls, std::string_view method, std::string_view sig, Arguments args) {
    return call(Returns::Int, cls, method, sig, args).integer;
}

float callFloat(std::string_view cls, std::string_view method, std::string_view sig, Arguments args) {
    return call(Returns::Float, cls, method, sig, args).real;
}

std::string callString(std::string_view cls, std::string_view method, std::string_view sig, Arguments args) {
    return call(Returns::String, cls, method, sig, args).text;
}

std::string defaultLocaleTag() {
    JNIEnv* e = env();
    if (!e) return {};
    const jclass locale = findClass(e, "java/util/Locale");
    if (!locale) return {};
    const jmethodID getDefault = e->GetStaticMethodID(locale, "getDefault", "()Ljava/util/Locale;");
    const jmethodID toTag =
        getDefault ? e->GetMethodID(locale, "toLanguageTag", "()Ljava/lang/String;") : nullptr;
    if (!toTag) {
        clearException(e);
        return {};
    }
    jobject current = e->CallStaticObjectMethod(locale, getDefault);
    if (clearException(e) || !current) return {};
    auto text = static_cast<jstring>(e->CallObjectMethod(current, toTag));
    e->DeleteLocalRef(current);
    if (clearException(e) || !text) return {};
    std::string out = toUtf8(e, text);
    e->DeleteLocalRef(text);
    return out;
}

// Decodes in one pass without failing: each ill-formed stretch gives one U+FFFD. The output never
// has more units than the input has bytes, so the reserve is enough.
std::u16string utf8ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        if (b0 < 0x80) {
            out += static_cast<char16_t>(b0);
            ++i;
            continue;
        }
        int need = 0;
        char32_t cp = 0;
        // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
        unsigned char lo = 0x80, hi = 0xBF;
        // C0 and C1 could only start overlong forms, so they fall through to the replacement
        // below.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            need = 1;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            need = 2;
            cp = b0 & 0x0F;
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            need = 3;
            cp = b0 & 0x07;
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;
        } else {
            out += kReplacement;
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int got = 0;
        while (got < need && j < s.size()) {
            const auto b = static_cast<unsigned char>(s[j]);
            if (b < lo || b > hi) break;
            cp = (cp << 6) | (b & 0x3F);
            // The narrowed range holds for the second byte only; later ones may be anything from
            // 80 to BF.
            lo = 0x80;
            hi = 0xBF;
            ++j;
            ++got;
        }
        // The byte that broke the sequence is not consumed: E2 82 41 gives U+FFFD and then the
        // letter A.
        i = j;
        if (got < need) {
            out += kReplacement;  // the ill-formed prefix counts once
        } else if (cp >= 0x10000) {
            // U+1F600 leaves F600 after the subtraction; its upper ten bits give D83D and its
            // lower ten DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t u = s[i];
        // The bound on i comes before the look at the next unit, so a high surrogate at the very
        // end counts as unpaired.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // Replaces just this unit; the next one is read on its own.
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

// Goes through UTF-16 because NewStringUTF expects Java's modified UTF-8, which encodes NUL and
// characters above U+FFFF differently. The result is a local reference that the caller deletes, or
// nullptr with the exception cleared.
jstring newString(JNIEnv* e, std::string_view utf8) {
    const std::u16string units = utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    jstring s = e->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!s) clearException(e);
    return s;
}

// A null reference gives the same empty string as an empty text. The caller keeps ownership of
// `text`.
std::string toUtf8(JNIEnv* e, jstring text) {
    if (!text) return {};
    const jsize length = e->GetStringLength(text);
    const jchar* chars = e->GetStringChars(text, nullptr);
    if (!chars) {
        clearException(e);
        return {};
    }
    // The length is passed along because these characters need not end in a NUL, and the copy must
    // be made before they are released.
    std::string out = utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars), length));
    e->ReleaseStringChars(text, chars);
    return out;
}

}  // namespace engine::java
