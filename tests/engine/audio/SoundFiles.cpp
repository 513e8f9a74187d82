/*
 * Makes the sound files for the audio tests and offers a timed wait for sounds to end. On first
 * use, sine tones are written as WAV files, encoded by the external oggenc program and kept in a
 * temporary folder for the rest of the run. Each call to install the sounds copies them from
 * there, so a test may delete its own copies freely. Failure to make the folder or to run the
 * encoder throws.
 */
#include "tests/engine/audio/SoundFiles.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace audiotest {
namespace {

namespace fs = std::filesystem;

void put16(std::ofstream& out, std::uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
// WAV stores numbers with the lowest byte first: 22050, or 0x5622, is written as 22 56 00 00.
void put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.put(char((v >> (8 * i)) & 0xff));
}

void writeTone(const fs::path& wav, double seconds, double hz) {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(wav, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 byte header: 36 bytes of format fields and chunk headers,
    // plus 2 bytes per sample. For 0.05 s that is 1102 samples and 2240.
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double v = 0.4 * std::sin(2.0 * M_PI * hz * i / rate);
        // Goes through the signed type first, because converting a negative double straight to an
        // unsigned type is undefined. The peak is about 13106, well inside 16 bits.
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32767)));
    }
}

// Removes the encoded files when the test program ends.
struct Folder {
    fs::path path;
    ~Folder() {
        // With an error code, remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& encodedFolder() {
    static const Folder folder{[] {
        // mkdtemp replaces the X characters in place, so it needs a writable string.
        std::string pattern = (fs::temp_directory_path() / "emberfeast-sounds-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        const fs::path dir = pattern;
        const struct {
            const char* name;
            double seconds;
        } tones[] = {{"short", 0.05}, {"long", 1.0}, {"tune", 0.2}};
        for (const auto& t : tones) {
            const fs::path wav = dir / (std::string(t.name) + ".wav");
            writeTone(wav, t.seconds, 440.0);
            const std::string cmd = "oggenc -Q -o '" + (dir / (std::string(t.name) + ".ogg")).string() +
                                    "' '" + wav.string() + "'";
            if (std::system(cmd.c_str()) != 0) throw std::runtime_error("oggenc failed: " + cmd);
            fs::remove(wav);
        }
        std::ofstream(dir / "broken.ogg") << "this is not an ogg file";
        return dir;
    }()};
    return folder.path;
}

}  // namespace

void installSounds(const std::string& assetFolder) {
    const fs::path sfx = fs::path(assetFolder) / "sfx";
    fs::create_directories(sfx);
    for (const char* name : {"short.ogg", "long.ogg", "tune.ogg", "broken.ogg"})
        fs::copy_file(encodedFolder() / name, sfx / name, fs::copy_options::overwrite_existing);
}

bool waitFor(bool (*done)(void*), void* user, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // limit of 0 seconds.
    while (!done(user)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace audiotest
