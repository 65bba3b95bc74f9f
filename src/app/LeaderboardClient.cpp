/*
 * Records each game played, keeps it on disk until a server has judged it, and shows the board on
 * the main menu. Loading a game scene starts a recording; BeforeFrame and AfterFrame, called
 * around a frame, feed the recorder and the fingerprint until the game is over or won, when Submit
 * writes the game to its own file and queues its id. AfterFrame also sends the front of that
 * queue, and OnAnswer either removes the game or sets a later retry. FetchBoard, OnBoard and
 * PublishBoard carry the board from server to panel. The index file holds the player, the queue
 * and the last board, so all three survive a restart.
 */
#include "app/LeaderboardClient.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>

#include "app/GameRecord.h"
#include "match/LevelsController.h"
#include "match/NextLvl.h"
#include "match/Records.h"
#include "match/ScoreSistem.h"
#include "match/Statistic.h"
#include "menu/LeaderBoardButton.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/backend/FileStore.h"
#include "scenes/SceneCatalog.h"

namespace dunk {

namespace {
using nlohmann::json;

constexpr const char* kIndexFile = "leaderboard.json";
// Upper limits on what is read into memory from the index file and from a server answer.
constexpr size_t kMaxIndexBytes = 256 * 1024;
constexpr size_t kMaxAnswerBytes = 64 * 1024;
constexpr int64_t kFirstPauseUs = 5 * 1000000;
constexpr int64_t kLongestPauseUs = 300 * 1000000;

bool IsGameScene(const std::string& scene) { return scene == scene_names::kGame || scene == scene_names::kSpree; }

// Ids we make ourselves: lower-case hex and '-', so they are safe in a file name whatever the index says.
bool OwnId(const std::string& id) {
    return !id.empty() && id.size() <= GameRecord::kMaxIdBytes &&
           id.find_first_not_of("0123456789abcdef-") == std::string::npos;
}

// Each byte takes one draw, of which the low 8 bits are used, and gives two digits: 0xA7 becomes
// "a7". 6 bytes make 12 characters, 16 make 32.
std::string RandomHex(std::random_device& device, int bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        const unsigned v = device() & 0xFFu;
        out += kDigits[v >> 4];
        out += kDigits[v & 15];
    }
    return out;
}

// There are 12 * 8 * 90 = 8640 names, with a number from 10 to 99 at the end, so two players can
// share one. The player id, not the name, tells them apart.
std::string GeneratedName(std::random_device& device) {
    static constexpr const char* kFirst[] = {"Swift", "Lucky", "Silent", "Golden", "Rapid", "Sky", "Iron", "Cool",
                                             "Brave", "Sunny", "Storm", "Clever"};
    static constexpr const char* kSecond[] = {"Hoop", "Dunk", "Rim", "Swish", "Net", "Court", "Shot", "Ball"};
    return std::string(kFirst[device() % std::size(kFirst)]) + kSecond[device() % std::size(kSecond)] +
           std::to_string(10 + device() % 90);
}

// A later game's seed, drawn from the run's: the games of one run differ, and each replays from its own.
uint64_t GameSeed(uint64_t runSeed, int game) {
    // The run's first game keeps the run's seed unchanged, so that seed alone names it.
    if (game == 0) return runSeed;
    // Unsigned arithmetic wraps around by definition. The multiplier is odd and the mixing below
    // can be undone, so two different later games of one run cannot get the same seed.
    uint64_t z = runSeed + 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(game);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// For display only: the text, such as "14:05 UTC, 03 Mar", is stored with the board and has no
// year.
std::string FetchTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%H:%M UTC, %d %b", &utc);
    return text;
}

// A missing key, a string or a fraction gives 0, so an odd answer costs one value and not the
// whole board.
int32_t Whole(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int32_t>() : 0;
}
}  // namespace

