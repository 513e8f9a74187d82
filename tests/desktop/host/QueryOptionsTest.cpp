/*
 * Turns page query strings into command-line arguments and checks the result, both directly and
 * through the option parser. The two steps stay apart: argumentsFromQuery filters and rewrites the
 * keys, while parseOptions judges the values, so a bad value has to survive the first to be
 * reported by the second.
 */
#include <gtest/gtest.h>

#include "desktop/host/Options.h"
#include "desktop/host/QueryOptions.h"

namespace {

using Args = std::vector<std::string>;

TEST(QueryOptions, ThePagesAddressBecomesTheCommandLine) {
    struct Case {
        const char* query;
        Args want;
    };
    for (const Case& c : {
             // A flag that is on gets "-" as its value here, while trace=0 below drops the option
             // altogether.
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
        EXPECT_EQ(desktop::argumentsFromQuery(c.query), c.want);
    }
}

TEST(QueryOptions, UnknownKeysAreSetAsideAndBadValuesReachTheParser) {
    Args ignored;
    const Args args = desktop::argumentsFromQuery("?utm_source=mail&seed=x&settings=/etc/passwd", &ignored);
    EXPECT_EQ(ignored, (Args{"utm_source", "settings"}));
    desktop::Options options;
    std::string error;
    EXPECT_FALSE(desktop::parseOptions(args, options, error));
    EXPECT_NE(error.find("--seed"), std::string::npos);

    // An option smuggled in a value never takes effect.
    options = {};
    // Whether or not the parse succeeds, "--monkey" must not be read as an option of its own, so
    // monkey stays 0.
    desktop::parseOptions(desktop::argumentsFromQuery("?scene=--monkey&seed=3"), options, error);
    EXPECT_EQ(options.monkey, 0);
}

TEST(QueryOptions, PercentDecodingLeavesBrokenEscapesAlone) {
    EXPECT_EQ(desktop::percentDecode("%41+b%2c"), "A b,");
    EXPECT_EQ(desktop::percentDecode("100%"), "100%");
    EXPECT_EQ(desktop::percentDecode("%4"), "%4");
    EXPECT_EQ(desktop::percentDecode("%zz%"), "%zz%");
}

}  // namespace
