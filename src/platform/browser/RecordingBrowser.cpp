/*
 * Sorts each address into one of two lists, in the order of the calls and with duplicates kept; a
 * null log drops just the message.
 */
#include "platform/browser/RecordingBrowser.h"

#include "platform/SafeName.h"
#include "platform/runtime/Log.h"

bool RecordingBrowser::open(const std::string& address) {
    if (!isWebAddress(address)) {
        refused.push_back(address);
        if (log) log->line("BROWSER: refused to open \"" + SafeName::printable(address) + "\"");
        return false;
    }
    opened.push_back(address);
    return true;
}
