#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/StorageTestSupport.h"

using namespace storagetest;
using engine::SettingsStore;

namespace {

constexpr int kFillers = 200;  // makes the file a few kilobytes, so a torn write shows
constexpr int kKills = 200;

// Writes "value" as 2, 1, 2, 1, ... until killed; tells the parent once it has the store open.
[[noreturn]] void runWriter(const std::string& path, int readyFd) {
    alarm(20);  // never outlive a parent that forgot it
    SettingsStore store(path);
    const char ready = 'r';
    if (write(readyFd, &ready, 1) != 1) _exit(2);
    for (int i = 0;; ++i)
        store.setInt("value", i % 2 == 0 ? 2 : 1);
}

}  // namespace

// A writer killed at random moments always leaves a whole file with the old or the new value.
TEST(SettingsStoreCrash, AKilledWriterLeavesTheOldFileOrTheNewOne) {
    TempFolder dir;
    const std::string path = dir.file("settings.json");
    {
        SettingsStore seed(path);
        for (int k = 0; k < kFillers; ++k)
            seed.setInt("filler" + std::to_string(k), k * 1000003);
        seed.setInt("value", 1);
    }
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    int intact = 0, sawNew = 0, sawOld = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(pipeFds[0]);
            runWriter(path, pipeFds[1]);
        }
        close(pipeFds[1]);
        char ready = 0;
        const bool started = read(pipeFds[0], &ready, 1) == 1;
        close(pipeFds[0]);
        // Only waiting for the moment to kill; nothing is timed.
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(started) << "writer " << kill << " did not start";

        const auto json = nlohmann::json::parse(readAll(path), nullptr, false);
        bool whole = json.is_object() && json.size() == kFillers + 1;
        for (int k = 0; whole && k < kFillers; ++k)
            whole = json.value("filler" + std::to_string(k), -1) == k * 1000003;
        const int value = whole ? json.value("value", 0) : 0;
        EXPECT_TRUE(value == 1 || value == 2) << "kill " << kill << ": " << readAll(path).substr(0, 200);
        if (value == 1 || value == 2) ++intact;
        sawNew += value == 2;
        sawOld += value == 1;
    }
    std::cout << "kills tried " << kKills << ", files intact " << intact << " (value 2: " << sawNew
              << ", value 1: " << sawOld << ")\n";
    RecordProperty("kills", kKills);
    RecordProperty("intact", intact);
    EXPECT_EQ(intact, kKills);
    // The writer did get to write between kills (else this proves nothing).
    EXPECT_GT(sawNew, 0);
    EXPECT_GT(sawOld, 0);
    // Nothing was ever taken for corrupt, and the next open clears what killed writers left.
    SettingsStore after(path);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"settings.json"});
}