// Slashes at the end of `url` are dropped because the request paths begin with one. The scene hook
// and the HTTP callbacks keep `this`, so the client must stay alive at the same address while they
// can still run.
LeaderboardClient::LeaderboardClient(Engine& engine, std::string url, std::filesystem::path dataDir, uint64_t runSeed)
    : engine_(engine), url_(std::move(url)), dataDir_(std::move(dataDir)), runSeed_(runSeed) {
    while (!url_.empty() && url_.back() == '/') url_.pop_back();
    std::random_device device;
    // Drawn anew for each run: the game counter in an id starts over with the run, and the prefix
    // keeps its files apart from those still waiting from earlier runs.
    gamePrefix_ = RandomHex(device, 6);
    Load();
    // Load leaves the id empty when it finds no usable one. The new player is saved at once, so
    // the next run finds the same id.
    if (playerId_.empty()) {
        playerId_ = RandomHex(device, 16);
        name_ = GeneratedName(device);
        SaveIndex();
    }
    engine_.SetSceneLoadHook([this](const std::string& scene) { OnSceneLoad(scene); });
}

std::filesystem::path LeaderboardClient::GameFile(const std::string& game) const {
    return dataDir_ / ("leaderboard-" + game + ".json");
}

// Takes over each part of the index that has the right form and skips the rest, so a damaged queue
// does not cost the player id.
void LeaderboardClient::Load() {
    std::string bytes, error;
    if (!FileStore::Read(dataDir_ / kIndexFile, kMaxIndexBytes, bytes, error)) return;  // a first run
    // With exceptions off, broken JSON gives a discarded value, which fails the is_object() test
    // below.
    const json index = json::parse(bytes, nullptr, false);
    if (!index.is_object()) {
        engine_.GetLog().Error("leaderboard: " + (dataDir_ / kIndexFile).string() + " does not read; a new player id is made");
        return;
    }
    // value() falls back to the default only for a missing key; a "player" of the wrong type comes
    // through, hence the is_object() test.
    const json player = index.value("player", json::object());
    if (player.is_object() && player.value("id", json()).is_string() && OwnId(player["id"].get<std::string>())) {
        playerId_ = player["id"].get<std::string>();
        name_ = player.value("name", json()).is_string() ? GameRecord::CleanName(player["name"].get<std::string>()) : "";
        // The id stays and only the name is replaced; the new name reaches the disk with the next
        // SaveIndex.
        if (name_.empty()) {
            std::random_device device;
            name_ = GeneratedName(device);
        }
    }
    // These ids become file names in GameFile, so each must pass OwnId. Entries beyond kMaxWaiting
    // are left out.
    for (const json& game : index.value("waiting", json::array())) {
        if (game.is_string() && OwnId(game.get<std::string>()) && waiting_.size() < kMaxWaiting) {
            waiting_.push_back(game.get<std::string>());
        }
    }
    // A board from an earlier run is marked offline until a fetch succeeds. Its mode becomes
    // lastMode_, so the first fetch asks for the same board.
    if (index.contains("board") && index["board"].is_object()) {
        board_ = index["board"];
        boardOffline_ = true;
        lastMode_ = board_.value("mode", "");
    }
}

// Rewrites the whole index from memory, so call it after every change to the queue, the player or
// the board. A failed write is only logged, and the run goes on with what it has in memory.
void LeaderboardClient::SaveIndex() {
    json index{{"player", {{"id", playerId_}, {"name", name_}}}, {"waiting", waiting_}};
    if (!board_.is_null()) index["board"] = board_;
    std::string error;
    if (!FileStore::Write(dataDir_ / kIndexFile, index.dump(1), error)) {
        engine_.GetLog().Error("leaderboard: the waiting list could not be saved: " + error);
    }
}

void LeaderboardClient::OnSceneLoad(const std::string& scene) {
    // A scene change in the middle of a game abandons it: it never reaches Submit.
    playing_ = false;
    if (IsGameScene(scene)) {
        // Before the scene is built: the game's own draws come from its own seed.
        gameSeed_ = GameSeed(runSeed_, gamesStarted_++);
        engine_.GetRandom().Seed(gameSeed_);
        start_ = engine_.GetTime().Save();
        const Settings& settings = engine_.GetSettings();
        // A missing setting counts as tutorial on, just like a stored 1.
        tutorial_ = !Records::HasInt(settings, Records::kTutorAvailability) ||
                    Records::Read(settings, Records::kTutorAvailability) == 1;
        recorder_.OpenInMemory(GameRecord::kMaxInputBytes);
        fingerprint_.Reset();
        // Zero tells AfterFrame that the frame now running does not belong to the game yet.
        framesPlayed_ = 0;
        mode_ = scene;
        playing_ = true;
    } else if (scene == scene_names::kMainMenu) {
        // Lets AfterFrame show the board already in memory; OnBoard clears the flag again when the
        // fetch ends.
        boardShown_ = false;
        FetchBoard();
    }
}

