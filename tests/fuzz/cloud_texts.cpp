// Fuzzes the cloud texts' word table: compressing and decompressing any text, and the
// round-trip check the validator relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzInput.h"
#include "frame/CloudWordTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = fuzz::text(data, size);
    std::string compressed = CloudWordTable::compress(text);
    std::string decompressed = CloudWordTable::decompress(text);
    bool survives = CloudWordTable::survives(text);
    // survives() promises exactly this round trip.
    if (survives != (CloudWordTable::decompress(compressed) == text)) std::abort();
    (void)decompressed;
    return 0;
}
