/*
 * Builds one JSON object per call, stamped with the clock's time and the property last given to
 * init, and appends it as a line to a file opened anew each time. A failed write is logged but
 * never reaches the caller as an error.
 */
#include "platform/analytics/FileAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/clock/Clock.h"
#include "platform/runtime/Log.h"

using nlohmann::json;

FileAnalytics::FileAnalytics(const std::string& filePath, const Clock& clock, Log& log)
    : filePath(filePath), clock(clock), log(log) {}

void FileAnalytics::init(const std::string& property) {
    this->property = property;
}

void FileAnalytics::pageView(const std::string& page) {
    json line = {{"time", clock.nowMs()}, {"type", "pageView"}, {"property", property}, {"page", page}};
    // Indent -1 keeps the object on one line. The replace handler puts U+FFFD in place of invalid
    // UTF-8, where the default handler would throw.
    append(line.dump(-1, ' ', false, json::error_handler_t::replace));
}

void FileAnalytics::event(const std::string& category, const std::string& action, const std::string& label) {
    json line = {{"time", clock.nowMs()}, {"type", "event"},  {"property", property},
                 {"category", category},  {"action", action}, {"label", label}};
    append(line.dump(-1, ' ', false, json::error_handler_t::replace));
}

void FileAnalytics::append(const std::string& line) {
    std::ofstream out(filePath, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Flushing first brings a buffered write error into the stream's state before it is tested.
    out.flush();
    // The flag holds the outcome of the last write, so a run of failures logs once: fail, fail,
    // success, fail gives two messages.
    if (!out && !failed) log.line("ANALYTICS: cannot append to " + filePath);
    failed = !out;
}