// Call it once the frame's input is complete and before the frame runs. Input lines go in before
// the frame line with the same time, so a replay has the events before it runs that frame.
void LeaderboardClient::BeforeFrame(int64_t frameEndUs, int64_t dtUs) {
    if (!playing_) return;
    recorder_.Capture(engine_.GetInput(), frameEndUs);
    recorder_.CaptureFrame(frameEndUs, dtUs);
    ++framesPlayed_;
}

void LeaderboardClient::AfterFrame() {
    // The frame that built the game scene is not the game's: its first is the next (as in a replay).
    if (playing_ && framesPlayed_ > 0) {
        // The frame that ends the game is added too, before Submit reads the fingerprint.
        fingerprint_.AddFrame(engine_);
        const GameObject* controller = engine_.Find("GameController");
        const NextLvl* judgement = controller != nullptr ? controller->GetComponent<NextLvl>() : nullptr;
        if (judgement != nullptr && (judgement->outcome == "over" || judgement->outcome == "won")) {
            // Cleared before Submit, so the outcome, which may stay set in later frames, submits
            // the game only once.
            playing_ = false;
            Submit();
        }
    }
    if (!boardShown_ && engine_.ActiveScene() == scene_names::kMainMenu) PublishBoard();
    // Runs after every frame in any scene, so waiting games also go out during play.
    SendNext();
}

void LeaderboardClient::Submit() {
    // Not tested for null below: AfterFrame calls Submit only after finding this object in the
    // same frame. A missing score component just leaves its part of the claim at the default.
    const GameObject* controller = engine_.Find("GameController");
    GameRecord r;
    // Hex digits, '-' and a decimal count are characters that OwnId lets back in when a later run
    // loads the queue.
    r.game = gamePrefix_ + "-" + std::to_string(gamesStarted_);
    r.playerId = playerId_;
    r.name = name_;
    r.mode = mode_;
    r.seed = gameSeed_;
    r.build = GameRecord::ThisBuild();
    r.start = start_;
    r.tutorial = tutorial_;
    r.screenWidth = static_cast<int>(engine_.ScreenSize().x);
    r.screenHeight = static_cast<int>(engine_.ScreenSize().y);
    if (const auto* levels = controller->GetComponent<LevelsController>()) r.claim.level = levels->currentLevel;
    if (const auto* score = controller->GetComponent<ScoreSistem>()) r.claim.score = score->curScore;
    if (const auto* stats = controller->GetComponent<Statistic>()) r.claim.shots = stats->totalShootsInCurGame;
    r.state = fingerprint_.Hex();
    // Set before the early returns, so the next board fetched is for the mode just played even if
    // this game is not kept.
    lastMode_ = mode_;
    // The recorder dropped lines after its buffer was full, so a replay of them would not reach
    // the same end.
    if (recorder_.Overflowed()) {
        engine_.GetLog().Error("leaderboard: the game is too long to be replayed; it is not submitted");
        return;
    }
    if (waiting_.size() >= kMaxWaiting) {
        engine_.GetLog().Error("leaderboard: " + std::to_string(kMaxWaiting) +
                               " games already wait for the server; this one (score " + std::to_string(r.claim.score) +
                               ") is not kept");
        return;
    }
    r.input = recorder_.Text();
    std::string error;
    // In the data folder before anything is sent: a game that ended is never lost to a crash or a closed window.
    if (!FileStore::Write(GameFile(r.game), r.ToJson().dump(), error)) {
        engine_.GetLog().Error("leaderboard: the game could not be kept for sending: " + error);
        return;
    }
    // Queued only after its file was written, so an id does not enter the index without a game
    // behind it.
    waiting_.push_back(r.game);
    SaveIndex();
    ++submitted_;
    lastVerdict_ = "waiting";
    // min() brings a later retry forward to now but leaves a time already past alone. pauseUs_ is
    // kept, so if this try fails the waiting grows from where it was.
    retryAtUs_ = std::min(retryAtUs_, engine_.GetTime().UnscaledMicros());  // a new game is worth a try at once
    engine_.GetLog().Info("leaderboard: game " + r.game + " (score " + std::to_string(r.claim.score) + ") waits to be sent");
}

