/*
 * Loads a text source into memory, hands it out line by line, and cuts statements into words and
 * key=value options. The usual path is nextStatement, then words or split, then an Options built
 * from the words after the leading ones. Once the file is open, faults go through fail, which
 * stamps the reader's current position on the message, so options have to be read before the
 * reader moves on to another statement.
 */
#include "SourceReader.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "SourceError.h"

namespace assettool {

SourceReader::SourceReader(const std::string& path) : file(path) {
    std::ifstream in(path);
    if (!in) throw SourceError(path, 0, "cannot open the file");
    std::string text;
    while (std::getline(in, text)) {
        // Drops what a CRLF ending leaves behind, since nextLine hands raw lines to its callers.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        lines.push_back(text);
    }
}

bool SourceReader::nextLine(std::string& out) {
    if (line >= static_cast<int>(lines.size())) return false;
    // The increment leaves line at the 1-based number of the line just returned, which is the
    // number fail reports.
    out = lines[line++];
    return true;
}

bool SourceReader::nextStatement(std::string& out) {
    while (nextLine(out))
        if (!isBlankOrComment(out)) return true;
    return false;
}

void SourceReader::fail(const std::string& message) const {
    throw SourceError(file, line, message);
}

// With a separator, empty fields are kept: "a,,b," cut at ',' gives "a", "", "b" and "". With
// separator 0, a run of whitespace is one cut and yields no empty words. Empty text gives an empty
// list either way.
std::vector<std::string> SourceReader::split(const std::string& text, char separator) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        const bool cut = separator ? c == separator : std::isspace(static_cast<unsigned char>(c)) != 0;
        if (cut) {
            if (!word.empty() || separator) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty() || (separator && !text.empty())) words.push_back(word);
    return words;
}

std::vector<std::string> SourceReader::words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    // any records that a word has begun even if it has no characters, so "" yields an empty word.
    // Quotes may open inside a word: name="a b" becomes the single word name=a b.
    bool quoted = false, any = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
            if (any) out.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) out.push_back(word);
    return out;
}

bool SourceReader::isBlankOrComment(const std::string& text) {
    const auto first = std::find_if(text.begin(), text.end(),
                                    [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
    return first == text.end() || *first == '#';
}

// Keeps a reference to the reader, which must outlive this object.
Options::Options(const SourceReader& r, const std::vector<std::string>& words, size_t first) : reader(r) {
    for (size_t i = first; i < words.size(); ++i) {
        const auto eq = words[i].find('=');
        const std::string key = eq == std::string::npos ? words[i] : words[i].substr(0, eq);
        // Only the first '=' splits, so a=b=c has the value b=c. A bare word gets the value
        // "true".
        const std::string value = eq == std::string::npos ? "true" : words[i].substr(eq + 1);
        if (key.empty()) reader.fail("empty option name in '" + words[i] + "'");
        if (values.count(key)) reader.fail("option '" + key + "' given twice");
        values[key] = value;
    }
}

std::string Options::text(const std::string& key) const {
    const auto it = values.find(key);
    if (it == values.end()) reader.fail("missing option '" + key + "'");
    return it->second;
}

std::string Options::text(const std::string& key, const std::string& fallback) const {
    const auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

double Options::number(const std::string& key) const {
    // Read outside the try block, so a missing option keeps its own message instead of being
    // reported as a bad number.
    const std::string value = text(key);
    try {
        size_t used = 0;
        const double v = std::stod(value, &used);
        // stod stops at the first character it can't use, so "12px" would pass as 12 without this
        // check.
        if (used != value.size()) throw std::invalid_argument(value);
        return v;
    } catch (const std::exception&) {
        reader.fail("option '" + key + "' is not a number: '" + value + "'");
    }
}

double Options::number(const std::string& key, double fallback) const {
    return has(key) ? number(key) : fallback;
}

int Options::integer(const std::string& key, int fallback) const {
    if (!has(key)) return fallback;
    const double v = number(key);
    // Goes through double, so 4.0 is accepted and 2.5 is refused.
    if (v != static_cast<int>(v)) reader.fail("option '" + key + "' must be a whole number");
    return static_cast<int>(v);
}

void Options::allow(const std::vector<std::string>& known) const {
    for (const auto& [key, value] : values)
        if (std::find(known.begin(), known.end(), key) == known.end())
            reader.fail("unknown option '" + key + "'");
}

}  // namespace assettool
