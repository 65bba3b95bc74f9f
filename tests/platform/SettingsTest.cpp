/*
 * Exercises the key-value store on real files in a fresh temporary directory, mostly by writing
 * through one Settings object and reading back through another on the same path. The constructor
 * loads the file, moves a damaged one aside and clears leftovers; setters change memory and mark
 * the store dirty; Save or FlushIfDirty puts the values on disk. Problems are reported through the
 * log, so the tests read its captured lines beside the return values. Two tests fork: one to run
 * without the right to read the file, one to be killed in the middle of saving.
 */
#include "platform/Settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace dunk {
namespace {

namespace fs = std::filesystem;

// Binary mode and stream-buffer iterators keep whitespace and zero bytes, so the result can be
// compared with the exact bytes written. A file that does not exist reads as an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held; the stream's destructor flushes and closes it, so the bytes can
// be read by a store as soon as this returns.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Looks at error lines only, so the same words logged at a lower level do not count.
bool ErrorMentions(const Log& log, std::string_view text) {
    for (const LogLine& line : log.Captured()) {
        if (line.level == LogLevel::Error && line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

bool AnyError(const Log& log) {
    for (const LogLine& line : log.Captured()) {
        if (line.level == LogLevel::Error) return true;
    }
    return false;
}

// Tells 0.0f from -0.0f, which == calls equal.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

class SettingsTest : public testing::Test {
protected:
    // mkdtemp replaces the X characters inside the string it is given, so the pattern must be
    // writable and is copied to dir_ only afterwards. A failure is added rather than asserted
    // because fatal assertions cannot be used in a constructor.
    SettingsTest() {
        std::string pattern = testing::TempDir() + "dunk-settings-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
        dir_ = pattern;
        file_ = dir_ / "settings.json";
        log_.SetCapture(true);
        log_.SetEcho(false);
    }
    // The error_code overload reports failure without throwing, as a destructor must not throw.
    ~SettingsTest() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Directory order is unspecified, so callers either expect exactly one entry or sort what they
    // read.
    std::vector<fs::path> DamagedFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            if (entry.path().filename().string().starts_with("settings.json.damaged-")) found.push_back(entry.path());
        }
        return found;
    }

    fs::path dir_;
    // Only the path is set up; the file does not exist until a test or a store writes it.
    fs::path file_;
    // Shared by the stores a test opens, so lines pile up. A test that expects an error and later
    // wants none has to call ClearCaptured in between.
    Log log_;
};

TEST_F(SettingsTest, ValuesSurviveAFreshStoreOnTheSameFileBitForBit) {
    const std::vector<std::pair<std::string, int32_t>> ints = {
        {"Zero", 0}, {"HighScore", 30}, {"Negative", -17},
        {"Min", std::numeric_limits<int32_t>::min()}, {"Max", std::numeric_limits<int32_t>::max()}};
    // Values where a detour through decimal text could go wrong: the smallest denormal, both
    // extremes, the neighbour of 1, negative zero and a third. The last key checks that names
    // outside ASCII survive too.
    const std::vector<std::pair<std::string, float>> floats = {
        {"StartGameTime", 2.5f}, {"Tenth", 0.1f}, {"NegativeZero", -0.0f}, {"Third", -1.0f / 3.0f},
        {"Denormal", std::numeric_limits<float>::denorm_min()}, {"Largest", std::numeric_limits<float>::max()},
        {"Lowest", std::numeric_limits<float>::lowest()}, {"AboveOne", std::nextafter(1.0f, 2.0f)},
        {"Whole", 16777216.0f}, {"Кириллица", 0.75f}};
    {
        Settings settings(file_, log_);
        for (const auto& [key, value] : ints) settings.SetInt(key, value);
        for (const auto& [key, value] : floats) settings.SetFloat(key, value);
        ASSERT_TRUE(settings.Save());
        EXPECT_FALSE(settings.Dirty());
    }
    Settings reloaded(file_, log_);
    // The fallback 12345 is none of the stored values, so a lost key cannot pass as a correct one.
    for (const auto& [key, value] : ints) EXPECT_EQ(reloaded.GetInt(key, 12345), value) << key;
    for (const auto& [key, value] : floats) {
        EXPECT_TRUE(SameBits(reloaded.GetFloat(key, 12345.0f), value))
            << key << ": " << reloaded.GetFloat(key, 12345.0f) << " != " << value;
    }
    EXPECT_FALSE(AnyError(log_));
    EXPECT_TRUE(DamagedFiles().empty());
    EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
}

TEST_F(SettingsTest, GettersFallBackOnMissingKeysAndOnTheOtherType) {
    // An empty path makes a store that lives in memory only.
    Settings settings({}, log_);
    settings.SetInt("Lives", 3);
    settings.SetFloat("Volume", 0.5f);

    EXPECT_EQ(settings.GetInt("Lives", -1), 3);
    EXPECT_EQ(settings.GetFloat("Volume", -1.0f), 0.5f);
    // No conversion between the types: Lives holds the int 3, yet asking for a float gives the
    // fallback -1, not 3.0.
    EXPECT_EQ(settings.GetFloat("Lives", -1.0f), -1.0f);
    EXPECT_EQ(settings.GetInt("Volume", -1), -1);
    EXPECT_EQ(settings.GetInt("Missing", 7), 7);
    EXPECT_EQ(settings.GetFloat("Missing", 7.0f), 7.0f);
    EXPECT_TRUE(settings.HasKey("Lives"));
    EXPECT_FALSE(settings.HasKey("Missing"));

    // Setting the other type replaces the value; the key never holds both.
    settings.SetFloat("Lives", 2.0f);
    EXPECT_EQ(settings.GetInt("Lives", -1), -1);
    EXPECT_EQ(settings.GetFloat("Lives", -1.0f), 2.0f);
}

TEST_F(SettingsTest, OnlyRealChangesMarkDirtyAndFlushWritesThem) {
    Settings settings(file_, log_);
    EXPECT_FALSE(settings.Dirty());
    settings.SetInt("HighScore", 10);
    settings.SetFloat("Volume", 0.0f);
    EXPECT_TRUE(settings.Dirty());
    settings.FlushIfDirty();
    EXPECT_FALSE(settings.Dirty());
    // A second store on the same path reads the disk, which proves that the flush wrote the file
    // and did not just clear the flag.
    EXPECT_EQ(Settings(file_, log_).GetInt("HighScore"), 10);

    settings.SetInt("HighScore", 10);
    settings.SetFloat("Volume", 0.0f);
    EXPECT_FALSE(settings.Dirty()) << "same values must not cost a write";

    // 0.0f == -0.0f is true, so a change check using == would drop this write.
    settings.SetFloat("Volume", -0.0f);
    EXPECT_TRUE(settings.Dirty()) << "-0.0f is a different float to store";
    settings.FlushIfDirty();
    // The fallback 1.0f has no sign bit, so a missing key would fail here.
    EXPECT_TRUE(std::signbit(Settings(file_, log_).GetFloat("Volume", 1.0f)));

    // JSON has no NaN or infinity; storing one would make the file unreadable next time.
    settings.SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
    settings.SetFloat("Speed", std::numeric_limits<float>::infinity());
    // A refused value changes nothing: Volume keeps its earlier -0.0f, Speed is not created and
    // there is nothing to flush.
    EXPECT_FALSE(settings.Dirty());
    EXPECT_FALSE(settings.HasKey("Speed"));
    EXPECT_TRUE(SameBits(settings.GetFloat("Volume", 1.0f), -0.0f));
    EXPECT_TRUE(ErrorMentions(log_, "not finite"));

    // Likewise a key that is not UTF-8 could never be saved.
    settings.SetInt("bad\xff", 1);
    EXPECT_FALSE(settings.HasKey("bad\xff"));
    EXPECT_FALSE(settings.Dirty());
    EXPECT_TRUE(ErrorMentions(log_, "not valid UTF-8"));
}

TEST_F(SettingsTest, ToJsonListsEveryKeySortedWithIntsAsIntegers) {
    Settings settings({}, log_);
    settings.SetInt("HighScore", 30);
    settings.SetFloat("Bonus", 0.1f);
    settings.SetFloat("StartGameTime", 2.5f);
    settings.SetInt("Coins", -4);
    // The listing is one flat object, unlike the file with its "ints" and "floats" sections. 0.1f
    // is printed as the double it widens to, 0.10000000149011612, which converts back to the same
    // float.
    EXPECT_EQ(settings.ToJson().dump(),
              R"({"Bonus":0.10000000149011612,"Coins":-4,"HighScore":30,"StartGameTime":2.5})");
    EXPECT_TRUE(settings.Save()) << "a memory-only store has nothing to fail at";
}

TEST_F(SettingsTest, HandWrittenFilesInTheRightShapeLoad) {
    struct Case {
        const char* bytes;
        const char* key;
        float expectedFloat;  // NaN: the key is an int
        int32_t expectedInt;
    };
    // NaN marks a row whose key is an int. It is unequal even to itself, so the loop has to test
    // for it with isnan.
    const float kInt = std::numeric_limits<float>::quiet_NaN();
    // Either section may be left out, and a float may be written as a whole number or with an
    // exponent: -0.25e1 loads as -2.5.
    const Case cases[] = {
        {R"({})", nullptr, 0.0f, 0},
        {R"({"floats": {"Volume": 3}})", "Volume", 3.0f, 0},
        {R"({"floats": {"Volume": -0.25e1}})", "Volume", -2.5f, 0},
        {R"({"ints": {"Low": -2147483648}})", "Low", kInt, std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        WriteBytes(file_, c.bytes);
        Settings settings(file_, log_);
        EXPECT_FALSE(AnyError(log_));
        EXPECT_TRUE(DamagedFiles().empty());
        if (c.key == nullptr) {
            EXPECT_TRUE(settings.ToJson().empty());
        } else if (std::isnan(c.expectedFloat)) {
            EXPECT_EQ(settings.GetInt(c.key, 1), c.expectedInt);
        } else {
            EXPECT_EQ(settings.GetFloat(c.key, 1.0f), c.expectedFloat);
        }
    }
}

TEST_F(SettingsTest, DamagedFileIsMovedAsideIntactAndPlayGoesOnFromEmpty) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Several rows sit one step outside what fits: 2147483648 is the int32 maximum plus one, and
    // 16777217 is 2^24 + 1, which a float would round to 16777216. A plain 0.1 is refused as well,
    // since no float equals it. The explicit length 17 keeps the zero bytes, at which a plain C
    // string would end.
    const Case cases[] = {
        {"truncated JSON", R"({"ints": {"HighScore": 30}, "floats": {"StartG)"},
        {"not JSON", std::string("\x89PNG\r\n\x1a\n\0\0garbage", 17)},
        {"empty file", ""},
        {"top level is an array", R"([{"ints": {"HighScore": 30}}])"},
        {"string value", R"({"ints": {"HighScore": "30"}, "floats": {}})"},
        {"int too large for 32 bits", R"({"ints": {"HighScore": 2147483648}})"},
        {"float in ints", R"({"ints": {"HighScore": 30.5}})"},
        {"int a float cannot hold", R"({"ints": {}, "floats": {"StartGameTime": 16777217}})"},
        {"fraction a float cannot hold", R"({"floats": {"StartGameTime": 0.1}})"},
        {"float out of range", R"({"floats": {"StartGameTime": 1e39}})"},
        {"section is not an object", R"({"ints": [30], "floats": {}})"},
        {"unknown member", R"({"ints": {}, "strings": {"Name": "x"}})"},
        {"key in both sections", R"({"ints": {"A": 1}, "floats": {"A": 1.5}})"},
        {"section twice", R"({"ints": {"HighScore": 30, "TotalShoots": 90}, "floats": {}, "ints": {"TutorAvailability": 0}})"},
        {"key twice in a section", R"({"ints": {"TotalShoots": 90, "TotalShoots": 0}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts in an empty directory with an empty log, so the single damaged file and
        // the error found below belong to this case.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        log_.ClearCaptured();
        WriteBytes(file_, c.bytes);
        {
            Settings settings(file_, log_);
            EXPECT_TRUE(settings.ToJson().empty());
            // The file is moved rather than copied, which leaves its name free for the next save.
            EXPECT_FALSE(fs::exists(file_));

            const auto damaged = DamagedFiles();
            ASSERT_EQ(damaged.size(), 1u);
            // The player's data must stay recoverable, so the bytes have to match exactly, and the
            // log has to name where they went.
            EXPECT_EQ(ReadBytes(damaged[0]), c.bytes);
            EXPECT_TRUE(ErrorMentions(log_, damaged[0].string()));

            settings.SetInt("HighScore", 5);
            ASSERT_TRUE(settings.Save());
        }
        // The first load was meant to log an error; without clearing, that line would fail the
        // check on the reloaded store.
        log_.ClearCaptured();
        Settings reloaded(file_, log_);
        EXPECT_EQ(reloaded.GetInt("HighScore"), 5);
        EXPECT_FALSE(AnyError(log_));
        // Still one: loading the newly saved file moves nothing aside.
        EXPECT_EQ(DamagedFiles().size(), 1u);
    }
}

// The three loads follow each other so quickly that they may share a timestamp, so a name built
// from the time alone could overwrite an earlier file.
TEST_F(SettingsTest, DamagedFilesNeverReplaceEachOther) {
    const std::vector<std::string> contents = {"{first", "{second", "{third"};
    for (const std::string& bytes : contents) {
        WriteBytes(file_, bytes);
        // Constructing the store is what moves the file aside; it is gone again before the next
        // round writes new bytes to the same name.
        Settings settings(file_, log_);
    }
    std::vector<std::string> kept;
    for (const fs::path& path : DamagedFiles()) kept.push_back(ReadBytes(path));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"{first", "{second", "{third"}));
}

