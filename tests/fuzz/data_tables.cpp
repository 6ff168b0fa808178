// Fuzzes the data loader and its validator: the first line names one data file (a table
// such as "enemies", or "GameData"), the rest is read in its place as the loader reads a
// data file, and the shipped data with that file replaced is checked as at start-up.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "FuzzInput.h"
#include "base/DataValidator.h"
#include "base/Embed.h"

namespace {

// The shipped data, loaded once; each input swaps one file in and out again.
Embed& shipped() {
    static Embed embed(QUILLMERE_DATA_DIR);
    return embed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto [name, text] = fuzz::splitFirstLine(fuzz::text(data, size));
    Embed& embed = shipped();
    bool mainFile = name == Embed::MAIN_FILE;
    // The table slot belongs to our own (non-const) Embed.
    auto* table = const_cast<JsonHelper*>(embed.table(name));
    if (!mainFile && !table) return 0;
    std::string path = (fuzz::scratchFolder() / (name + ".json")).string();
    fuzz::writeFile(path, text);
    nlohmann::json value;
    try {
        value = Embed::readFile(path);
    } catch (const std::exception&) {
        return 0;  // refused with a message naming the file
    }
    // The same kinds the loader asks of a whole file.
    if (mainFile ? !value.is_object() : !value.is_array()) return 0;
    JsonHelper savedTable;
    if (mainFile)
        std::swap(embed.json, value);
    else
        savedTable = std::exchange(*table, JsonHelper(value));
    try {
        validateData(embed);
    } catch (const std::exception&) {
        // The validator lists problems; an exception is still no crash.
    }
    if (mainFile)
        std::swap(embed.json, value);
    else
        *table = std::move(savedTable);
    return 0;
}
