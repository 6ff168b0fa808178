#pragma once

#include <cstdio>
#include <functional>
#include <string>

// The game's log: plain text lines written to stderr and appended to quillmere.log in the
// save folder. Owned by Platform; every service and the game write through it.
class Log {
public:
    // An empty path logs to stderr only; echo off keeps stderr quiet (tests).
    explicit Log(const std::string& filePath, bool echo = true);
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void line(const std::string& text);
    // Hears every line after it is written (the headless runner's log expectations).
    void setListener(std::function<void(const std::string&)> fn) { listener = std::move(fn); }
    const std::string& path() const { return filePath; }

private:
    std::string filePath;
    bool echo;
    std::FILE* file = nullptr;
    std::function<void(const std::string&)> listener;
};
