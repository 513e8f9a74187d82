#pragma once

#include <set>
#include <string>
#include <vector>

#include "Manifest.h"

namespace images {

// One language's words for the pictures, read from its table (`lang/<tag>.txt` beside the
// manifests' folder): `word ENGLISH | TRANSLATION` lines. The same table holds the voice
// cues (`voice`, `cue` lines), which the sound generator reads.
struct Language {
    std::string tag;                                         // BCP 47, from the file name
    std::string file;                                        // for messages
    std::vector<std::pair<std::string, std::string>> words;  // in file order
    std::vector<int> lines;                                  // of each word
};

struct Languages {
    std::vector<Language> languages;  // by tag
    std::set<std::string> names;      // words every language keeps as they are (names, addresses)
};

// A tag as a folder may hold it: a language and an optional region ("de", "pt-BR").
bool isLanguageTag(const std::string& tag);

// Reads every `<tag>.txt` of `dir` and its `names.txt`. Fails on a malformed line, a word
// given twice, or a file name that is not a tag.
bool loadLanguages(const std::string& dir, Languages& out, std::string& error);

// The words an entry draws: its layers' labels and titles that hold a letter.
std::vector<std::string> wordsOf(const Entry& entry);

// For each language, a copy `lang/<tag>/<path>` of every entry that draws words, with the
// words translated; an entry whose words all stay the same (names, or a language that writes
// them alike) gets none. Fails on a word a language lacks, or one it has that no picture draws.
bool languageEntries(const std::vector<Entry>& entries, const Languages& languages, std::vector<Entry>& out,
                     std::string& error);

}  // namespace images