TEST_F(SettingsTest, FileThatCannotBeReadIsMovedAside) {
    // A directory where the file should be: it opens but cannot be read (and cannot be hard-linked).
    fs::create_directories(file_);
    // Something inside the directory shows that it was renamed with its contents and not deleted
    // or emptied.
    WriteBytes(file_ / "inside", "keep me");
    Settings settings(file_, log_);
    const auto damaged = DamagedFiles();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(ReadBytes(damaged[0] / "inside"), "keep me");
    EXPECT_TRUE(ErrorMentions(log_, damaged[0].string()));
    // The name is free again, so a regular file can be saved where the directory stood.
    settings.SetInt("HighScore", 1);
    EXPECT_TRUE(settings.Save());
}

TEST_F(SettingsTest, AFileThisProcessMayNotReadIsLeftAsItIsAndNothingIsSavedOverIt) {
    const std::string records = R"({"ints": {"HighScore": 300, "TotalShoots": 90}, "floats": {}})";
    WriteBytes(file_, records);
    // Another user's file in the player's own folder, which could be renamed and written.
    ASSERT_EQ(::chmod(file_.c_str(), 0), 0);
    // Open to everyone, so the child could rename or replace the file. That it stays is therefore
    // the store's decision and not a lack of rights on the folder.
    ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
    // The store runs in a child because giving up root cannot be undone; the parent keeps its
    // rights for the checks and the cleanup.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child reports through its exit code: 10 for failing to drop root, 11 for the wrong log
    // message, 12 for a wrong result from Save or GetInt. It leaves by _exit so that the fixture's
    // destructor does not delete the directory under the parent. The group is changed before the
    // user, since after setuid it would no longer be allowed to.
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Root reads every file: the store runs as an ordinary user then.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        Log log;
        log.SetEcho(false);
        log.SetCapture(true);
        Settings settings(file_, log);
        if (!ErrorMentions(log, "cannot be opened: Permission denied; it is left as it is, and this run plays without saving"))
            _exit(11);
        settings.SetInt("HighScore", 5);
        settings.FlushIfDirty();
        // Save must report failure while the new value stays usable in memory for the rest of the
        // run.
        if (settings.Save() || settings.GetInt("HighScore") != 5) _exit(12);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    ::chmod(file_.c_str(), 0600);
    // The mode is restored first, or a parent without root rights could not read the file to
    // compare it.
    EXPECT_EQ(ReadBytes(file_), records);
    EXPECT_TRUE(DamagedFiles().empty());
    // Nothing may be left beside the settings file, neither a temporary file nor a copy.
    for (const auto& entry : fs::directory_iterator(dir_)) EXPECT_EQ(entry.path(), file_);
}

