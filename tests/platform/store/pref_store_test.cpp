#include "platform/store/pref_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>

#include "platform/store/errors.h"
#include "platform/store/temp_dir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using testing::TempDir;

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The message of the StoreError that opening `file` throws; nullopt if it opens.
std::optional<std::string> OpenError(const std::filesystem::path& file) {
    try {
        PrefStore store(file);
        return std::nullopt;
    } catch (const StoreError& e) {
        return std::string(e.what());
    }
}

// Runs `body` in a forked child and returns what it reported, so limits, signals and a changed user
// stay in the child.
std::string ReportFromChild(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == -1) return "fork failed";
    if (child == 0) {
        close(pipeFds[0]);
        std::string report;
        try {
            report = body();
        } catch (const std::exception& e) {
            report = std::string("setup|") + e.what();
        }
        (void)!write(pipeFds[1], report.data(), report.size());
        _exit(0);
    }
    close(pipeFds[1]);
    std::string report;
    char buffer[512];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) report.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return report;
}

class PrefStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite3";
};

TEST_F(PrefStoreTest, TypedValuesReadBackBeforeAndAfterReopen) {
    const std::string withNul("a\0b", 3);
    auto check = [&](const PrefStore& store) {
        EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
        EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
        EXPECT_EQ(store.GetInt("zero", 7), 0);
        EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
        EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
        EXPECT_EQ(store.GetFloat("inf"), std::numeric_limits<float>::infinity());
        EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
        EXPECT_EQ(store.GetString("empty", "def"), "");
        EXPECT_EQ(store.GetString("text"), "Sudya \"judge\" \xD1\x81\xD1\x83\xD0\xB4\xD1\x8C\xD1\x8F");
        EXPECT_EQ(store.GetString("nul"), withNul);
        EXPECT_EQ(store.GetInt("missing", 42), 42);
    };
    {
        PrefStore store(file);
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("zero", 0);
        store.SetFloat("tenth", 0.1f);
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("inf", std::numeric_limits<float>::infinity());
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetString("empty", "");
        store.SetString("text", "Sudya \"judge\" \xD1\x81\xD1\x83\xD0\xB4\xD1\x8C\xD1\x8F");
        store.SetString("nul", withNul);
        check(store);
    }
    PrefStore reopened(file);
    check(reopened);
}

TEST_F(PrefStoreTest, ReadingAnotherTypeGivesTheDefault) {
    PrefStore store(file);
    store.SetInt("i", 5);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "7");

    EXPECT_EQ(store.GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetString("f", "d"), "d");
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("s", -1.f), -1.f);
}

TEST_F(PrefStoreTest, SettingAnotherTypeReplacesTheValue) {
    {
        PrefStore store(file);
        store.SetInt("k", 1);
        store.SetString("k", "now text");
        EXPECT_EQ(store.GetInt("k", -1), -1);
        EXPECT_EQ(store.GetString("k"), "now text");
        store.SetFloat("k", 3.f);
    }
    PrefStore reopened(file);
    EXPECT_EQ(reopened.GetFloat("k"), 3.f);
    EXPECT_EQ(reopened.GetString("k", "d"), "d");
    EXPECT_EQ(reopened.Entries().size(), 1u);
}

TEST_F(PrefStoreTest, DeletedKeysAreGoneForGood) {
    {
        PrefStore store(file);
        store.SetInt("kept", 1);
        store.SetInt("gone", 2);
        EXPECT_TRUE(store.HasKey("gone"));
        store.DeleteKey("gone");
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("gone"));
        EXPECT_EQ(store.GetInt("gone", -1), -1);
    }
    PrefStore reopened(file);
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_TRUE(reopened.HasKey("kept"));
}