void LeaderboardClient::SendNext() {
    // One request at a time, oldest game first. The game stays in the queue while it is being
    // sent, so closing the program meanwhile does not lose it.
    if (sending_.value != 0 || waiting_.empty() || engine_.GetTime().UnscaledMicros() < retryAtUs_) return;
    const std::string game = waiting_.front();
    std::string body, error;
    if (!FileStore::Read(GameFile(game), GameRecord::kMaxBodyBytes, body, error)) {
        engine_.GetLog().Error("leaderboard: the waiting game " + game + " cannot be read (" + error + "); dropped");
        // An unreadable file would otherwise stay at the front and hold up every game behind it.
        waiting_.erase(waiting_.begin());
        SaveIndex();
        return;
    }
    HttpOptions options;
    options.timeoutMs = kRequestTimeoutMs;
    options.maxBytes = kMaxAnswerBytes;
    options.maxRedirects = 0;
    sendingGame_ = game;
    sending_ = engine_.GetHttp().Post(url_ + "/v1/games", std::move(body), "application/json", options,
                                      [this, game](HttpResult&& result) { OnAnswer(game, std::move(result)); });
}

// Ends in one of two ways: a final result removes the game, and anything else keeps it and sets
// the next try.
void LeaderboardClient::OnAnswer(const std::string& game, HttpResult&& result) {
    sending_ = {};
    const json answer = result.ok ? json::parse(result.body, nullptr, false) : json();
    const std::string verdict = answer.is_object() ? answer.value("verdict", "") : "";
    // A 4xx status means that sending the same body again will not help, so it is final. The
    // exceptions are 408 (timeout) and 429 (too many requests), which pass with time; they are
    // retried like a 5xx or a lost connection.
    const bool refused = !result.ok && result.status >= 400 && result.status < 500 && result.status != 408 &&
                         result.status != 429;
    if (verdict == "accepted" || verdict == "rejected" || refused) {
        const bool accepted = verdict == "accepted";
        (accepted ? accepted_ : rejected_)++;
        lastVerdict_ = accepted ? "accepted" : "rejected";
        if (accepted && answer.contains("rank") && answer["rank"].is_number_integer()) rank_ = answer["rank"];
        // After a refusal `answer` is null, and value() on null throws, so the reason must come
        // from the result.
        const std::string reason = refused ? result.error : answer.value("reason", "");
        engine_.GetLog().Info("leaderboard: game " + game + " " + lastVerdict_ + (reason.empty() ? "" : ": " + reason));
        // If the program stops between this and SaveIndex, the next run finds the id without its
        // file and SendNext drops it.
        FileStore::Remove(GameFile(game));
        std::erase(waiting_, game);
        SaveIndex();
        // The server is answering, so the next waiting game may go out without a pause.
        pauseUs_ = 0;
        retryAtUs_ = 0;
        FetchBoard();
        return;
    }
    // Doubles from 5 s up to 300 s: 0 is raised to 5, then 10, 20, 40, 80, 160, and 320 is cut to
    // 300.
    pauseUs_ = std::clamp(pauseUs_ * 2, kFirstPauseUs, kLongestPauseUs);
    retryAtUs_ = engine_.GetTime().UnscaledMicros() + pauseUs_;
    engine_.GetLog().Info("leaderboard: the server did not answer (" + (result.ok ? "an answer without a verdict" : result.error) +
                          "); " + std::to_string(waiting_.size()) + " game(s) wait, next try in " +
                          std::to_string(pauseUs_ / 1000000) + " s");
}

void LeaderboardClient::FetchBoard() {
    if (boardAnswers_ > 0) return;  // one fetch at a time
    const std::string mode = lastMode_.empty() ? scene_names::kGame : lastMode_;
    HttpOptions options;
    options.maxBytes = kMaxAnswerBytes;
    options.maxRedirects = 0;
    // Counts the answers still due. It is set before either request starts, so whichever answer
    // comes second calls OnBoard, and failed ones count as well.
    boardAnswers_ = 2;
    topAnswer_.reset();
    rankAnswer_.reset();
    engine_.GetHttp().Get(url_ + "/v1/top?mode=" + mode + "&limit=10", options, [this](HttpResult&& r) {
        topAnswer_ = std::make_unique<HttpResult>(std::move(r));
        if (--boardAnswers_ == 0) OnBoard();
    });
    engine_.GetHttp().Get(url_ + "/v1/rank?mode=" + mode + "&player=" + playerId_ + "&around=0", options,
                          [this](HttpResult&& r) {
                              rankAnswer_ = std::make_unique<HttpResult>(std::move(r));
                              if (--boardAnswers_ == 0) OnBoard();
                          });
}

