/*
 * Checks that a Label turns its string into a texture whose size becomes the content size, and
 * that Font supplies the pixels behind it. Tests change the string and then read the size, the
 * texture's revision or the vertices that drawOf collects from the node. A revision that stays the
 * same shows that no new picture was made, and a changed one on the same texture object shows a
 * redraw in place. Text that is empty or has no font must end as size 0 x 0 with no vertices, not
 * as an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Font.h"
#include "engine/scene/Label.h"
#include "tests/engine/nodes/DrawListProbe.h"

using namespace engine;
using nodestest::drawOf;

namespace {

// Keeps log lines as "tag: message" while it lives. The sink holds a raw pointer to this object,
// so the destructor has to unhook it before the vector goes.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        resetLogOnce();
        setLogSink(
            [](LogLevel, std::string_view tag, std::string_view message, void* user) {
                static_cast<LogCapture*>(user)->lines.push_back(std::string(tag) + ": " +
                                                                std::string(message));
            },
            this);
    }
    ~LogCapture() { setLogSink(nullptr, nullptr); }
};

}  // namespace

TEST(Label, ContentSizeFollowsTheTextAndSameTextKeepsThePicture) {
    auto label = Label::create("7", {}, 32);
    ASSERT_TRUE(label->hasFont());
    const Size one = label->contentSize();
    EXPECT_GT(one.width, 0);
    EXPECT_GT(one.height, 0);

    label->setString("10:05");
    const Size five = label->contentSize();
    EXPECT_GT(five.width, one.width);
    EXPECT_EQ(five.height, one.height);
    EXPECT_EQ(label->string(), "10:05");

    // A raw pointer is enough here, because the test compares identity and the label still holds
    // the texture.
    const Texture* picture = label->texture().get();
    ASSERT_NE(picture, nullptr);
    const auto revision = picture->revision();
    label->setString("10:05");
    EXPECT_EQ(label->texture().get(), picture);
    EXPECT_EQ(picture->revision(), revision);

    // New text reaches the renderer as a new revision of the same texture.
    label->setString("10:04");
    EXPECT_EQ(label->texture().get(), picture);
    EXPECT_NE(picture->revision(), revision);
    EXPECT_EQ(label->contentSize(),
              (Size{static_cast<float>(picture->width()), static_cast<float>(picture->height())}));
}

TEST(Label, TextIsWhiteAndTintedByTheNodeColour) {
    auto label = Label::create("Hi", {}, 24);
    label->setColor({200, 10, 0});
    label->setOpacity(100);
    const Texture& t = *label->texture();
    bool inked = false;
    for (std::size_t i = 0; i < t.pixels().size(); i += 4) {
        // Pixels are four bytes each with alpha last. Fully clear ones are skipped because their
        // colour is never seen.
        if (t.pixels()[i + 3] == 0) continue;
        inked = true;
        EXPECT_EQ(t.pixels()[i], 255);
    }
    EXPECT_TRUE(inked);
    const DrawList list = drawOf(*label);
    // One quad as two triangles gives six vertices, so the whole text is drawn as a single
    // picture.
    ASSERT_EQ(list.vertices().size(), 6u);
    EXPECT_EQ(list.vertices()[0].color, (Color4B{200, 10, 0, 100}));
}

TEST(Label, BiggerFontAndMoreLinesGiveALargerPicture) {
    const Size small = Label::create("Salmon", {}, 20)->contentSize();
    const Size big = Label::create("Salmon", {}, 40)->contentSize();
    // Twice the font size should give about twice the width; 1.5 leaves room for rounding and
    // hinting of the glyphs.
    EXPECT_GT(big.width, small.width * 1.5f);
    const Size two = Label::create("Salmon\nLemon", {}, 20)->contentSize();
    EXPECT_GT(two.height, small.height * 1.5f);
}

TEST(Label, EmptyTextIsAnEmptyLabel) {
    auto label = Label::create("", {}, 24);
    EXPECT_EQ(label->contentSize(), (Size{0, 0}));
    EXPECT_TRUE(drawOf(*label).vertices().empty());
    // Going from empty to text and back shows that the old picture does not linger once the string
    // is cleared.
    label->setString("3");
    EXPECT_GT(label->contentSize().width, 0);
    label->setString("");
    EXPECT_EQ(label->contentSize(), (Size{0, 0}));
    EXPECT_TRUE(drawOf(*label).vertices().empty());
}

TEST(Label, MissingFontGivesAnEmptyLabelAndOneLogLine) {
    LogCapture log;
    auto a = Label::create("007", "/nonexistent/fonts/Nope.ttf", 24);
    auto b = Label::create("008", "/nonexistent/fonts/Nope.ttf", 24);
    EXPECT_FALSE(a->hasFont());
    EXPECT_EQ(a->contentSize(), (Size{0, 0}));
    EXPECT_TRUE(drawOf(*a).vertices().empty());
    a->setString("009");
    EXPECT_EQ(a->string(), "009");
    EXPECT_EQ(a->contentSize(), (Size{0, 0}));
    // Two labels and a later setString all use the same missing path, yet only the first failure
    // may be logged.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Nope.ttf"), std::string::npos);
}

TEST(Font, OpensOncePerPathAndSize) {
    auto a = Font::open({}, 24);
    ASSERT_NE(a, nullptr);
    // The empty path stands for the default font, so both spellings must lead to the same shared
    // object.
    EXPECT_EQ(Font::open(Font::defaultPath(), 24), a);
    EXPECT_NE(Font::open({}, 25), a);
    // Invalid UTF-8 must not break rendering or the process: the valid text still draws,
    // at least as wide as without the bad bytes.
    ImageData image, clean;
    ASSERT_TRUE(a->render("ok  bytes", clean));
    // The bytes ff and fe never occur in UTF-8. The space after \xfe also ends the hex escape,
    // which would otherwise take in the b of "bytes".
    EXPECT_TRUE(a->render("ok \xff\xfe bytes", image));
    EXPECT_GE(image.width, clean.width);
    EXPECT_EQ(image.height, clean.height);
    EXPECT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width * image.height * 4));
}
