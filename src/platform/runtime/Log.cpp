/*
 * Passes each line to stderr, the file and the listener, in that order.
 */
#include "platform/runtime/Log.h"

Log::Log(const std::string& filePath, bool echo) : filePath(filePath), echo(echo) {
    // Append mode keeps the lines of earlier runs.
    if (!filePath.empty()) file = std::fopen(filePath.c_str(), "ae");
    if (!filePath.empty() && !file) std::fprintf(stderr, "cannot open the log file %s\n", filePath.c_str());
}

Log::~Log() {
    if (file) std::fclose(file);
}

void Log::line(const std::string& text) {
    if (echo) std::fprintf(stderr, "%s\n", text.c_str());
    if (file) {
        std::fprintf(file, "%s\n", text.c_str());
        // Flushed after each line, so lines already logged survive a crash of the program.
        std::fflush(file);
    }
    if (listener) listener(text);
}