// Needs both answers in place. A board is built only if both can be read; otherwise the previous
// one stays and is marked offline.
void LeaderboardClient::OnBoard() {
    const json top = topAnswer_->ok ? json::parse(topAnswer_->body, nullptr, false) : json();
    const json rank = rankAnswer_->ok ? json::parse(rankAnswer_->body, nullptr, false) : json();
    // Has AfterFrame publish again on the menu, after a failure too, so that the panel shows the
    // offline mark.
    boardShown_ = false;
    if (!top.is_object() || !top.value("scores", json()).is_array() || !rank.is_object()) {
        // Logged only when the state changes to offline, not at each failed fetch after that.
        if (!boardOffline_) {
            engine_.GetLog().Info("leaderboard: the board could not be fetched (" +
                                  (topAnswer_->ok ? std::string("an answer that does not read") : topAnswer_->error) + ")");
        }
        boardOffline_ = true;
        return;
    }
    json board{{"mode", top.value("mode", lastMode_)}, {"top", json::array()}, {"fetchedAt", FetchTime()}};
    for (const json& row : top["scores"]) {
        if (!row.is_object() || board["top"].size() >= LeaderboardPanel::kRows) continue;
        const std::string name = row.value("name", json()).is_string() ? GameRecord::CleanName(row["name"].get<std::string>()) : "";
        // Ownership is decided by the player id and kept as a plain flag; other players' ids are
        // not stored.
        board["top"].push_back({{"rank", Whole(row, "rank")}, {"name", name}, {"score", Whole(row, "score")},
                                {"mine", row.value("player", "") == playerId_}});
    }
    // Without a rank the board gets no "me" entry, and rank_ keeps its last value.
    if (rank.value("rank", json()).is_number_integer()) {
        board["me"] = {{"rank", Whole(rank, "rank")}, {"score", Whole(rank, "score")}};
        rank_ = board["me"]["rank"];
    }
    board_ = std::move(board);
    boardOffline_ = false;
    SaveIndex();
}

void LeaderboardClient::PublishBoard() {
    // Set before the lookups, so a missing board or panel is not searched for again in each frame.
    // The next attempt follows a finished fetch or a new load of the menu.
    boardShown_ = true;
    if (board_.is_null()) return;
    // The background is hidden until its button shows it; the button knows it.
    const GameObject* button = engine_.Find("LeaderBoardBtn");
    const LeaderBoardButton* shows = button != nullptr ? button->GetComponent<LeaderBoardButton>() : nullptr;
    GameObject* background = shows != nullptr ? shows->leaderboardBgSpriteGO.Get() : nullptr;
    LeaderboardPanel* panel = background != nullptr ? background->GetComponent<LeaderboardPanel>() : nullptr;
    if (panel == nullptr) return;
    LeaderboardView view;
    view.mode = board_.value("mode", "");
    for (const json& row : board_.value("top", json::array())) {
        view.top.push_back({Whole(row, "rank"), row.value("name", ""), Whole(row, "score"), row.value("mine", false)});
    }
    // Without "me" the view keeps its default rank and score.
    if (board_.contains("me")) {
        view.myRank = Whole(board_["me"], "rank");
        view.myScore = Whole(board_["me"], "score");
    }
    view.fetchedAt = board_.value("fetchedAt", "");
    view.offline = boardOffline_;
    panel->Show(view);
}

json LeaderboardClient::Summary() const {
    json s{{"submitted", submitted_}, {"accepted", accepted_},   {"rejected", rejected_},
           {"waiting", waiting_.size()}, {"lastVerdict", lastVerdict_}, {"rank", rank_},
           {"name", name_}};
    // Left out while there is no board, since value() on null would throw.
    if (!board_.is_null()) {
        s["board"] = {{"mode", board_.value("mode", "")}, {"rows", board_.value("top", json::array()).size()},
                      {"offline", boardOffline_}};
    }
    return s;
}

}  // namespace dunk
