#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/java/JavaBridge.h"

namespace java = engine::java;

namespace {

// Both texts are string objects rather than pointers, so a case can hold an embedded NUL and keep
// its full length.
struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8ToUtf16 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16, ConvertsAndReplacesWhatIsInvalid) {
    EXPECT_EQ(java::utf8ToUtf16(GetParam().utf8), GetParam().utf16);
}

// Bytes that form a valid but cut-off start of a sequence become one U+FFFD together; any other
// invalid byte gets its own. F0 9F 8D is such a start and gives one. In E0 80 AF, 80 may not
// follow E0, so all three bytes are replaced singly. ED A0 80 splits the same way, since it would
// encode a surrogate.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToUtf16,
    ::testing::Values(Utf8Case{"ascii", "Sosis", u"Sosis"},
                      Utf8Case{"twoAndThreeBytes", "caf\xC3\xA9 \xE2\x82\xAC", u"caf\u00E9 \u20AC"},
                      Utf8Case{"fourBytesMakeAPair", "\xF0\x9F\x8D\x96", u"\U0001F356"},
                      Utf8Case{"highestCodePoint", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
                      Utf8Case{"embeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                      Utf8Case{"loneContinuation", "a\x80z", u"a\uFFFDz"},
                      Utf8Case{"invalidLeads", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"overlongSlash", "\xC0\xAF", u"\uFFFD\uFFFD"},
                      Utf8Case{"overlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"encodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"beyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      // A truncated sequence counts once, and the next character survives.
                      Utf8Case{"truncatedFourBytes", "\xF0\x9F\x8D", u"\uFFFD"},
                      Utf8Case{"truncatedThenAscii",
                               "\xE2\x82("
                               "x",
                               u"\uFFFD(x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf16ToUtf8, JoinsPairsAndReplacesLoneSurrogates) {
    EXPECT_EQ(java::utf16ToUtf8(u"caf\u00E9 \U0001F356"), "caf\xC3\xA9 \xF0\x9F\x8D\x96");
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00};
    // The expected text is split before "b" because that letter is a hex digit and would otherwise
    // be read as part of the \xBD escape.
    EXPECT_EQ(java::utf16ToUtf8(std::u16string_view(lone, 4)),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
    const char16_t nul[] = {u'x', 0, u'y'};
    EXPECT_EQ(java::utf16ToUtf8(std::u16string_view(nul, 3)), std::string("x\0y", 3));
}

TEST(JavaBridgeWithoutVm, EveryCallGivesItsDefaultAndIsReported) {
    // The defaults checked below hold only without a VM, so the test stops here if there is one.
    ASSERT_FALSE(java::hasVm());
    EXPECT_EQ(java::env(), nullptr);
    std::vector<java::CallRecord> calls;
    // The observer writes to a local vector by reference, so it has to be removed before that
    // vector goes out of scope.
    const int id = java::addObserver([&](const java::CallRecord& c) { calls.push_back(c); });
    const char* cls = "com/example/Wrapper";
    java::callVoid(cls, "logEvent", "(Ljava/lang/String;)V", {"SceneSplash"});
    EXPECT_FALSE(java::callBool(cls, "isTablet", "()Z"));
    EXPECT_EQ(java::callInt(cls, "count", "()I"), 0);
    EXPECT_EQ(java::callFloat(cls, "getVolume", "()F"), 0.0f);
    EXPECT_EQ(java::callString(cls, "getPackageName", "()Ljava/lang/String;"), "");
    java::callVoid(cls, "displayToast", "(Ljava/lang/String;I)V", {"hi", 2});
    java::callVoid(cls, "setVolume", "(F)V", {0.5f});
    // A null string argument is recorded as empty text.
    const char* nothing = nullptr;
    java::callVoid(cls, "showUrl", "(Ljava/lang/String;)V", {nothing});
    java::removeObserver(id);
    java::callVoid(cls, "unheard", "()V");

    // Eight calls were made while the observer was registered; the one after its removal must not
    // appear. A wrong count stops the test before the indexing below.
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0].className, cls);
    EXPECT_EQ(calls[0].method, "logEvent");
    EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"SceneSplash"});
    EXPECT_EQ(calls[5].args, (std::vector<std::string>{"hi", "2"}));
    EXPECT_EQ(calls[6].args, std::vector<std::string>{"0.5"});
    EXPECT_EQ(calls[7].args, std::vector<std::string>{""});
    for (const auto& c : calls)
        EXPECT_FALSE(c.delivered) << c.method;
}

// The page answers the calls itself: each reaches it with its arguments as typed, the field the
// signature returns comes back, observers still hear the call, and a refused signature never
// reaches it.
TEST(JavaBridgeWithoutVm, AReceiverAnswersInsteadOfTheVm) {
    ASSERT_FALSE(java::hasVm());
    struct Got {
        std::string method;
        std::vector<java::Argument::Kind> kinds;
        std::vector<std::string> args;
    };
    std::vector<Got> got;
    java::setReceiver([&](const java::CallRecord& c, java::Arguments args) {
        Got g{c.method, {}, c.args};
        for (const java::Argument& a : args)
            g.kinds.push_back(a.kind());
        got.push_back(g);
        java::Answer answer;
        answer.flag = true;
        answer.integer = 7;
        answer.real = 0.25f;
        answer.text = "com.example.game";
        return answer;
    });
    std::vector<std::string> heard;
    const int id = java::addObserver([&](const java::CallRecord& c) { heard.push_back(c.method); });
    const char* cls = "com/example/Wrapper";
    EXPECT_TRUE(java::callBool(cls, "isBannerLoaded", "()Z"));
    EXPECT_EQ(java::callInt(cls, "count", "()I"), 7);
    EXPECT_EQ(java::callFloat(cls, "getVolume", "()F"), 0.25f);
    EXPECT_EQ(java::callString(cls, "getPackageName", "()Ljava/lang/String;"), "com.example.game");
    java::callVoid(cls, "displayToast", "(Ljava/lang/String;I)V", {"hi", 2});
    java::callVoid(cls, "wrong", "(I)V", {"text for an int"});
    java::setReceiver(nullptr);
    EXPECT_FALSE(java::callBool(cls, "isBannerLoaded", "()Z"));
    java::removeObserver(id);

    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[4].method, "displayToast");
    EXPECT_EQ(got[4].args, (std::vector<std::string>{"hi", "2"}));
    EXPECT_EQ(got[4].kinds,
              (std::vector<java::Argument::Kind>{java::Argument::Kind::String, java::Argument::Kind::Int}));
    EXPECT_EQ(heard, (std::vector<std::string>{"isBannerLoaded", "count", "getVolume", "getPackageName",
                                               "displayToast", "wrong", "isBannerLoaded"}));
}

}  // namespace
