#include <gtest/gtest.h>

#include "runner/options/Options.h"
#include "runner/options/QueryOptions.h"

namespace {

using Args = std::vector<std::string>;

TEST(QueryOptions, ThePagesAddressBecomesTheCommandLine) {
    struct Case {
        const char* query;
        Args want;
    };
    for (const Case& c : {
             Case{"?seed=1&autoplay=5&trace=1", {"--seed", "1", "--autoplay", "5", "--trace", "-"}},
             Case{"scene=SceneMenu&size=1136x768", {"--scene", "SceneMenu", "--size", "1136x768"}},
             Case{"?autoplay=&trace=0", {"--autoplay"}},
             Case{"?autoplay", {"--autoplay"}},
             Case{"?autoplay=5%2C1&seconds=3.5", {"--autoplay", "5,1", "--seconds", "3.5"}},
             Case{"", {}},
             Case{"?", {}},
             Case{"?&&seed=2&", {"--seed", "2"}},
             Case{"?lang=pt-BR", {"--lang", "pt-BR"}},
         }) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(runner::argumentsFromQuery(c.query), c.want);
    }
}

TEST(QueryOptions, UnknownKeysAreSetAsideAndBadValuesReachTheParser) {
    Args ignored;
    const Args args = runner::argumentsFromQuery("?utm_source=mail&seed=x&settings=/etc/passwd", &ignored);
    EXPECT_EQ(ignored, (Args{"utm_source", "settings"}));
    runner::Options options;
    std::string error;
    // The conversion passes "x" on unchanged; it is the parser that refuses it and names the
    // option.
    EXPECT_FALSE(runner::parseOptions(args, options, error));
    EXPECT_NE(error.find("--seed"), std::string::npos);

    // An option smuggled in a value never takes effect.
    options = {};
    // The result is ignored on purpose: whether or not this parses, "--monkey" must not be taken
    // as an option of its own.
    runner::parseOptions(runner::argumentsFromQuery("?scene=--monkey&seed=3"), options, error);
    EXPECT_EQ(options.monkey, 0);
}

// A malformed language never reaches the command line (where it would stop the page): it is
// set aside with what it was.
TEST(QueryOptions, AMalformedLanguageIsSetAsideAndNamed) {
    for (const char* query : {"?lang=../id", "?lang=", "?lang=pt_BR", "?lang=id%2F..", "?lang=--monkey"}) {
        Args ignored;
        EXPECT_EQ(runner::argumentsFromQuery(query, &ignored), Args{}) << query;
        ASSERT_EQ(ignored.size(), 1u) << query;
        EXPECT_EQ(ignored[0].rfind("lang=", 0), 0u);
        EXPECT_NE(ignored[0].find("not a language tag"), std::string::npos);
    }
}

TEST(QueryOptions, ThePagesOwnSwitchesAreReadAndNotReportedAsIgnored) {
    using Fault = runner::PageOptions::Fault;
    struct Case {
        const char* query;
        bool fullscreen, relay;
        Fault fault = Fault::None;
    };
    for (const Case& c : {
             Case{"", true, false},
             Case{"?fullscreen=0", false, false},
             Case{"?fullscreen=1&relay=1", true, true},
             Case{"?fullscreen&relay=0", true, false},
             Case{"?seed=1&fullscreen=%30&relay=yes", false, true},
             Case{"?fault=abort", true, false, Fault::Abort},
             Case{"?fault=trap&seed=2", true, false, Fault::Trap},
             Case{"?fault=crash", true, false, Fault::None},
         }) {
        SCOPED_TRACE(c.query);
        const runner::PageOptions page = runner::pageOptionsFromQuery(c.query);
        EXPECT_EQ(page.askFullscreen, c.fullscreen);
        EXPECT_EQ(page.relayTouches, c.relay);
        EXPECT_EQ(page.fault, c.fault);
    }
    Args ignored;
    EXPECT_EQ(runner::argumentsFromQuery("?fullscreen=0&relay=1&fault=trap&seed=4&zoom=2", &ignored),
              (Args{"--seed", "4"}));
    EXPECT_EQ(ignored, Args{"zoom"});
}

TEST(QueryOptions, PercentDecodingLeavesBrokenEscapesAlone) {
    EXPECT_EQ(runner::percentDecode("%41+b%2c"), "A b,");
    EXPECT_EQ(runner::percentDecode("100%"), "100%");
    EXPECT_EQ(runner::percentDecode("%4"), "%4");
    // "zz" is not hexadecimal and the last percent sign has no digits after it, so both stay as
    // written.
    EXPECT_EQ(runner::percentDecode("%zz%"), "%zz%");
}

}  // namespace
