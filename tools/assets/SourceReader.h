#pragma once

#include <map>
#include <string>
#include <vector>

namespace assettool {

// Reads one text source line by line and knows where it is, so every parser can report
// a fault with its file and line. Comments start with '#' at the beginning of a line.
class SourceReader {
public:
    explicit SourceReader(const std::string& path);

    // Next raw line (without the line ending); false at the end of the file.
    bool nextLine(std::string& line);
    // Next line that is neither blank nor a comment; false at the end of the file.
    bool nextStatement(std::string& line);
    int lineNumber() const { return line; }
    const std::string& path() const { return file; }
    [[noreturn]] void fail(const std::string& message) const;

    static std::vector<std::string> split(const std::string& text, char separator = 0);
    // Whitespace-separated words, where "a quoted name" is one word (without its quotes).
    static std::vector<std::string> words(const std::string& text);
    static bool isBlankOrComment(const std::string& text);

private:
    std::string file;
    std::vector<std::string> lines;
    int line = 0;
};

// The "key=value" words of a statement, with typed reads that fail with the statement's line.
class Options {
public:
    Options(const SourceReader& reader, const std::vector<std::string>& words, size_t first);

    bool has(const std::string& key) const { return values.count(key) != 0; }
    std::string text(const std::string& key) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    double number(const std::string& key) const;
    double number(const std::string& key, double fallback) const;
    int integer(const std::string& key, int fallback) const;
    // Fails on any key that is not in `known`.
    void allow(const std::vector<std::string>& known) const;

private:
    const SourceReader& reader;
    std::map<std::string, std::string> values;
};

}  // namespace assettool