TEST_F(PrefStoreTest, EntriesListEveryKeyInOrderWithItsType) {
    PrefStore store(file);
    store.SetString("b", "x");
    store.SetInt("a", 1);
    store.SetFloat("c", 0.5f);
    store.SetInt("B", 2);  // byte order: upper case first

    const std::vector<PrefEntry> entries = store.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "B");
    EXPECT_EQ(entries[0].value, PrefValue(2));
    EXPECT_EQ(entries[1].key, "a");
    EXPECT_EQ(entries[1].value, PrefValue(1));
    EXPECT_EQ(entries[2].key, "b");
    EXPECT_EQ(entries[2].value, PrefValue(std::string("x")));
    EXPECT_EQ(entries[3].key, "c");
    EXPECT_EQ(entries[3].value, PrefValue(0.5f));
}

// The process dies with no destructor, no checkpoint and no close: only what each commit wrote is there.
TEST_F(PrefStoreTest, KilledProcessKeepsEveryWriteItMade) {
    constexpr int kWrites = 300;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PrefStore store(file);
        for (int i = 0; i < kWrites; ++i) {
            store.SetInt("int" + std::to_string(i), i * 7);
            store.SetString("str" + std::to_string(i % 10), "round " + std::to_string(i));
        }
        store.SetFloat("last", 1.25f);
        store.DeleteKey("int0");
        kill(getpid(), SIGKILL);
        _exit(1);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    PrefStore store(file);
    EXPECT_FALSE(store.HasKey("int0"));
    for (int i = 1; i < kWrites; ++i) ASSERT_EQ(store.GetInt("int" + std::to_string(i), -1), i * 7) << i;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(store.GetString("str" + std::to_string(i)), "round " + std::to_string(kWrites - 10 + i));
    }
    EXPECT_EQ(store.GetFloat("last"), 1.25f);
}

// Killed at some moment of a long run of writes, with journal checkpoints running beside them: every
// value the child had seen committed is there.
TEST_F(PrefStoreTest, KillDuringCheckpointsLosesNoCommittedWrite) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(pipeFds[0]);
        PrefStore store(file);
        for (int i = 1;; ++i) {
            store.SetInt("counter", i);
            store.SetString("slot" + std::to_string(i % 40), std::string(200, char('a' + i % 26)));
            (void)!write(pipeFds[1], &i, sizeof i);
        }
    }
    close(pipeFds[1]);
    int lastSeen = 0;
    int value = 0;
    while (lastSeen < 6000 && read(pipeFds[0], &value, sizeof value) == sizeof value) lastSeen = value;
    kill(child, SIGKILL);
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_GE(lastSeen, 6000);

    PrefStore store(file);
    EXPECT_GE(store.GetInt("counter"), lastSeen);
    // The kill may fall between the counter and its slot, so the newest slot checked is the one before.
    const int last = store.GetInt("counter");
    for (int i = last - 1; i > last - 40; --i) {
        ASSERT_EQ(store.GetString("slot" + std::to_string(i % 40)), std::string(200, char('a' + i % 26)))
            << i;
    }
}

// The journal is folded in while the game writes on, so it starts over instead of growing without end.
TEST_F(PrefStoreTest, TheJournalIsFoldedInAndStartsOver) {
    PrefStore store(file);
    const std::filesystem::path wal = file.string() + "-wal";
    auto writeMany = [&](int from) {
        for (int i = from; i < from + 300; ++i) store.SetInt("levelIndex", i);
    };
    // Every write past the threshold asks for a fold, so one starts after a burst's last write; the
    // journal is whole in the file once the count stops moving.
    auto awaitQuiet = [&] {
        int seen = -1;
        for (int waited = 0; waited < 10000 && (store.checkpoints() == 0 || store.checkpoints() != seen);
             waited += 200) {
            seen = store.checkpoints();
            usleep(200000);
        }
        ASSERT_GE(store.checkpoints(), 1) << "no checkpoint ran";
    };
    writeMany(0);
    awaitQuiet();
    const auto afterFirstRun = std::filesystem::file_size(wal);
    for (int burst = 1; burst < 4; ++burst) {
        writeMany(300 * burst);
        awaitQuiet();
        EXPECT_EQ(std::filesystem::file_size(wal), afterFirstRun)
            << "the journal grew instead of starting over, burst " << burst;
    }
    EXPECT_EQ(store.GetInt("levelIndex"), 1199);
    EXPECT_EQ(PrefStore(dir / "other.sqlite3").checkpoints(), 0)
        << "a store that wrote nothing checkpoints nothing";
}

