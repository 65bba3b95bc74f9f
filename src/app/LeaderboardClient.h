#pragma once
// `--leaderboard URL`: the world leaderboard from the game's side. With no address nothing here runs, no
// file is made and no service is contacted.
//
// Each game scene is built with a seed of its own (the run's seed for the first game, one drawn from it
// for each later one) and its clocks noted; from then on every frame's input and length is recorded in
// memory. At a game over or a final win that record, with the claimed score, level and shots, becomes a
// submission (GameRecord): it is first written to the data folder ("leaderboard-<game>.json", listed in
// "leaderboard.json", at most kMaxWaiting of them), then sent in the background through the engine's
// HttpClient, polled from the loop. A submission leaves the folder only when the server has given its
// verdict (or refused it as malformed); while the server cannot be reached it waits and goes again later,
// with a growing pause, also in later runs. The server keeps one verdict per game id, so a game sent twice
// (an answer lost on the way) still counts once.
//
// In the main menu it fetches the top ten of the mode last played and the player's rank, keeps the last
// board in "leaderboard.json" and hands it to the menu's leaderboard panel; offline the panel shows that
// last board, marked as such. The player's anonymous id and a generated display name live in the same
// file; the name may be changed there (it is cleaned and cut to GameRecord::kMaxNameChars characters).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameFingerprint.h"
#include "app/InputRecorder.h"
#include "menu/LeaderboardPanel.h"
#include "platform/backend/HttpClient.h"
#include "platform/core/Time.h"

namespace dunk {

class Engine;

class LeaderboardClient {
public:
    static constexpr size_t kMaxWaiting = 16;
    static constexpr int kRequestTimeoutMs = 45000;  // longer than the server waits for a queued replay

    LeaderboardClient(Engine& engine, std::string url, std::filesystem::path dataDir, uint64_t runSeed);

    // Before the frame that ends at `frameEndUs` and lasts `dtUs`: records the input the engine will see.
    void BeforeFrame(int64_t frameEndUs, int64_t dtUs);
    // After the frame: a game that ended is submitted; the waiting ones and the board move on.
    void AfterFrame();

    nlohmann::json Summary() const;
    const std::string& PlayerName() const { return name_; }

private:
    void OnSceneLoad(const std::string& scene);
    void Load();
    void SaveIndex();
    void Submit();
    void SendNext();
    void OnAnswer(const std::string& game, HttpResult&& result);
    void FetchBoard();
    void OnBoard();
    void PublishBoard();
    std::filesystem::path GameFile(const std::string& game) const;

    Engine& engine_;
    std::string url_;
    std::filesystem::path dataDir_;
    uint64_t runSeed_;

    std::string playerId_, name_;
    std::vector<std::string> waiting_;  // game ids, oldest first
    nlohmann::json board_;              // the last board fetched (or null)

    // The game in progress.
    bool playing_ = false;
    int gamesStarted_ = 0;
    std::string mode_, lastMode_;
    uint64_t gameSeed_ = 0;
    Time::Clocks start_;
    bool tutorial_ = false;
    InputRecorder recorder_;
    GameFingerprint fingerprint_;
    int64_t framesPlayed_ = 0;  // frames recorded since the game scene was built
    std::string gamePrefix_;  // random per run: game ids never repeat between runs

    // Sending.
    HttpRequestId sending_;
    std::string sendingGame_;
    int64_t retryAtUs_ = 0;  // unscaled time of the next try after a failure
    int64_t pauseUs_ = 0;
    bool boardShown_ = true;  // the board is on the menu's panel (or there is no menu)
    bool boardOffline_ = false;
    std::unique_ptr<HttpResult> topAnswer_;
    int boardAnswers_ = 0;
    std::unique_ptr<HttpResult> rankAnswer_;

    // For the summary.
    int submitted_ = 0, accepted_ = 0, rejected_ = 0;
    std::string lastVerdict_ = "none";
    nlohmann::json rank_;  // null until the server has ranked the player
};

}  // namespace dunk
