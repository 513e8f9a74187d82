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
    EXPECT_FALSE(runner::parseOptions(args, options, error));
    EXPECT_NE(error.find("--seed"), std::string::npos);

    // An option smuggled in a value never takes effect.
    options = {};
    runner::parseOptions(runner::argumentsFromQuery("?scene=--monkey&seed=3"), options, error);
    EXPECT_EQ(options.monkey, 0);
}

TEST(QueryOptions, PercentDecodingLeavesBrokenEscapesAlone) {
    EXPECT_EQ(runner::percentDecode("%41+b%2c"), "A b,");
    EXPECT_EQ(runner::percentDecode("100%"), "100%");
    EXPECT_EQ(runner::percentDecode("%4"), "%4");
    EXPECT_EQ(runner::percentDecode("%zz%"), "%zz%");
}

}  // namespace