TEST_F(SettingsTest, SaveIntoUnwritableDirectoryFailsAndKeepsValues) {
    // Under a regular file no directory can be made, not even by root.
    const fs::path blocker = dir_ / "blocker";
    WriteBytes(blocker, "x");
    // The directory is already attempted at construction, so the error shows up before anything is
    // saved.
    Settings settings(blocker / "x" / "settings.json", log_);
    EXPECT_TRUE(ErrorMentions(log_, "cannot create directory"));

    settings.SetInt("HighScore", 30);
    EXPECT_FALSE(settings.Save());
    EXPECT_TRUE(ErrorMentions(log_, "not saved"));
    EXPECT_TRUE(settings.Dirty());
    EXPECT_EQ(settings.GetInt("HighScore"), 30);

    // The end of every frame must not retry (and log) until something changes again.
    settings.FlushIfDirty();
    // Counted after one flush, because that flush may still try and log; only the ones after it
    // must stay silent.
    const size_t linesAfterFirstFlush = log_.Captured().size();
    settings.FlushIfDirty();
    EXPECT_EQ(log_.Captured().size(), linesAfterFirstFlush);
    // 31 instead of 30, since setting the same value again would be no change and would not bring
    // back the retry.
    settings.SetInt("HighScore", 31);
    settings.FlushIfDirty();
    EXPECT_GT(log_.Captured().size(), linesAfterFirstFlush);
    EXPECT_TRUE(settings.Dirty());
}

