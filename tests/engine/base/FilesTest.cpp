/*
 * Checks reading and writing whole files against a real temporary folder: binary content, empty
 * files, size limits, and refusals that must leave the caller's output unchanged. Each test starts
 * with an empty folder, which is deleted afterwards. One test reads from /proc, so it needs Linux.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Files.h"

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

}  // namespace
