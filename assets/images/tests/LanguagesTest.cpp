// The pictures with words in every language: the tables, the copies they make, the build's
// copies of every such picture, and the readable size below which a word fails the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Generator.h"
#include "Languages.h"
#include "Manifest.h"
#include "ReadAll.h"
#include "Render.h"

#ifndef IMAGES_ASSET_DIR
#error "IMAGES_ASSET_DIR names the built asset folder"
#endif

namespace images {
namespace {

namespace fs = std::filesystem;

// No word is drawn smaller than 8 pixels of font size.
constexpr double kReadable = 8;

class LanguageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root_ =
            fs::temp_directory_path() /
            ("images_lang_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "lang");
    }
    void TearDown() override { fs::remove_all(root_); }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "lang" / name, std::ios::binary) << text;
    }
    // The copies the tables make of the manifest's entries; false with `error` when they fail.
    bool copies(const std::string& manifest, std::vector<Entry>& out, std::string& error) {
        std::vector<Entry> entries;
        ParseError perr;
        EXPECT_TRUE(parseManifest(manifest, "m.txt", entries, perr)) << perr.message;
        Languages languages;
        return loadLanguages((root_ / "lang").string(), languages, error) &&
               languageEntries(entries, languages, out, error);
    }
    fs::path root_;
};

TEST_F(LanguageFiles, OnlyPicturesWhoseWordsDifferGetACopyWithTheWordsTranslated) {
    write("names.txt", "# kept\nEmberFeast\n");
    write("de.txt", "voice de\ncue a | A | B\nword PLAY | SPIELEN\nword OK | OK\n");
    write("pt-BR.txt", "voice pt-br\nword PLAY | JOGAR\nword OK | OK\n");
    std::vector<Entry> out;
    std::string error;
    ASSERT_TRUE(
        copies("gfx/B/Play.png 260x124 button icon=play label=PLAY\n"
               "gfx/B/Ok.png 170x84 button label=OK\n"
               "gfx/Title.png 600x130 text \"EmberFeast\"\n"
               "gfx/Plain.png 20x20 shape form=star\n"
               "gfx/Arrows.png 100x20 text \"<<< <<<\"\n",
               out, error))
        << error;
    ASSERT_EQ(out.size(), 2u) << "a word written alike, a name, no word or no letter: no copy";
    EXPECT_EQ(out[0].path, "lang/de/gfx/B/Play.png");
    EXPECT_EQ(out[0].drawings[0].params.at("label"), "SPIELEN");
    EXPECT_EQ(out[0].width, 260);
    EXPECT_EQ(out[1].path, "lang/pt-BR/gfx/B/Play.png");
    EXPECT_EQ(wordsOf(out[1]), std::vector<std::string>{"JOGAR"});
    EXPECT_NE(out[0].canonical, out[1].canonical) << "the words decide when a copy is redrawn";
}

TEST_F(LanguageFiles, ATableThatLacksOrOverstaysAWordOrIsMalformedFails) {
    const std::string manifest = "gfx/B/Play.png 260x124 button label=PLAY\n";
    const struct {
        const char* file;
        const char* table;
        const char* expect;
    } cases[] = {
        {"de.txt", "voice de\n", "no 'word PLAY"},
        {"de.txt", "word PLAY | SPIELEN\nword EXIT | BEENDEN\n", "no picture draws 'EXIT'"},
        {"de.txt", "word PLAY | SPIELEN\nword PLAY | LOS\n", "already translated on line 1"},
        {"de.txt", "word PLAY SPIELEN\n", "expected 'word ENGLISH | TRANSLATION'"},
        {"de.txt", "PLAY = SPIELEN\n", "expected a voice, cue or word line"},
        {"de.txt", "word PLAY | SPIEL\xff\n", "not UTF-8"},
        {"German.txt", "word PLAY | SPIELEN\n", "named after its tag"},
        {"../de.txt", "word PLAY | SPIELEN\n", "no 'word PLAY"},  // outside the folder: not read
    };
    for (const auto& c : cases) {
        fs::remove_all(root_ / "lang");
        fs::create_directories(root_ / "lang");
        fs::remove(root_ / "de.txt");
        write(c.file, c.table);
        if (std::string(c.file) == "../de.txt") write("de.txt", "voice de\n");
        std::vector<Entry> out;
        std::string error;
        EXPECT_FALSE(copies(manifest, out, error)) << c.table;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.table << ": " << error;
    }
}

