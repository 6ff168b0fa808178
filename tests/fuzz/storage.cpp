// Fuzzes the storage layer's reading of a record file: whatever the file holds, reading
// it must not crash, and a record it gives must survive a write, a flush and a new read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "FuzzInput.h"
#include "platform/runtime/Log.h"
#include "platform/storage/FileStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Log log("", false);
    std::filesystem::path folder = fuzz::scratchFolder() / "save";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    nlohmann::json value;
    {
        FileStorage storage(folder.string(), log);
        fuzz::writeFile(storage.recordPath("record"), fuzz::text(data, size));
        value = storage.read("record");
        if (value.is_null()) return 0;
        if (!storage.write("record", value) || !storage.flush()) return 0;
    }
    FileStorage again(folder.string(), log);
    // A record that was read and written back must read back the same.
    if (again.read("record") != value) std::abort();
    return 0;
}
