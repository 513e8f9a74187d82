/*
 * Turns the text parameters of a drawing into typed values and checks manifest entries before they
 * are drawn. validateEntry looks up each drawing's kind in the table from kinds(), matches its
 * keys against that kind's definitions and the common ones, and tests the values by type. The Args
 * getters read numbers, lists and colours with the same parsers as that check, so a value that
 * passed it reads back as written. Without the check, a malformed value gives a fallback or a
 * shortened list instead of an error.
 */
#include "Draw.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace images {

namespace {

// The whole string must be a number: "12px" and " 1" are refused. Since "12px" may still store 12
// in out, test the result before using it.
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// Decimal whole numbers only: "3.0" fails on the text left over, and a value outside the range of
// int fails through ec.
bool parseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// An empty part fails, as in "1,,2", and so does an empty string. A failure leaves the values read
// so far in out.
bool parseNumbers(const std::string& s, std::vector<double>& out) {
    std::stringstream in(s);
    std::string part;
    out.clear();
    while (std::getline(in, part, ',')) {
        double v;
        if (!parseNumber(part, v)) return false;
        out.push_back(v);
    }
    return !out.empty();
}

// Keys every drawing understands: where it draws and in which cell of a sheet.
const std::vector<ParamDef>& commonParams() {
    // The type of box only says that it is a list; validateEntry checks that it has four numbers.
    static const std::vector<ParamDef> common = {{"box", ParamType::Numbers},
                                                 {"cell", ParamType::Int},
                                                 {"rotate", ParamType::Number},
                                                 {"mirror", ParamType::Bool},
                                                 {"alpha", ParamType::Number}};
    return common;
}

bool checkValue(ParamType type, const std::string& v) {
    double d;
    int i;
    std::vector<double> list;
    switch (type) {
        case ParamType::Color:
            return parseColor(v).has_value();
        case ParamType::Number:
            return parseNumber(v, d);
        case ParamType::Int:
            return parseInt(v, i);
        case ParamType::Text:
            // Any text passes here; a limited set of words is enforced through choices in
            // validateEntry.
            return true;
        case ParamType::Bool:
            return v == "yes" || v == "no" || v == "true" || v == "false";
        case ParamType::Numbers:
            return parseNumbers(v, list);
    }
    return false;
}

}  // namespace

Rgba Args::color(const std::string& key, const Rgba& fallback) const {
    auto it = params_.find(key);
    if (it == params_.end()) return fallback;
    return parseColor(it->second).value_or(fallback);
}

// Lets a drawing give its default as colour text; if that text does not parse, a default-made Rgba
// is used.
Rgba Args::color(const std::string& key, const char* fallback) const {
    return color(key, parseColor(fallback).value_or(Rgba{}));
}

double Args::number(const std::string& key, double fallback) const {
    auto it = params_.find(key);
    double v;
    // The order of the test matters: v has no value until parseNumber succeeds.
    return (it != params_.end() && parseNumber(it->second, v)) ? v : fallback;
}

int Args::integer(const std::string& key, int fallback) const {
    auto it = params_.find(key);
    int v;
    return (it != params_.end() && parseInt(it->second, v)) ? v : fallback;
}

std::string Args::text(const std::string& key, const std::string& fallback) const {
    auto it = params_.find(key);
    return it == params_.end() ? fallback : it->second;
}

bool Args::flag(const std::string& key, bool fallback) const {
    auto it = params_.find(key);
    if (it == params_.end()) return fallback;
    // The fallback is for a missing key only; a key that is present with any other word reads as
    // false.
    return it->second == "yes" || it->second == "true";
}

std::vector<double> Args::numbers(const std::string& key) const {
    auto it = params_.find(key);
    std::vector<double> v;
    if (it != params_.end()) parseNumbers(it->second, v);
    return v;
}

// Built on first use and then shared. The calls are explicit, so the table does not depend on the
// order in which static objects of different files are set up; a new group of kinds needs its call
// here.
const std::map<std::string, Kind>& kinds() {
    static const std::map<std::string, Kind> all = [] {
        std::map<std::string, Kind> m;
        addBasicKinds(m);
        addButtonKinds(m);
        addKitchenKinds(m);
        addFoodKinds(m);
        addClockKinds(m);
        return m;
    }();
    return all;
}

bool validateEntry(const Entry& entry, std::string& message) {
    // Fills the message with source and line and returns false, so a check can report and leave in
    // one statement.
    auto fail = [&](const Drawing& d, const std::string& what) {
        message = entry.source + ":" + std::to_string(d.line) + ": " + what;
        return false;
    };
    for (const auto& d : entry.drawings) {
        auto k = kinds().find(d.kind);
        if (k == kinds().end()) return fail(d, "unknown drawing kind '" + d.kind + "'");
        for (const auto& [key, value] : d.params) {
            const ParamDef* def = nullptr;
            for (const auto& p : k->second.params) {
                if (p.name == key) def = &p;
            }
            // Searched second and without stopping, so a common definition wins over one of the
            // kind's own with the same name.
            for (const auto& p : commonParams()) {
                if (p.name == key) def = &p;
            }
            if (!def) return fail(d, d.kind + " has no parameter '" + key + "'");
            if (!checkValue(def->type, value)) return fail(d, "bad value '" + value + "' for " + key);
            if (!def->choices.empty() &&
                std::find(def->choices.begin(), def->choices.end(), value) == def->choices.end()) {
                std::string all;
                for (const auto& ch : def->choices)
                    all += (all.empty() ? "" : " ") + ch;
                return fail(d, "'" + value + "' is not one of: " + all + " (" + key + ")");
            }
        }
        // Args keeps a reference to the map, which the entry holds for longer than this object
        // lives.
        Args args(d.params);
        if (args.has("box") && args.numbers("box").size() != 4) return fail(d, "box needs x,y,w,h");
        if (args.has("cell")) {
            const int cell = args.integer("cell", 0);
            // Cells count from 0: a grid of 4 by 2 takes 0 to 7.
            if (cell < 0 || cell >= entry.gridCols * entry.gridRows) return fail(d, "cell out of the grid");
        }
    }
    return true;
}

}  // namespace images