TEST_F(SettingsTest, FailedWriteLeavesThePreviousFileInPlace) {
    {
        Settings settings(file_, log_);
        settings.SetInt("HighScore", 1);
        ASSERT_TRUE(settings.Save());
        // A file-size limit makes the write of the temporary file fail, even for root.
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        // Exceeding the limit raises SIGXFSZ, which by default ends the process. When it is
        // ignored, the write fails with an error that the store can handle.
        const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = old;
        // Only the soft limit is lowered to 8 bytes; the hard limit stays, so the old value can be
        // restored without privileges.
        tiny.rlim_cur = 8;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        settings.SetInt("HighScore", 2);
        // Kept in a variable so that the limit and the handler are restored before any check runs
        // or anything else writes a file.
        const bool saved = settings.Save();
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(saved);
        EXPECT_TRUE(settings.Dirty());
        EXPECT_TRUE(ErrorMentions(log_, "not saved"));
        EXPECT_EQ(settings.GetInt("HighScore"), 2);
    }
    log_.ClearCaptured();
    // The store went away still dirty with 2, and the file says 1: the failed save did not touch
    // it, and destroying a store does not write.
    EXPECT_EQ(Settings(file_, log_).GetInt("HighScore"), 1);
    EXPECT_FALSE(AnyError(log_));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "no temporary file is left";
}