// Every file in the folder with its bytes: a refused store must not touch the file or anything beside it.
// The "-shm" index is SQLite's shared memory, rebuilt from the journal by whoever opens the file; only
// whether it is there counts, not its bytes.
std::map<std::string, std::string> FolderSnapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        files[name] = name.ends_with("-shm") ? std::string("index") : ReadBytes(entry.path());
    }
    return files;
}

void ExpectRefusedAndUntouched(const std::filesystem::path& file, const std::string& reasonPart) {
    const auto before = FolderSnapshot(file.parent_path());
    const std::optional<std::string> error = OpenError(file);
    ASSERT_TRUE(error.has_value()) << "opened " << file;
    const std::string path = file.string();
    EXPECT_THAT(*error, HasSubstr("The saved progress in " + path + " cannot be read ("));
    EXPECT_THAT(*error, HasSubstr(reasonPart));
    EXPECT_THAT(*error, HasSubstr("Your progress has not been changed."));
    EXPECT_THAT(*error, HasSubstr("(mv " + path + " " + path + ".bad)"));
    EXPECT_TRUE(FolderSnapshot(file.parent_path()) == before) << "refusing changed the save folder";
    // Refusing again gives the same answer: nothing was "repaired" on the way.
    EXPECT_EQ(OpenError(file), error);
}

TEST_F(PrefStoreTest, GarbageFilesAreRefusedAndLeftAlone) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"text", "{\"levelIndex\": 3}\n"},
        {"zero page", std::string(4096, '\0')},
        {"fake header", std::string("SQLite format 3\0", 16) + std::string(200, '\x7f')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(file, c.bytes);
        ExpectRefusedAndUntouched(file, "(file is not a database)");
    }
}

TEST_F(PrefStoreTest, TruncatedDatabaseIsRefusedAndLeftAlone) {
    {
        PrefStore store(file);
        for (int i = 0; i < 400; ++i)
            store.SetString("key" + std::to_string(i), std::string(300, char('a' + i % 26)));
    }
    const auto size = std::filesystem::file_size(file);
    ASSERT_GT(size, 16u * 4096u);
    std::filesystem::resize_file(file, size / 2);
    ExpectRefusedAndUntouched(file, "(database disk image is malformed)");
}

// The values all read fine but the file's free-space list is broken: refused at the start, before a
// later write would reuse that space and fail in the middle of play.
TEST_F(PrefStoreTest, DatabaseWithBrokenFreeSpaceIsRefused) {
    {
        PrefStore store(file);
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(300, 'x'));
        for (int i = 0; i < 400; ++i) store.DeleteKey("key" + std::to_string(i));
        store.SetInt("levelIndex", 3);
    }
    std::string bytes = ReadBytes(file);
    auto bigEndian = [&](std::size_t at, std::size_t width) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    const std::uint32_t pageSize = bigEndian(16, 2);
    const std::uint32_t firstTrunk = bigEndian(32, 4);
    ASSERT_GT(firstTrunk, 1u) << "no free pages to break";
    const std::size_t leafCount = std::size_t{firstTrunk - 1} * pageSize + 4;
    ASSERT_LT(leafCount + 4, bytes.size());
    bytes.replace(leafCount, 4, "\xff\xff\xff\xff");
    WriteBytes(file, bytes);
    ExpectRefusedAndUntouched(file, "(the file is damaged: ");
}

