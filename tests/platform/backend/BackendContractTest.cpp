// The platform backend's contract, checked the same way against every backend that can run it: the file
// store, the locale, the clock, asset lookup, the HTTP client, the image decoder, address opening and the
// resampler. Nothing here may know which backend it runs on; what a run cannot offer (a server, a lasting
// store) is skipped, never faked. README.md beside this file is what a backend must provide.
#include "BackendContract.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "platform/Os.h"
#include "platform/backend/AppendFile.h"
#include "platform/backend/AssetFiles.h"
#include "platform/backend/FileStore.h"
#include "platform/backend/HttpClient.h"
#include "platform/backend/ImageDecoder.h"
#include "platform/backend/MonotonicClock.h"
#include "platform/backend/Resample.h"
#include "platform/backend/SystemLocale.h"
#include "platform/backend/SystemUrl.h"
#include "platform/image/ImageHeader.h"

namespace dunk {
namespace {

namespace fs = std::filesystem;

// Lists the bare file names in a folder, sorted because directory iteration promises no order and
// the checks compare whole lists. The error_code overloads keep a failure from throwing: a folder
// that cannot be opened gives an empty list, and an error midway ends the list there.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Reads up to 1 MiB (1 << 20 bytes) and returns the content. A failed read comes back as a
// bracketed text with the reason, so a comparison against the expected content fails and shows
// why.
std::string ReadBack(const fs::path& file) {
    std::string bytes, error;
    return FileStore::Read(file, 1 << 20, bytes, error) ? bytes : "<unreadable: " + error + ">";
}

}  // namespace

// One file goes through four writes, from short to longer to empty to large, so a replacement that
// kept old bytes or the old length would show.
DUNK_CONTRACT_TEST(FileStoreWritesReplacesAndReadsBack) {
    const fs::path folder = contract::FreshFolder("store");
    const fs::path file = folder / "records.json";
    std::string error;
    DUNK_CHECK(FileStore::Write(file, "first", error));
    DUNK_CHECK_EQ(ReadBack(file), "first");
    DUNK_CHECK(FileStore::Write(file, "second, longer than the first", error));
    DUNK_CHECK_EQ(ReadBack(file), "second, longer than the first");
    // Empty content is a valid write: the file must exist and read back as empty, where a missing
    // file would give ReadBack's bracketed text.
    DUNK_CHECK(FileStore::Write(file, "", error));
    DUNK_CHECK_EQ(ReadBack(file), "");
    // A large answer replacing a small file arrives whole.
    const std::string large(300 * 1024, 'x');
    DUNK_CHECK(FileStore::Write(file, large, error));
    std::string bytes;
    // The size limit is inclusive: 307200 bytes are read with a limit of 307200, and the same file
    // is refused below with 307199.
    DUNK_CHECK(FileStore::Read(file, large.size(), bytes, error));
    DUNK_CHECK(bytes == large);
    // Only the file itself is left: no temporary beside it.
    DUNK_CHECK_EQ(Names(folder), std::vector<std::string>{"records.json"});

    // ReadRegular reports through its return value, with an empty text for success and otherwise
    // the problem, unlike Read, which returns a bool and fills in an error.
    DUNK_CHECK_EQ(FileStore::ReadRegular(file, large.size(), bytes), "");
    DUNK_CHECK(bytes == large);
    DUNK_CHECK(!FileStore::Read(file, large.size() - 1, bytes, error));
    DUNK_CHECK(error.find("larger than") != std::string::npos);
    // Comparing find() with 0 asks that the message start with these words, not merely contain
    // them.
    DUNK_CHECK(FileStore::ReadRegular(file, 10, bytes).find("is too large") == 0);
}

// Two ways a write can fail, each followed by a look at the folder: the failure must be reported
// and must leave the same names there as before.
DUNK_CONTRACT_TEST(FileStoreNeverLeavesAHalfWrittenFile) {
    const fs::path folder = contract::FreshFolder("failures");
    std::string error;
    // Into a folder that does not exist: refused, nothing made.
    DUNK_CHECK(!FileStore::Write(folder / "missing" / "file", "bytes", error));
    DUNK_CHECK(!error.empty());
    DUNK_CHECK(Names(folder).empty());

    // A folder where the file should be cannot be replaced: it stays as it was, and no temporary is left.
    const fs::path inTheWay = folder / "settings.json";
    fs::create_directory(inTheWay);
    // The file inside shows later that the failed write neither removed nor emptied the folder in
    // its way.
    DUNK_CHECK(FileStore::Write(inTheWay / "inside", "keep me", error));
    // Cleared so that the text checked after the next call can only come from that call.
    error.clear();
    DUNK_CHECK(!FileStore::Write(inTheWay, "new", error));
    DUNK_CHECK(!error.empty());
    DUNK_CHECK(fs::is_directory(inTheWay));
    DUNK_CHECK_EQ(ReadBack(inTheWay / "inside"), "keep me");
    DUNK_CHECK_EQ(Names(folder), std::vector<std::string>{"settings.json"});

    // Reading what is not a regular file says what it is; a missing file says it cannot be opened.
    std::string bytes;
    // The whole text is compared here, including the kind of thing found, so changing the wording
    // breaks this check.
    DUNK_CHECK_EQ(FileStore::ReadRegular(inTheWay, 1024, bytes), "is not a regular file (a directory)");
    DUNK_CHECK(!FileStore::Read(folder / "none", 1024, bytes, error));
    DUNK_CHECK(FileStore::ReadRegular(folder / "none", 1024, bytes).find("cannot be opened") == 0);
}

// The move is tried first onto a taken name and then onto a free one. The refused move must leave
// both files with their own bytes, so that the second attempt still has something to move.
DUNK_CONTRACT_TEST(FileStoreMovesAsideNeverOverAnotherFile) {
    const fs::path folder = contract::FreshFolder("aside");
    std::string error;
    DUNK_CHECK(FileStore::Write(folder / "damaged", "old bytes", error));
    DUNK_CHECK(FileStore::Write(folder / "taken", "someone else's", error));
    DUNK_CHECK(FileStore::MoveAside(folder / "damaged", folder / "taken", error) == FileStore::MoveResult::TargetExists);
    DUNK_CHECK_EQ(ReadBack(folder / "taken"), "someone else's");
    DUNK_CHECK_EQ(ReadBack(folder / "damaged"), "old bytes");
    DUNK_CHECK(FileStore::MoveAside(folder / "damaged", folder / "kept", error) == FileStore::MoveResult::Moved);
    DUNK_CHECK_EQ(ReadBack(folder / "kept"), "old bytes");
    DUNK_CHECK(!fs::exists(folder / "damaged"));
    DUNK_CHECK(FileStore::Remove(folder / "kept"));
    // The second removal finds nothing at that name and returns false, so a true result means that
    // a file was really removed.
    DUNK_CHECK(!FileStore::Remove(folder / "kept"));
    DUNK_CHECK(FileStore::CanReadAndWrite(folder));
    DUNK_CHECK(!FileStore::CanReadAndWrite(folder / "no-such-folder"));
}

DUNK_CONTRACT_TEST(FileStorePreparesTheDataFolderOrSaysWhyNot) {
    const fs::path folder = contract::FreshFolder("prepare");
    std::string problem;
    // Neither "a" nor "b" exists yet, so one call has to make both levels.
    DUNK_CHECK(FileStore::PrepareFolder(folder / "a" / "b", problem));
    DUNK_CHECK(fs::is_directory(folder / "a" / "b"));
    DUNK_CHECK(FileStore::PrepareFolder(folder / "a" / "b", problem));  // already there
    std::string error;
    DUNK_CHECK(FileStore::Write(folder / "plain", "a file", error));
    DUNK_CHECK(!FileStore::PrepareFolder(folder / "plain", problem));
    // The problem has to name the path, so that whoever reads the message knows which folder is
    // meant.
    DUNK_CHECK(problem.find((folder / "plain").string()) != std::string::npos);
    // Emptied so that the prefix checked below belongs to the next call and not to the previous
    // refusal.
    problem.clear();
    // A plain file stands where a parent folder is needed, so the folder cannot be created. The
    // file must come through this with its content unchanged.
    DUNK_CHECK(!FileStore::PrepareFolder(folder / "plain" / "below", problem));
    DUNK_CHECK(problem.find("cannot create data folder") == 0);
    DUNK_CHECK_EQ(ReadBack(folder / "plain"), "a file");
}

// Walks one AppendFile object through its states: not open, failed to open, open, closed, and open
// again. A failed Open must leave it closed but still usable for the next Open.
DUNK_CONTRACT_TEST(AppendFileKeepsWhatWasFlushed) {
    const fs::path folder = contract::FreshFolder("append");
    const fs::path file = folder / "recording.jsonl";
    AppendFile out;
    DUNK_CHECK(!out.Write("nothing open\n"));
    std::string reason;
    DUNK_CHECK(!out.Open(folder / "missing" / "file", reason));
    DUNK_CHECK(!reason.empty());
    DUNK_CHECK(!out.IsOpen());
    DUNK_CHECK(out.Open(file, reason));
    DUNK_CHECK(out.Write("{\"t\":0.5}\n"));
    DUNK_CHECK(out.Write("{\"t\":1}\n"));
    // The file is still open when it is read back below, so the two lines can be seen there only
    // if Flush has handed them on.
    DUNK_CHECK(out.Flush());
    DUNK_CHECK_EQ(ReadBack(file), "{\"t\":0.5}\n{\"t\":1}\n");
    DUNK_CHECK(out.Close());
    DUNK_CHECK(out.Close());  // nothing open: nothing to fail
    // Opening again starts the file afresh.
    DUNK_CHECK(out.Open(file, reason));
    DUNK_CHECK(out.Write("again\n"));
    // There is no Flush before this Close, so closing alone must bring the last line into the
    // file.
    DUNK_CHECK(out.Close());
    DUNK_CHECK_EQ(ReadBack(file), "again\n");
}

namespace {
// These live outside the test because OnFolderReady is a plain function without captures, so it
// has nowhere else to leave what it was told.
int readyCalls = 0;
bool readyReadBack = false;
// Counts the calls as well as keeping the answer, so the test can tell "not called yet" from
// "called with false".
void OnFolderReady(bool readBack) {
    ++readyCalls;
    readyReadBack = readBack;
}
}  // namespace

DUNK_CONTRACT_TEST(FileStoreFolderOpensOnceAndKeepsWhatIsWritten) {
    if (!contract::HasLastingStore()) DUNK_SKIP("no lasting store in this run");
    const fs::path folder = contract::FreshFolder("lasting");
    // Reset because the counter outlives the test: in a repeated run an old count would end the
    // wait at once and spoil the comparison with 1.
    readyCalls = 0;
    FileStore::OpenFolder(folder, &OnFolderReady);
    // The answer may come from the event loop, so the test yields in steps of 10 ms, at most 500
    // times, and stops at the first call. If none comes, the count stays 0 and the next check
    // fails.
    for (int waited = 0; readyCalls == 0 && waited < 5000; waited += 10) contract::Yield(10);
    DUNK_CHECK_EQ(readyCalls, 1);
    DUNK_CHECK(readyReadBack);
    std::string error;
    DUNK_CHECK(FileStore::Write(folder / "settings.json", "{}", error));
    FileStore::Persist();
    // Gives the event loop a turn after Persist() before the file is read again: the content must
    // still be there afterwards.
    contract::Yield(50);
    DUNK_CHECK_EQ(ReadBack(folder / "settings.json"), "{}");
    DUNK_CHECK(FileStore::Lasting());
}

// An empty list of preferred locales passes, as the loop then has nothing to check. The second
// half changes the process environment and has to put it back.
DUNK_CONTRACT_TEST(LocalesAreNamedAsLocales) {
    // Each name the system gives is a locale: a language code first, then region, encoding or modifier.
    for (const std::string& locale : SystemLocale::Preferred()) {
        DUNK_CHECK(!locale.empty());
        // The cast matters because std::isspace is undefined for negative values, which a plain
        // char can hold for bytes above 127.
        DUNK_CHECK(std::none_of(locale.begin(), locale.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }));
        // "C" and "POSIX" are valid locale names that carry no language, so they are let through
        // by name.
        DUNK_CHECK(!Os::LanguageOf(locale).empty() || locale == "C" || locale == "POSIX");
    }
    // The environment's locale is the first of LC_ALL, LC_MESSAGES, LANG that is set.
    const char* saved = std::getenv("LC_ALL");
    // Copied before setenv, because the pointer from getenv may no longer be valid once the
    // variable is changed.
    const std::string savedValue = saved != nullptr ? saved : "";
    setenv("LC_ALL", "uk_UA.UTF-8", 1);
    DUNK_CHECK_EQ(SystemLocale::Environment(), "uk_UA.UTF-8");
    DUNK_CHECK_EQ(Os::LanguageOf(SystemLocale::Environment()), "uk");
    // Other tests share this process, so the old state is restored exactly: a variable that was
    // not set is removed again, since an empty value is not the same as none.
    if (saved != nullptr) {
        setenv("LC_ALL", savedValue.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
}

DUNK_CONTRACT_TEST(ClockNeverGoesBackAndMeasuresSeconds) {
    MonotonicClock::TimePoint last = MonotonicClock::Now();
    const MonotonicClock::TimePoint start = last;
    bool forward = true;
    for (int i = 0; i < 100000; ++i) {
        const MonotonicClock::TimePoint now = MonotonicClock::Now();
        // Equal readings are allowed, as two calls can fall within one tick of the clock. The
        // result is gathered in one flag, so a bad clock is reported once and not up to 100000
        // times.
        forward = forward && now >= last;
        last = now;
    }
    DUNK_CHECK(forward);
    // At least 20 ms pass (slept where the backend can sleep, spun where it cannot), and are measured so.
    const MonotonicClock::TimePoint until = start + std::chrono::milliseconds(20);
    MonotonicClock::SleepUntil(until);
    // The limit on spins ends the wait even if the clock stands still. The check for 0.02 seconds
    // then fails instead of the test hanging.
    long spins = 0;
    while (MonotonicClock::Now() < until && spins < 2'000'000'000L) ++spins;
    const double seconds = MonotonicClock::SecondsBetween(start, MonotonicClock::Now());
    DUNK_CHECK(seconds >= 0.02);
    DUNK_CHECK(seconds < 60.0);
    // The result is signed: from the later point back to the start it is about -0.02, not its
    // absolute value.
    DUNK_CHECK(MonotonicClock::SecondsBetween(until, start) < 0.0);
}

DUNK_CONTRACT_TEST(AssetsAreFoundAndMissingOnesReported) {
    std::error_code ec;
    DUNK_CHECK(fs::is_regular_file(AssetFiles::RegularFont(), ec));
    DUNK_CHECK(fs::is_regular_file(AssetFiles::BoldFont(), ec));
    DUNK_CHECK(fs::file_size(AssetFiles::RegularFont(), ec) > 1000);
    DUNK_CHECK(AssetFiles::Folder("no-such-folder").empty());
    DUNK_CHECK(AssetFiles::Folder("").empty());
    // Either answer is accepted for a path that climbs out with "..": nothing at all, or a folder
    // that really exists.
    DUNK_CHECK(AssetFiles::Folder("../voice").empty() || fs::is_directory(AssetFiles::Folder("../voice")));
    const fs::path voice = AssetFiles::Folder("voice");
    // The fonts and the refused names are checked before this point, so a build without voice
    // lines still runs those checks.
    if (voice.empty()) DUNK_SKIP("this build packs no voice lines");
    DUNK_CHECK(fs::is_directory(voice, ec));
    const std::vector<std::string> lines = Names(voice);
    DUNK_CHECK(std::find(lines.begin(), lines.end(), "nice.wav") != lines.end());
}

// Five requests run side by side, each with its own slot in results and calls. The slots are read
// only after Settle, and the call counts show that a finished request answers exactly once and a
// cancelled one not at all.
DUNK_CONTRACT_TEST(HttpClientAnswersRefusesAndCaps) {
    HttpClient client;
    std::vector<HttpResult> results(5);
    std::vector<int> calls(5, 0);
    // Makes the callback for one slot. The index is captured by value because the parameter is
    // gone once this lambda returns, while the two vectors are captured by reference and outlive
    // the requests settled below.
    const auto keep = [&](size_t i) {
        return [&, i](HttpResult&& result) {
            ++calls[i];
            results[i] = std::move(result);
        };
    };
    // Refused before asking anyone, on every backend: only http and https.
    client.Get("file:///etc/passwd", {}, keep(0));
    const std::string base = contract::ServerBase();
    if (!base.empty()) {
        client.Get(base + "/hello", {}, keep(1));
        client.Get(base + "/missing", {}, keep(2));
        HttpOptions small;
        // The route answers with 100000 bytes, far over this cap of 1024, so the request has to
        // fail.
        small.maxBytes = 1024;
        client.Get(base + "/large", small, keep(3));
        const HttpRequestId dropped = client.Get(base + "/hello", {}, keep(4));
        // Cancelled right after it was asked for, though the server would have answered: its
        // callback must stay silent, which the last check confirms.
        client.Cancel(dropped);
    }
    contract::Settle(client, 5000);
    DUNK_CHECK_EQ(client.InFlight(), 0u);
    DUNK_CHECK_EQ(calls[0], 1);
    DUNK_CHECK(!results[0].ok);
    DUNK_CHECK(!results[0].error.empty());
    // Skipping waits until here so that the refused file address is checked even in a run without
    // a server.
    if (base.empty()) DUNK_SKIP("no HTTP server in this run");
    DUNK_CHECK_EQ(calls[1], 1);
    DUNK_CHECK(results[1].ok);
    DUNK_CHECK_EQ(results[1].status, 200);
    DUNK_CHECK_EQ(results[1].body, "hello");
    DUNK_CHECK(!results[2].ok);
    // An error status makes the result not ok, yet the status itself is still passed on, together
    // with an error text.
    DUNK_CHECK_EQ(results[2].status, 404);
    DUNK_CHECK(!results[2].error.empty());
    DUNK_CHECK(!results[3].ok);
    // An answer over the cap is dropped whole: the caller does not get the first 1024 bytes as if
    // they were the answer.
    DUNK_CHECK(results[3].body.empty());
    DUNK_CHECK(results[3].error.find("larger than") != std::string::npos);
    DUNK_CHECK_EQ(calls[4], 0);
}

DUNK_CONTRACT_TEST(ImageDecoderDecodesPngAndJpegAndRefusesDamagedOnes) {
    if (!contract::HasImageDecoder()) DUNK_SKIP("no image decoder in this run");
    // 2x2 RGBA: red, green / blue, white with alpha 0.
    const std::string png(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02"
    "\x08\x06\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x13\x49\x44\x41\x54\x78\xda\x63\xf8\xcf\xc0\xf0"
    "\x1f\x0c\x81\x34\x08\x30\x00\x00\x48\xc9\x08\xf8\xc5\x34\xfd\x05\x00\x00\x00\x00\x49\x45\x4e\x44"
    "\xae\x42\x60\x82",
        76);
    // 8x8 of (200, 60, 40).
    const std::string jpeg(
    "\xff\xd8\xff\xe0\x00\x10\x4a\x46\x49\x46\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xdb\x00\x43"
    "\x00\x03\x02\x02\x03\x02\x02\x03\x03\x03\x03\x04\x03\x03\x04\x05\x08\x05\x05\x04\x04\x05\x0a\x07"
    "\x07\x06\x08\x0c\x0a\x0c\x0c\x0b\x0a\x0b\x0b\x0d\x0e\x12\x10\x0d\x0e\x11\x0e\x0b\x0b\x10\x16\x10"
    "\x11\x13\x14\x15\x15\x15\x0c\x0f\x17\x18\x16\x14\x18\x12\x14\x15\x14\xff\xdb\x00\x43\x01\x03\x04"
    "\x04\x05\x04\x05\x09\x05\x05\x09\x14\x0d\x0b\x0d\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14"
    "\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14"
    "\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\xff\xc0\x00\x11\x08\x00\x08\x00\x08\x03"
    "\x01\x22\x00\x02\x11\x01\x03\x11\x01\xff\xc4\x00\x15\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x07\xff\xc4\x00\x14\x10\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\xff\xc4\x00\x15\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x07\x08\xff\xc4\x00\x14\x11\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\xff\xda\x00\x0c\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00\x9a\x00\x24\x58\x0f\xff\xd9",
        288);
    // A PNG signature takes 8 bytes and the header chunk 25, together 33. The size can still be
    // read from it, so the fault shows only when the pixels are decoded.
    const std::string damaged = png.substr(0, 33);  // its header and nothing more
    std::string problem;
    const auto pngHeader = ImageHeader::Read(png, {64, 4096}, problem);
    const auto jpegHeader = ImageHeader::Read(jpeg, {64, 4096}, problem);
    DUNK_CHECK(pngHeader.has_value());
    DUNK_CHECK(jpegHeader.has_value());
    // A failed check does not leave the test in the desktop build, and the headers are
    // dereferenced below, so the test has to return here itself.
    if (!pngHeader || !jpegHeader) return;

    ImageDecoder decoder;
    ImageDecodeResult results[4];
    int calls[4] = {0, 0, 0, 0};
    const auto keep = [&](int slot) {
        return [&, slot](ImageDecodeResult&& result) {
            ++calls[slot];
            results[slot] = std::move(result);
        };
    };
    decoder.Decode(png, *pngHeader, 5000, keep(0));
    decoder.Decode(jpeg, *jpegHeader, 5000, keep(1));
    decoder.Decode(damaged, *pngHeader, 5000, keep(2));
    // Cancel takes the id that Decode returns. Slot 3 is left out of the sum below and checked at
    // the very end, when a late callback would have had time to arrive.
    decoder.Cancel(decoder.Decode(png, *pngHeader, 5000, keep(3)));
    DUNK_CHECK_EQ(calls[0] + calls[1] + calls[2], 0);  // never from inside Decode()
    // Poll hands out finished results and Yield gives the backend time to produce them, so both
    // are needed in each round. At most 800 rounds of 10 ms are made, and a decoder that is still
    // busy then fails the next check.
    for (int waited = 0; waited < 8000 && decoder.InFlight() > 0; waited += 10) {
        decoder.Poll();
        contract::Yield(10);
    }
    DUNK_CHECK_EQ(decoder.InFlight(), 0u);
    DUNK_CHECK_EQ(calls[0], 1);
    DUNK_CHECK(results[0].ok);
    DUNK_CHECK(results[0].image.IsValid() && results[0].image.width == 2 && results[0].image.height == 2);
    if (results[0].image.IsValid()) {
        // Twelve bytes cover the red, green and blue pixels in row order. The fourth pixel is
        // checked by its alpha alone, at byte 15, because the colour under zero alpha can be lost
        // where colours are multiplied by alpha.
        const std::vector<uint8_t> want = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
        DUNK_CHECK(std::equal(want.begin(), want.end(), results[0].image.pixels.begin()));
        DUNK_CHECK_EQ(results[0].image.pixels[15], 0);  // the last pixel's alpha
    }
    DUNK_CHECK_EQ(calls[1], 1);
    DUNK_CHECK(results[1].ok);
    DUNK_CHECK(results[1].image.IsValid() && results[1].image.width == 8 && results[1].image.height == 8);
    if (results[1].image.IsValid()) {
        const uint8_t* p = results[1].image.At(3, 4);
        // JPEG is lossy, so each colour may be off by up to 6. It has no alpha channel, so the
        // decoder must fill in 255.
        DUNK_CHECK(std::abs(p[0] - 200) <= 6 && std::abs(p[1] - 60) <= 6 && std::abs(p[2] - 40) <= 6 && p[3] == 255);
    }
    DUNK_CHECK_EQ(calls[2], 1);
    DUNK_CHECK(!results[2].ok);
    DUNK_CHECK(!results[2].error.empty());
    DUNK_CHECK_EQ(calls[3], 0);
}

// Covers raising and lowering the rate, an odd number of samples, and equal rates. The input is a
// constant level, so the right output value is known at each position without computing a
// waveform.
DUNK_CONTRACT_TEST(ResamplingKeepsTheWholeSoundAtTheNewRate) {
    struct Case {
        size_t samples;
        int from, to;
    };
    for (const Case& c : {Case{4410, 44100, 48000}, Case{4800, 48000, 44100}, Case{1001, 22050, 44100},
                          Case{3000, 44100, 22050}, Case{500, 44100, 44100}}) {
        const std::vector<int16_t> steady(c.samples, 8000);
        std::vector<int16_t> out;
        DUNK_CHECK(ResampleMono16(steady, c.from, c.to, out));
        // The length is rounded to the nearest sample: 4410 samples from 44100 to 48000 give 4800,
        // and 1001 from 22050 to 44100 give 2002.
        const size_t expected = static_cast<size_t>(std::llround(static_cast<double>(c.samples) * c.to / c.from));
        DUNK_CHECK_EQ(out.size(), expected);
        // The positions below are worked out from the expected length, so a shorter output would
        // be read past its end.
        if (out.size() != expected) continue;
        // A steady sound stays as loud in the middle and near its end: the tail is the sound's, not padding.
        for (const size_t at : {expected / 2, expected - 1 - expected / 20}) {
            // For 4800 samples the positions are 2400 and 4559, the second a twentieth before the
            // end. A tenth of the level is allowed as deviation, while padding with zeros would
            // miss by 8000.
            DUNK_CHECK(std::abs(out[at] - 8000) <= 800);
        }
    }
    // Starts with three samples so that the last check proves a refused call empties the output
    // instead of leaving old sound in it.
    std::vector<int16_t> out(3, 1);
    DUNK_CHECK(!ResampleMono16(std::vector<int16_t>(100, 8000), 0, 44100, out));
    DUNK_CHECK(out.empty());
}

DUNK_CONTRACT_TEST(OnlyWebAddressesAreOpened) {
    // Refused before the system sees them, so this opens nothing; a web address is never opened here.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "http://", "",
                                "market://details?id=x", " https://example.com"}) {
        // A fresh text for each address, so a message left from the one before cannot pass for
        // this one's.
        std::string error;
        DUNK_CHECK(!SystemUrl::Openable(address));
        DUNK_CHECK(!SystemUrl::Open(address, error));
        DUNK_CHECK(!error.empty());
    }
    for (const char* address : {"https://example.com/", "http://127.0.0.1:8000/x", "HTTPS://EXAMPLE.COM"}) {
        // Only Openable is asked here, as Open would start a browser. The scheme is accepted in
        // capitals too.
        DUNK_CHECK(SystemUrl::Openable(address));
    }
}

}  // namespace dunk
