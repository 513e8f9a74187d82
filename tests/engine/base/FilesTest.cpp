#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Language.h"
#include "tests/support/TempAssets.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("files-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(FilesTest, WholeFilesRoundTripAndAWriteReplacesTheOldContent) {
    // The length is given because the text holds a zero byte, where a plain C string would end.
    const std::string bytes("grill\0\xff\r\nsauce", 14);
    // Written first and much longer, so a write that failed to truncate would leave x characters
    // behind the 14 bytes.
    ASSERT_TRUE(Files::writeWhole(path("a.bin"), std::string(5000, 'x')));
    ASSERT_TRUE(Files::writeWhole(path("a.bin"), bytes));
    std::string text = "left over";
    ASSERT_TRUE(Files::readWhole(path("a.bin"), text));
    EXPECT_EQ(text, bytes);
    std::vector<std::uint8_t> raw;
    ASSERT_TRUE(Files::readWhole(path("a.bin"), raw));
    EXPECT_EQ(std::string(raw.begin(), raw.end()), bytes);

    ASSERT_TRUE(Files::writeWhole(path("empty"), ""));
    ASSERT_TRUE(Files::readWhole(path("empty"), text));
    EXPECT_EQ(text, "");
    // Missing parent folders are not created. The write fails instead.
    EXPECT_FALSE(Files::writeWhole(path("no/such/folder/a.bin"), bytes));
}

TEST_F(FilesTest, MissingFilesFoldersAndFilesOverTheLimitAreRefusedAndLeaveTheOutputAlone) {
    ASSERT_TRUE(Files::writeWhole(path("five"), "12345"));
    std::string text = "kept";
    EXPECT_FALSE(Files::readWhole(path("missing"), text));
    EXPECT_FALSE(Files::readWhole(dir_.string(), text));
    EXPECT_FALSE(Files::readWhole(path("five"), text, 4));
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(Files::readText(dir_.string(), text));
    // The limit is inclusive: 5 bytes pass with a limit of 5 and are refused with 4.
    EXPECT_TRUE(Files::readWhole(path("five"), text, 5));
    EXPECT_EQ(text, "12345");
}

TEST_F(FilesTest, AFileThatTellsNoSizeIsReadToItsEnd) {
    // The kernel's files report a size of 0 and hold text all the same.
    std::string text;
    ASSERT_TRUE(Files::readWhole("/proc/self/status", text));
    EXPECT_NE(text.find("Name:"), std::string::npos);
    // The reported size of 0 is under the limit, so the refusal has to come from counting the
    // bytes actually read.
    EXPECT_FALSE(Files::readWhole("/proc/self/status", text, 4));
}

// The chosen language's file comes first, the plain path's otherwise; a tag never leads out.
TEST(FilesLanguage, ALanguagesOwnCopyComesFirstAndATagNeverLeavesTheFolder) {
    testsupport::TempAssets assets;
    assets.writeText("sfx/menu5_step1.ogg", "en");
    assets.writeText("sfx/touch.ogg", "en touch");
    assets.writeText("lang/id/sfx/menu5_step1.ogg", "id");
    assets.writeText("lang/pt-BR/sfx/menu5_step1.ogg", "pt");
    assets.writeText("secret.ogg", "outside lang/");
    struct Case {
        const char* language;
        bool accepted;
        const char* path;
        const char* text;
        bool fromLanguage;
    };
    const Case cases[] = {
        {"id", true, "sfx/menu5_step1.ogg", "id", true},     // present under the language
        {"id", true, "sfx/touch.ogg", "en touch", false},    // absent there: the plain path
        {"pt-br", true, "sfx/menu5_step1.ogg", "pt", true},  // the tag in any case
        {"en", true, "sfx/menu5_step1.ogg", "en", false},    // the default's files are the plain ones
        {"", true, "sfx/menu5_step1.ogg", "en", false},
        {"de", true, "sfx/menu5_step1.ogg", "en", false},     // no folder for it at all
        {"..", false, "secret.ogg", "outside lang/", false},  // refused: the last language stays
        {"../../sfx", false, "sfx/menu5_step1.ogg", "en", false},
        {"id/../..", false, "sfx/menu5_step1.ogg", "en", false},
        {"id", true, "lang/pt-BR/sfx/menu5_step1.ogg", "pt", false},  // already a language's file
    };
    for (const Case& c : cases) {
        if (c.accepted) {
            ASSERT_TRUE(Files::setLanguage(c.language)) << c.language;
        } else {
            ASSERT_TRUE(Files::setLanguage(""));
            EXPECT_FALSE(Files::setLanguage(c.language)) << c.language;
            EXPECT_EQ(Files::language(), "");
        }
        const Files::Location at = Files::locate(c.path);
        std::string text;
        EXPECT_TRUE(Files::readText(c.path, text)) << c.language << " " << c.path;
        EXPECT_EQ(text, c.text) << c.language << " " << c.path;
        EXPECT_EQ(at.fromLanguage, c.fromLanguage) << c.language << " " << c.path;
        EXPECT_EQ(at.file, Files::resolve(c.path));
        EXPECT_EQ(fs::path(at.file).lexically_normal().string().rfind(assets.folder(), 0), 0u) << at.file;
    }
    EXPECT_EQ(Files::language(), "id");
    EXPECT_EQ(Files::languagePath("sfx/a.ogg"), "lang/id/sfx/a.ogg");
    EXPECT_EQ(Files::resolvePlain("sfx/menu5_step1.ogg"), assets.folder() + "/sfx/menu5_step1.ogg");
    Files::setLanguage("");
}

}  // namespace
