// Fuzzes the cloud texts' word table: compressing and decompressing any text, the round-trip
// check the validator relies on, and the exact form, which gives every text back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzInput.h"
#include "base/CloudWordTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = fuzz::text(data, size);
    std::string compressed = CloudWordTable::compress(text);
    std::string decompressed = CloudWordTable::decompress(text);
    bool survives = CloudWordTable::survives(text);
    // survives() promises exactly this round trip.
    if (survives != (CloudWordTable::decompress(compressed) == text)) std::abort();
    (void)decompressed;
    if (CloudWordTable::expand(CloudWordTable::shorten(text)) != text) std::abort();
    (void)CloudWordTable::expand(text);
    return 0;
}