TEST(LanguageTags, AreALanguageAndAnOptionalRegionAndNothingThatLeavesAFolder) {
    for (const char* good : {"de", "id", "pt-BR", "fil"})
        EXPECT_TRUE(isLanguageTag(good)) << good;
    for (const char* bad :
         {"", "d", "DE", "pt-br", "pt_BR", "pt-BRA", "../de", "de/", "de.", "english", "de-"})
        EXPECT_FALSE(isLanguageTag(bad)) << bad;
}

// A word that would have to shrink below the readable size to fit its box fails the entry and
// names the word; the same word with room draws.
TEST(ReadableSize, AWordThatWouldShrinkBelowEightPixelsFailsTheBuild) {
    std::vector<Entry> entries;
    ParseError perr;
    ASSERT_TRUE(
        parseManifest("gfx/Jar.png 64x22 text \"MANTEQUILLA DE CACAHUETE\"\n"
                      "gfx/Wide.png 200x22 text \"MANTEQUILLA DE CACAHUETE\"\n",
                      "small.txt", entries, perr))
        << perr.message;
    Image image;
    std::string error;
    EXPECT_FALSE(drawEntry(entries[0], image, error));
    EXPECT_NE(error.find("small.txt:1"), std::string::npos) << error;
    EXPECT_NE(error.find("'MANTEQUILLA DE CACAHUETE'"), std::string::npos) << error;
    EXPECT_NE(error.find("below the readable 8 px"), std::string::npos) << error;
    std::vector<paint::TextDrawn> texts;
    ASSERT_TRUE(drawEntry(entries[1], image, error, &texts)) << error;
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_GE(texts[0].size, kReadable);
    EXPECT_LT(texts[0].size, 22 * 0.6) << "it shrank to fit, and was not cut";

    GenerateOptions options;
    options.outDir = (fs::temp_directory_path() / "images_readable").string();
    GenerateReport report;
    EXPECT_FALSE(generate(entries, options, report, error));
    EXPECT_FALSE(fs::exists(fs::path(options.outDir) / "gfx/Jar.png"));
    fs::remove_all(options.outDir);
}