// A killed game leaves its last writes in the journal beside the file. If the file itself is damaged,
// refusing it must not fold the journal into it (that is what closing normally would do).
TEST_F(PrefStoreTest, DamagedFileWithAJournalBesideItIsLeftAlone) {
    {
        PrefStore store(file);
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(300, 'a'));
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PrefStore store(file);
        for (int i = 0; i < 20; ++i) store.SetString("key" + std::to_string(i), "journal only");
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::filesystem::path wal = file.string() + "-wal";
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    ExpectRefusedAndUntouched(file, "");
}

TEST_F(PrefStoreTest, DatabaseOfAnotherLayoutIsRefusedAndLeftAlone) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE saves (slot INTEGER, data BLOB)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ExpectRefusedAndUntouched(file, "tables this game does not know");
}

TEST_F(PrefStoreTest, StoredValueOfUnknownKindIsRefused) {
    {
        PrefStore store(file);
        store.SetInt("levelIndex", 2);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = x'00ff' WHERE key = 'levelIndex'", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ExpectRefusedAndUntouched(file, "key \"levelIndex\"");
}

TEST_F(PrefStoreTest, PathWithSpacesIsQuotedInTheAdvice) {
    std::filesystem::create_directory(dir / "my saves");
    const std::filesystem::path spaced = dir / "my saves" / "prefs.sqlite3";
    WriteBytes(spaced, "not a database at all, just words");
    const std::optional<std::string> error = OpenError(spaced);
    ASSERT_TRUE(error.has_value());
    EXPECT_THAT(*error, HasSubstr("(mv '" + spaced.string() + "' '" + spaced.string() + ".bad')"));
}

TEST_F(PrefStoreTest, SecondCopyIsTurnedAwayWhileTheFirstIsOpen) {
    PrefStore first(file);
    first.SetInt("a", 1);
    const std::optional<std::string> error = OpenError(file);
    ASSERT_TRUE(error.has_value());
    EXPECT_THAT(*error, HasSubstr(file.string()));
    EXPECT_THAT(*error, HasSubstr("in use by another running copy"));
    first.SetInt("a", 2);  // the first copy is unaffected
    EXPECT_EQ(first.GetInt("a"), 2);
}

TEST_F(PrefStoreTest, MissingFolderIsACreateError) {
    const std::optional<std::string> error = OpenError(dir / "no such folder" / "prefs.sqlite3");
    ASSERT_TRUE(error.has_value());
    EXPECT_THAT(*error,
                HasSubstr("cannot be created at " + (dir / "no such folder" / "prefs.sqlite3").string()));
}

// A write the file system refuses: the call throws, names the file and the SQLite error, and the old
// value stays both in memory and on disk. Run in a child so the file-size limit stays there.
TEST_F(PrefStoreTest, FailedWriteThrowsAndKeepsTheOldValue) {
    const std::string report = ReportFromChild([&] {
        PrefStore store(file);
        store.SetString("big", "old");
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            store.SetString("big", std::string(256 * 1024, 'x'));
            return std::string("no error");
        } catch (const StoreError& e) {
            return std::string(store.GetString("big") == "old" ? "kept|" : "lost|") + e.what();
        }
    });

    EXPECT_THAT(report, ::testing::StartsWith("kept|The progress could not be saved to " + file.string()));
    EXPECT_THAT(report, HasSubstr("key \"big\""));
    PrefStore reopened(file);
    EXPECT_EQ(reopened.GetString("big"), "old");
}

// A run that saves nothing leaves nothing behind; the first write makes the file.
TEST_F(PrefStoreTest, ANewSaveIsMadeAtTheFirstWrite) {
    {
        PrefStore store(file);
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_FALSE(store.HasKey("levelIndex"));
        store.DeleteKey("levelIndex");
        EXPECT_FALSE(std::filesystem::exists(file)) << "deleting a missing key saves nothing";
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    {
        PrefStore store(file);
        store.SetInt("levelIndex", 1);
        EXPECT_TRUE(std::filesystem::exists(file));
        EXPECT_THAT(OpenError(file).value_or("opened"), HasSubstr("in use by another running copy"));
    }
    EXPECT_EQ(PrefStore(file).GetInt("levelIndex"), 1);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename(), "prefs.sqlite3") << "no temporary file is left behind";
    }
}