TEST_F(SettingsTest, NonRegularFileIsMovedAsideWithoutWaiting) {
    ASSERT_EQ(mkfifo(file_.c_str(), 0600), 0) << std::strerror(errno);
    // The default action of SIGALRM ends the test process, so a blocked open becomes a failure
    // after 20 seconds. The alarm is cancelled right after construction so it cannot hit a later
    // test.
    alarm(20);  // opening a FIFO for reading waits for a writer unless told not to: fail rather than hang
    Settings settings(file_, log_);
    alarm(0);
    EXPECT_TRUE(ErrorMentions(log_, "is not a regular file (a FIFO)"));
    const auto damaged = DamagedFiles();
    ASSERT_EQ(damaged.size(), 1u);
    // The FIFO itself was renamed, without being read or replaced by a file.
    EXPECT_TRUE(fs::is_fifo(damaged[0]));
    settings.SetInt("HighScore", 3);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(Settings(file_, log_).GetInt("HighScore"), 3);
}

// Whatever sits at a name a careless writer would use for its temporary file is neither written through
// nor in the way; leftovers of a killed save (and only those) are cleaned up at the next start.
TEST_F(SettingsTest, TemporaryFileHasAFreshNameAndFollowsNoLink) {
    // The target of the planted links. If a save wrote through one of them, this content would
    // change.
    const fs::path victim = dir_ / "victim";
    WriteBytes(victim, "precious");
    struct Case {
        const char* name;
        std::function<void()> plant;
    } cases[] = {
        {"symlink at .tmp", [&] { fs::create_symlink(victim, file_.string() + ".tmp"); }},
        {"directory at .tmp", [&] { fs::create_directories(file_.string() + ".tmp/sub"); }},
        {"dangling symlink at .tmp", [&] { fs::create_symlink(dir_ / "nowhere", file_.string() + ".tmp"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path planted = file_.string() + ".tmp";
        // Clears what the previous round planted. remove_all deletes a symlink itself and does not
        // follow it, so victim survives.
        fs::remove_all(planted);
        c.plant();
        Settings settings(file_, log_);
        settings.SetInt("HighScore", 7);
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(ReadBytes(victim), "precious");
        // symlink_status looks at the link and not at its target, so the dangling link counts as
        // present too.
        EXPECT_TRUE(fs::exists(fs::symlink_status(planted))) << "what was there is left alone";
        EXPECT_EQ(Settings(file_, log_).GetInt("HighScore"), 7);
    }

    // The first two names carry a suffix of six characters, the third a longer one. Of these only
    // the first is removed: the second is a symlink, not a regular file, and the third does not
    // have the form of a temporary name.
    const fs::path leftover = file_.string() + ".tmp-Ab3xYz";
    const fs::path leftoverLink = file_.string() + ".tmp-Link12";
    const fs::path notOurs = file_.string() + ".tmp-longer-name";
    WriteBytes(leftover, "{half a save");
    fs::create_symlink(victim, leftoverLink);
    WriteBytes(notOurs, "x");
    // The cleanup happens in the constructor, so no save is needed before looking.
    Settings settings(file_, log_);
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::is_symlink(leftoverLink));
    EXPECT_TRUE(fs::exists(notOurs));
    EXPECT_EQ(ReadBytes(victim), "precious");
    EXPECT_EQ(settings.GetInt("HighScore"), 7);
}

TEST_F(SettingsTest, OwnsTheSettingsFileAndTheFilesBesideIt) {
    WriteBytes(file_, "{}");
    fs::create_directories(dir_ / "sub");
    fs::create_symlink(file_, dir_ / "link-to-settings");
    // A hard link has a path of its own and nothing to resolve, so comparing canonical paths would
    // miss it; the two names have to be recognised as the same file.
    fs::create_hard_link(file_, dir_ / "hard-link");
    // Leads from sub back to dir_, so sub/up/settings.json is the settings file, while
    // sub/settings.json is not.
    fs::create_symlink(dir_, dir_ / "sub" / "up");
    // The .tmp- and .damaged- rows name files that do not exist, so they are recognised by name.
    // The same file name in another directory, or another name in the same one, is not owned.
    struct Case {
        fs::path path;
        bool owned;
    } cases[] = {
        {file_, true},
        {dir_ / "sub" / ".." / "settings.json", true},
        {dir_ / "link-to-settings", true},
        {dir_ / "hard-link", true},
        {dir_ / "sub" / "up" / "settings.json", true},
        {file_.string() + ".tmp-123456", true},
        {file_.string() + ".damaged-20260101T000000Z", true},
        {Settings::LockFile(file_), true},
        {dir_ / "record.jsonl", false},
        {dir_ / "sub" / "settings.json", false},
        {dir_ / "shot.png", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Settings::OwnsPath(file_, c.path), c.owned) << c.path;
    }
    // The same with the settings file named by a relative path.
    const fs::path cwd = fs::current_path();
    // The working directory belongs to the whole process. The checks up to its restoration are
    // EXPECTs, which do not return early, so later tests do not start in a deleted directory.
    fs::current_path(dir_);
    EXPECT_TRUE(Settings::OwnsPath("settings.json", file_));
    EXPECT_TRUE(Settings::OwnsPath(file_, "./settings.json"));
    EXPECT_FALSE(Settings::OwnsPath("settings.json", "sub/settings.json"));
    fs::current_path(cwd);
}

// A child saves in a loop and is killed at random moments. Every time, the file must load cleanly and hold
// a value the child saved: at least the last one it confirmed, at most the one it was saving.
TEST_F(SettingsTest, KilledWhileSavingNeitherDamagesTheFileNorLosesASave) {
    constexpr int kKills = 120;
    // A fixed seed repeats the sequence of delays, though where a kill lands still depends on
    // scheduling.
    std::mt19937 rng(20240517u);
    std::uniform_int_distribution<int> delayMicros(2000, 30000);
    // The counter found in the file after the previous round, which is the least the next round
    // may find.
    int32_t confirmed = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        // A pipe keeps what was written to it after the writer is killed, so the parent can still
        // read the child's last reports.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a failed test
            close(fds[0]);
            Log childLog;
            childLog.SetEcho(false);
            Settings settings(file_, childLog);
            // Continues from the value on disk, so the counter keeps rising across kills and an
            // older file coming back would be noticed.
            for (int32_t i = settings.GetInt("Counter") + 1;; ++i) {
                settings.SetInt("Counter", i);
                // Written with Counter in the same save, so the pair shows whether one file holds
                // values of two saves: Counter 8 must come with 4.0.
                settings.SetFloat("Half", static_cast<float>(i) * 0.5f);
                // The number is reported only after Save returned true, so every number in the
                // pipe stands for a save that must survive.
                if (!settings.Save()) _exit(3);
                if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
            }
        }
        // The parent has to close its own write end, or the read loop below would never see the
        // end of the pipe.
        close(fds[1]);
        usleep(static_cast<useconds_t>(delayMicros(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A child that left by exit code 3 or 4 failed to save or to report, and its round would
        // prove nothing about being killed.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped on its own (exit code " << WEXITSTATUS(status) << ")";

        std::string reports;
        char buffer[4096];
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
            if (n < 0 && errno == EINTR) continue;
            ASSERT_GT(n, 0);
            reports.append(buffer, static_cast<size_t>(n));
        }
        close(fds[0]);
        // Stays at the earlier value if the child died before it reported anything.
        int32_t lastReported = confirmed;
        if (reports.size() >= sizeof(int32_t)) {
            // Copies the last complete number: the division drops a partial tail, so 10 bytes give
            // 10 / 4 * 4 - 4 = 4, the start of the second number. memcpy is used because the
            // buffer need not be aligned for an int32_t.
            std::memcpy(&lastReported, reports.data() + reports.size() / sizeof(int32_t) * sizeof(int32_t) -
                                           sizeof(int32_t),
                        sizeof(int32_t));
        }

        // A new log for each round, so errors found here come from this load.
        Log log;
        log.SetEcho(false);
        log.SetCapture(true);
        Settings settings(file_, log);
        ASSERT_FALSE(AnyError(log)) << "after kill " << kill << ": " << log.Captured().front().text;
        ASSERT_TRUE(DamagedFiles().empty());
        const int32_t counter = settings.GetInt("Counter", 0);
        ASSERT_GE(counter, lastReported) << "after kill " << kill << " a confirmed save was lost";
        // The kill can fall after a save reached the disk but before its report. With 7 reported
        // and 8 saved, the file rightly holds 8; anything beyond that was never attempted.
        ASSERT_LE(counter, lastReported + 1) << "after kill " << kill;
        if (counter > 0) {
            ASSERT_TRUE(SameBits(settings.GetFloat("Half", -1.0f), static_cast<float>(counter) * 0.5f))
                << "after kill " << kill << ": Counter and Half come from different saves";
        }
        confirmed = counter;
    }
    // If each child died before its first save, the checks above would pass on an empty store, so
    // at least one save must have succeeded.
    EXPECT_GT(confirmed, 0) << "the child never completed a save";
}

}  // namespace
}  // namespace dunk