// A language's pictures are files of their own, listed in their own folder's index (the game
// reads each folder's index for itself), so the default language's pages and index stay whole.
TEST_F(LanguageFiles, ALanguagesPicturesStayOffThePagesInAnIndexOfTheirOwn) {
    write("de.txt", "word PLAY | SPIELEN\n");
    const std::string manifest =
        "gfx/B/Play.png 120x60 button label=PLAY\n"
        "gfx/B/Star.png 30x30 shape form=star color=gold\n"
        "gfx/B/Dot.png 20x20 shape form=circle\n";
    std::vector<Entry> entries, out;
    ParseError perr;
    ASSERT_TRUE(parseManifest(manifest, "m.txt", entries, perr));
    std::string error;
    ASSERT_TRUE(copies(manifest, out, error)) << error;
    entries.insert(entries.end(), out.begin(), out.end());
    GenerateOptions options;
    options.outDir = (root_ / "out").string();
    options.stateFile = (root_ / "state").string();
    options.fingerprint = "test";
    GenerateReport report;
    ASSERT_TRUE(generate(entries, options, report, error)) << error;

    auto index = [&](const std::string& folder) {
        std::map<std::string, std::string> lines;
        std::istringstream in(readAll(root_ / "out" / folder / kTextureIndexName));
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') lines[line.substr(0, line.find(' '))] = line;
        return lines;
    };
    const auto english = index("gfx/B/"), german = index("lang/de/gfx/B/");
    ASSERT_EQ(english.count("Play.png"), 1u);
    EXPECT_NE(english.at("Play.png").find("_atlas"), std::string::npos) << "English packs it onto the page";
    EXPECT_EQ(english.size(), 4u) << "three pieces and their page";
    EXPECT_TRUE(fs::exists(root_ / "out/lang/de/gfx/B/Play.png")) << "a file of its own";
    ASSERT_EQ(german.size(), 1u) << "only its own picture, in the format its pixels chose";
    EXPECT_EQ(german.at("Play.png").find("_atlas"), std::string::npos);
    std::vector<std::string> files;
    for (const auto& p : fs::directory_iterator(root_ / "out/lang/de/gfx/B"))
        files.push_back(p.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Play.png", kTextureIndexName}));

    // Dropping the language removes its files with it.
    entries.resize(3);
    ASSERT_TRUE(generate(entries, options, report, error)) << error;
    EXPECT_FALSE(fs::exists(root_ / "out/lang/de/gfx/B/Play.png"));
    EXPECT_FALSE(fs::exists(root_ / "out/lang/de/gfx/B" / kTextureIndexName));
}

// What the build made: every picture with words in every language, its words translated and
// no smaller than the readable size, each fitting the width its box gives it.
TEST(EveryLanguage, HasEveryPictureWithWordsAndItsWordsFit) {
    std::vector<Entry> entries, copies;
    ParseError perr;
    ASSERT_TRUE(loadManifests({IMAGES_MANIFEST_DIR}, entries, perr)) << perr.message;
    Languages languages;
    std::string error;
    ASSERT_TRUE(loadLanguages(IMAGES_MANIFEST_DIR "/../lang", languages, error)) << error;
    ASSERT_EQ(languages.languages.size(), 9u) << "ten languages: English and nine tables";
    ASSERT_TRUE(languageEntries(entries, languages, copies, error)) << error;

    std::set<std::string> made;
    for (const auto& c : copies)
        made.insert(c.path);
    const fs::path root(IMAGES_ASSET_DIR);
    int withWords = 0;
    for (const auto& e : entries) {
        std::vector<std::string> words;
        for (const auto& w : wordsOf(e))
            if (!languages.names.count(w)) words.push_back(w);
        if (words.empty()) continue;
        ++withWords;
        for (const auto& lang : languages.languages) {
            const std::string path = "lang/" + lang.tag + "/" + e.path;
            bool alike = true;
            for (const auto& w : words)
                for (const auto& [english, translated] : lang.words)
                    if (english == w && translated != w) alike = false;
            if (alike) {
                EXPECT_FALSE(made.count(path)) << path << ": its words are written alike";
                continue;
            }
            EXPECT_TRUE(made.count(path)) << path;
            // On a page only in the default language; a language's picture is its own file.
            EXPECT_TRUE(fs::exists(root / path)) << path << " was not built";
        }
    }
    EXPECT_GT(withWords, 40);
    for (const auto& c : copies) {
        Image image;
        std::vector<paint::TextDrawn> texts;
        ASSERT_TRUE(drawEntry(c, image, error, &texts)) << error;
        const auto words = wordsOf(c);
        for (const auto& t : texts) {
            EXPECT_GE(t.size, kReadable) << c.path << ": '" << t.text << "'";
            if (t.room > 0) {
                EXPECT_LE(t.width, t.room + 0.01) << c.path << ": '" << t.text << "'";
            }
        }
        for (const auto& w : words) {
            bool drawn = false;
            for (const auto& t : texts)
                drawn = drawn || t.text == w;
            EXPECT_TRUE(drawn) << c.path << ": '" << w << "' is not drawn";
        }
    }
}

}  // namespace
}  // namespace images
