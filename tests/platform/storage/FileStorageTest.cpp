/*
 * Checks that saved records survive restarts, crashes, failing disks and damaged files. A write
 * stays in memory until flush puts it into a temporary file and renames that over the record; a
 * new FileStorage on the same folder plays the part of the next run, since it has to read from
 * disk. Reading tells absent records from unreadable ones, and an unreadable file is copied aside
 * before it is replaced. MemoryStorage is held to the same contract, with failures switched on by
 * the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/runtime/Log.h"
#include "platform/storage/FileStorage.h"
#include "platform/storage/MemoryStorage.h"
#include "support/ScratchFolder.h"

using nlohmann::json;

namespace {

// Has no base class, so a handler for std::exception inside flush cannot swallow it and it reaches
// the test as a crash would.
struct SimulatedCrash {};

// Dies, as a killed process would, after the new record is in its temporary file and
// before it replaces the old one.
class CrashingFileStorage : public FileStorage {
public:
    using FileStorage::FileStorage;

protected:
    void beforeRename(const std::string&) override { throw SimulatedCrash{}; }
};

// GoogleTest builds a new fixture for every test, so each starts with its own scratch folder.
class FileStorageTest : public testing::Test {
protected:
    ScratchFolder folder;
    Log log{"", false};
};

// Mixes a fraction, a whole number, a boolean and a list with a null, so that a store which turned
// values into text would be noticed.
const json SAVE = {{"game", {{"gold", 12.5}, {"reset", 3}, {"agree", true}, {"bag", {1, "two", nullptr}}}}};

}  // namespace

TEST_F(FileStorageTest, recordRoundTripsWithItsNativeTypes) {
    FileStorage first(folder.path, log);
    EXPECT_TRUE(first.read("quillmeretest").is_null());
    ASSERT_TRUE(first.write("quillmeretest", SAVE));
    // Read before any flush, so this comes from memory; the file does not exist yet.
    EXPECT_EQ(first.read("quillmeretest"), SAVE);
    ASSERT_TRUE(first.flush());
    EXPECT_FALSE(std::filesystem::exists(first.tempPath("quillmeretest")));

    FileStorage second(folder.path, log);
    json back = second.read("quillmeretest");
    EXPECT_EQ(back, SAVE);
    // Comparing JSON numbers ignores whether they are whole or floating, so equality alone would
    // not prove that the type was kept.
    EXPECT_TRUE(back["game"]["gold"].is_number_float());
    EXPECT_TRUE(back["game"]["agree"].is_boolean());
}

TEST_F(FileStorageTest, crashBetweenWriteAndRenameLeavesTheOldRecord) {
    {
        FileStorage storage(folder.path, log);
        storage.write("quillmeretest", SAVE);
        ASSERT_TRUE(storage.flush());
    }
    {
        // The scope ends the dying storage before the next one opens the folder, with its
        // temporary file left behind.
        CrashingFileStorage dying(folder.path, log);
        dying.write("quillmeretest", json{{"game", "half-written replacement"}});
        EXPECT_THROW(dying.flush(), SimulatedCrash);
    }
    FileStorage afterRestart(folder.path, log);
    EXPECT_EQ(afterRestart.read("quillmeretest"), SAVE);
    afterRestart.write("quillmeretest", json{{"game", 2}});
    EXPECT_TRUE(afterRestart.flush()) << "a leftover temporary file must not block the next save";
    EXPECT_EQ(FileStorage(folder.path, log).read("quillmeretest"), (json{{"game", 2}}));
}

TEST_F(FileStorageTest, flushFailureIsReportedAndTheRecordStaysPending) {
    // A folder where the record's file should be: the rename can never succeed (also as root).
    FileStorage storage(folder.path, log);
    std::filesystem::create_directory(storage.recordPath("quillmeretest"));
    storage.write("quillmeretest", SAVE);
    EXPECT_FALSE(storage.flush());
    // The error names the record, so that a log line tells which save failed.
    EXPECT_NE(storage.lastError().find("quillmeretest"), std::string::npos);
    EXPECT_EQ(storage.read("quillmeretest"), SAVE) << "the game keeps its record in memory";

    std::filesystem::remove(storage.recordPath("quillmeretest"));
    EXPECT_TRUE(storage.flush()) << "the pending record is written by the next flush";
    // A successful flush clears the error, so lastError tells about the latest flush and not about
    // the past.
    EXPECT_TRUE(storage.lastError().empty());
    EXPECT_EQ(FileStorage(folder.path, log).read("quillmeretest"), SAVE);
}

TEST_F(FileStorageTest, flushIntoAMissingFolderFails) {
    // Neither folder of this path exists, and flush reports that instead of creating them.
    FileStorage storage(folder.file("gone/deeper"), log);
    storage.write("record", SAVE);
    EXPECT_FALSE(storage.flush());
    EXPECT_FALSE(storage.lastError().empty());
}

TEST_F(FileStorageTest, namesThatCouldLeaveTheSaveFolderAreRefused) {
    FileStorage storage(folder.path, log);
    // The explicit length 5 keeps the zero byte inside the name; built from a plain literal, the
    // string would end at "nul" and be valid. The last name, of 65 letters, is refused for its
    // length alone.
    for (const std::string& name : std::vector<std::string>{"", "..", "../outside", "a/b", "/etc/passwd",
                                                            "a\\b", ".hidden", "name.json", "with space",
                                                            std::string("nul\0x", 5), std::string(65, 'a')}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Storage::isValidName(name));
        EXPECT_FALSE(storage.write(name, SAVE));
        EXPECT_TRUE(storage.read(name).is_null());
    }
    // Refused writes leave nothing pending, so flush succeeds and the folder stays empty.
    EXPECT_TRUE(storage.flush());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));
    EXPECT_TRUE(Storage::isValidName("quillmeretest"));
    EXPECT_TRUE(Storage::isValidName("save_2-b"));
}

TEST_F(FileStorageTest, unreadableRecordReadsAsNothingAndIsNotOverwrittenByReading) {
    ScratchFolder::write(folder.file("quillmeretest.json"), "{\"game\": tru");
    FileStorage storage(folder.path, log);
    EXPECT_TRUE(storage.read("quillmeretest").is_null());
    EXPECT_TRUE(storage.flush());
    // The damaged text must be unchanged to the byte, since it may be the player's one chance of
    // recovery.
    EXPECT_EQ(ScratchFolder::read(folder.file("quillmeretest.json")), "{\"game\": tru");
}

TEST_F(FileStorageTest, readingTellsAMissingRecordFromAnUnreadableOne) {
    // Gives lists inside lists: nested(3) is "[[[]]]", three levels deep.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The first entry is in the opening text, so the loop starts at 1: list(3) is "[0,0,0]".
    auto list = [](std::size_t entries) {
        std::string text = "[0";
        for (std::size_t i = 1; i < entries; ++i) text += ",0";
        return text + "]";
    };
    // Gives the inside of an object without its braces, with distinct keys so that none replaces
    // another: keys(2) is "k0":0,"k1":0 with the keys in quotes.
    auto keys = [](std::size_t entries) {
        std::string text;
        for (std::size_t i = 0; i < entries; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
        return text;
    };
    struct Case {
        const char* label;
        std::optional<std::string> text;  // none: no file; "/": a folder in its place
        RecordState expected;
    };
    // The limits are tested from both sides: the longest list is readable and one entry more is
    // not. They hold at inner levels too, as the keyed record inside a two-entry list shows. The
    // text of MAX_RECORD_BYTES letters is over the size limit by its four brackets and quotes.
    // Nesting of 200,000 would exhaust the stack of a reader that recursed without a limit.
    const Case cases[] = {
        {"no file", std::nullopt, RecordState::Missing},
        {"a record", "{\"gold\": 3}", RecordState::Readable},
        {"nested to the limit", nested(Storage::MAX_DEPTH), RecordState::Readable},
        {"cut in half", "{\"game\": tru", RecordState::Unreadable},
        {"empty", "", RecordState::Unreadable},
        {"random bytes", std::string("\x9f\x00\xff{\x01", 5), RecordState::Unreadable},
        {"one level too deep", nested(Storage::MAX_DEPTH + 1), RecordState::Unreadable},
        {"200,000 deep", nested(200000), RecordState::Unreadable},
        {"deep inside a text is no nesting", "[\"" + std::string(100, '[') + "\"]", RecordState::Readable},
        {"a list at its longest", list(Storage::MAX_ENTRIES), RecordState::Readable},
        {"a list one entry too long", list(Storage::MAX_ENTRIES + 1), RecordState::Unreadable},
        {"a keyed record too long inside a short list", "[1, {" + keys(Storage::MAX_ENTRIES + 1) + "}]",
         RecordState::Unreadable},
        {"a file past the largest size", "[\"" + std::string(Storage::MAX_RECORD_BYTES, 'a') + "\"]",
         RecordState::Unreadable},
        {"a folder", "/", RecordState::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchFolder scratch;
        // An empty optional is unequal to any text, so the "no file" case passes both branches and
        // creates nothing.
        if (c.text == "/")
            std::filesystem::create_directory(scratch.file("rec.json"));
        else if (c.text)
            ScratchFolder::write(scratch.file("rec.json"), *c.text);
        FileStorage storage(scratch.path, log);
        json value = storage.read("rec");
        EXPECT_EQ(storage.state("rec"), c.expected);
        // A null value alone cannot tell absent from damaged, which is why callers need state as
        // well.
        EXPECT_EQ(value.is_null(), c.expected != RecordState::Readable);
    }
    FileStorage fresh(folder.path, log);
    EXPECT_EQ(fresh.state("never"), RecordState::Missing) << "asking the state reads the record";
    // A refused name counts as absent, not as unreadable.
    EXPECT_EQ(fresh.state("../x"), RecordState::Missing);
}

TEST_F(FileStorageTest, eachProcessWritesItsOwnTemporaryFileAndTheLeftoversOfAKilledOneGo) {
    FileStorage storage(folder.path, log);
    EXPECT_NE(storage.tempPath("quillmeretest").find(".json.tmp-" + std::to_string(::getpid())),
              std::string::npos);
    // Stands for a save cut off in another process, whose id is in the name; the next file has the
    // form without an id. Both forms must be cleared.
    ScratchFolder::write(folder.file("quillmeretest.json.tmp-99999"), "half a save");
    ScratchFolder::write(folder.file("device.json.tmp"), "an older game's half");
    ScratchFolder::write(folder.file("quillmeretest.json"), "{}");
    ScratchFolder::write(folder.file("notes.txt"), "mine");
    storage.removeStaleTemps();
    EXPECT_FALSE(std::filesystem::exists(folder.file("quillmeretest.json.tmp-99999")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("device.json.tmp")));
    EXPECT_TRUE(std::filesystem::exists(folder.file("quillmeretest.json")));
    // The clean-up must leave records and files that do not belong to the storage alone.
    EXPECT_TRUE(std::filesystem::exists(folder.file("notes.txt")));
}

TEST_F(FileStorageTest, anUnreadableRecordIsKeptAsideBeforeItIsReplaced) {
    const std::string damaged = "{\"gold\": 12, \"her";
    ScratchFolder::write(folder.file("rec.json"), damaged);
    // Number 1 is taken, so the new copy has to go to number 2 and must not replace the older one.
    ScratchFolder::write(folder.file("rec.damaged-1.json"), "an older copy");
    {
        FileStorage storage(folder.path, log);
        EXPECT_TRUE(storage.read("rec").is_null());
        EXPECT_FALSE(std::filesystem::exists(storage.damagedPath("rec", 2))) << "reading alone keeps no copy";
        storage.write("rec", SAVE);
        ASSERT_TRUE(storage.flush());
        EXPECT_EQ(storage.state("rec"), RecordState::Readable);
        // The file on disk is readable by now, so this second replacement makes no further copy.
        storage.write("rec", json{{"game", 2}});
        ASSERT_TRUE(storage.flush());
    }
    EXPECT_EQ(ScratchFolder::read(folder.file("rec.damaged-1.json")), "an older copy");
    EXPECT_EQ(ScratchFolder::read(folder.file("rec.damaged-2.json")), damaged);
    EXPECT_FALSE(std::filesystem::exists(folder.file("rec.damaged-3.json"))) << "one copy of one damage";
    EXPECT_EQ(FileStorage(folder.path, log).read("rec"), (json{{"game", 2}}));

    // Written without being read first, and with a crash before the rename: both stay.
    const std::string deep(100000, '{');
    ScratchFolder::write(folder.file("other.json"), deep);
    CrashingFileStorage dying(folder.path, log);
    // No read has told this storage that the file is damaged, so flush must find out by itself.
    // The copy is made before the rename, so the crash leaves the original and the copy.
    dying.write("other", SAVE);
    EXPECT_THROW(dying.flush(), SimulatedCrash);
    EXPECT_EQ(ScratchFolder::read(folder.file("other.json")), deep);
    EXPECT_EQ(ScratchFolder::read(folder.file("other.damaged-1.json")), deep);
}

TEST_F(FileStorageTest, aValueNestedTooDeepIsNotWritten) {
    // An empty list is one level. The loop wraps it MAX_DEPTH times, which gives MAX_DEPTH + 1
    // levels, so deep[0] sits exactly at the limit.
    json deep = json::array();
    for (int i = 1; i < Storage::MAX_DEPTH + 1; ++i) deep = json::array({deep});
    FileStorage storage(folder.path, log);
    EXPECT_FALSE(storage.write("rec", deep)) << "it could not be read back";
    EXPECT_TRUE(storage.read("rec").is_null());
    EXPECT_TRUE(storage.write("rec", deep[0]));
    ASSERT_TRUE(storage.flush());
    EXPECT_EQ(FileStorage(folder.path, log).read("rec"), deep[0]);
    MemoryStorage memory;
    // The memory store must refuse it as well, or tests that use it would accept saves that the
    // file store rejects.
    EXPECT_FALSE(memory.write("rec", deep));
}

TEST_F(FileStorageTest, aRecordThatCannotBeWrittenIsReportedToThePlayerOnce) {
    FileStorage storage(folder.path, log);
    EXPECT_EQ(storage.takeNotice(), "");
    std::filesystem::create_directory(storage.recordPath("save"));
    storage.write("save", SAVE);
    EXPECT_FALSE(storage.flush());
    // Taking the notice empties it, so the same text is not shown twice.
    std::string notice = storage.takeNotice();
    EXPECT_NE(notice.find("cannot be saved"), std::string::npos) << notice;
    EXPECT_NE(notice.find("Is a directory"), std::string::npos) << notice;
    // Every flush tries the pending record again and fails again, yet none of these raises a new
    // notice.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(storage.flush());
    EXPECT_EQ(storage.takeNotice(), "") << "told once while the failure lasts";

    std::filesystem::remove(storage.recordPath("save"));
    EXPECT_TRUE(storage.flush());
    EXPECT_EQ(storage.takeNotice(), "");
    // The successful flush left a file here. It has to go before a folder can take its place and
    // bring the failure back.
    std::filesystem::remove(storage.recordPath("save"));
    std::filesystem::create_directory(storage.recordPath("save"));
    storage.write("save", SAVE);
    EXPECT_FALSE(storage.flush());
    EXPECT_NE(storage.takeNotice(), "") << "a new failure after a success is told again";
}

TEST(MemoryStorage, keepsFlushedRecordsAndCanFailOnDemand) {
    MemoryStorage storage;
    storage.write("quillmeretest", SAVE);
    storage.failFlushes = true;
    EXPECT_FALSE(storage.flush());
    EXPECT_FALSE(storage.lastError().empty());
    // A failed flush must leave stored untouched, as a failed rename leaves the file.
    EXPECT_TRUE(storage.stored.empty());
    storage.failFlushes = false;
    EXPECT_TRUE(storage.flush());
    EXPECT_EQ(storage.stored.at("quillmeretest"), SAVE);
}

TEST(MemoryStorage, tellsUnreadableRecordsAndReportsFailingFlushesOnce) {
    MemoryStorage storage;
    storage.stored["device"] = SAVE;
    // The mark outranks the stored value: the record exists, yet reads as null.
    storage.unreadable.insert("device");
    EXPECT_EQ(storage.state("device"), RecordState::Unreadable);
    EXPECT_TRUE(storage.read("device").is_null());
    EXPECT_EQ(storage.state("other"), RecordState::Missing);
    storage.failFlushes = true;
    storage.write("device", SAVE);
    EXPECT_FALSE(storage.flush());
    EXPECT_FALSE(storage.flush());
    EXPECT_NE(storage.takeNotice(), "");
    EXPECT_EQ(storage.takeNotice(), "");
    storage.failFlushes = false;
    EXPECT_TRUE(storage.flush());
    // A successful flush replaces the record and so lifts the mark.
    EXPECT_EQ(storage.state("device"), RecordState::Readable);
}