// Only a missing file starts a new save: anything else in its place is refused and left as it was.
TEST_F(PrefStoreTest, WhatIsNotASaveIsRefusedAndLeftAlone) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"one byte", "x"},
        {"short text", "levelIndex=3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(file, c.bytes);
        ExpectRefusedAndUntouched(file, "(file is not a database)");
        EXPECT_TRUE(ReadBytes(file) == c.bytes) << "the file was replaced";
    }
}

TEST_F(PrefStoreTest, ALinkToNothingIsRefusedAndItsTargetNotCreated) {
    const std::filesystem::path target = dir / "elsewhere" / "gone.sqlite3";
    std::filesystem::create_directory(dir / "elsewhere");
    std::filesystem::create_symlink(target, file);
    const std::optional<std::string> error = OpenError(file);
    ASSERT_TRUE(error.has_value());
    EXPECT_THAT(*error, HasSubstr("The saved progress in " + file.string() + " cannot be read ("));
    EXPECT_THAT(*error, HasSubstr(target.string()));
    EXPECT_THAT(*error, HasSubstr("does not exist"));
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(std::filesystem::is_symlink(file));
}

// Something that is not a journal where the store keeps its journal: the message names it.
TEST_F(PrefStoreTest, AFolderInThePlaceOfTheJournalIsNamed) {
    for (const char* suffix : {"-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        {
            PrefStore store(file);
            store.SetInt("levelIndex", 2);
        }
        const std::filesystem::path inTheWay = file.string() + suffix;
        std::filesystem::create_directory(inTheWay);
        const std::optional<std::string> error = OpenError(file);
        ASSERT_TRUE(error.has_value());
        EXPECT_THAT(*error, HasSubstr(inTheWay.string() + " is in the way"));
        EXPECT_THAT(*error, HasSubstr("a folder"));
        EXPECT_TRUE(std::filesystem::is_directory(inTheWay));
        std::filesystem::remove(inTheWay);
        EXPECT_EQ(PrefStore(file).GetInt("levelIndex"), 2) << "the save itself was fine";
    }
}

// A save folder the game may not write to: the file is fine, the folder is the problem. Run as a user
// without the power to ignore permissions.
TEST_F(PrefStoreTest, AReadOnlyFolderIsNamedAsTheProblem) {
    for (bool fileExists : {true, false}) {
        SCOPED_TRACE(fileExists ? "existing save" : "new save");
        std::filesystem::remove(file);
        if (fileExists) {
            PrefStore store(file);
            store.SetInt("levelIndex", 4);
        }
        const std::string before = fileExists ? ReadBytes(file) : std::string();
        if (fileExists) std::filesystem::permissions(file, std::filesystem::perms(0666));
        std::filesystem::permissions(dir.path(), std::filesystem::perms(0555));
        const std::string report = ReportFromChild([&] {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return std::string("no setuid");
            return OpenError(file).value_or("opened");
        });
        std::filesystem::permissions(dir.path(), std::filesystem::perms(0700));

        EXPECT_THAT(report, HasSubstr("the folder " + dir.path().string() + " is not writable"));
        EXPECT_THAT(report, ::testing::Not(HasSubstr("readonly database")));
        EXPECT_THAT(report, ::testing::Not(HasSubstr("Move the file aside")));
        EXPECT_EQ(std::filesystem::exists(file), fileExists);
        if (fileExists) {
            EXPECT_TRUE(ReadBytes(file) == before) << "the file was changed";
        }
    }
}

}  // namespace
}  // namespace engine
