// Whole games of the real program, headless: the autoplay bot in both modes, scripted input and its
// recording replayed. Each run takes well under a second of wall time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/RunProgram.h"

namespace dunk::test {
namespace {

using nlohmann::json;

// A data folder (and room for scripts) that goes away with the test.
struct Scratch {
    std::string dir = FreshDataDir();
    ~Scratch() { std::filesystem::remove_all(dir); }
    std::string File(const std::string& name, const std::string& text = "") const {
        const std::string path = dir + "/" + name;
        if (!text.empty()) std::ofstream(path) << text;
        return path;
    }
};

// On a fresh data folder unless `tutorialDone`, which stores the first-shot tutorial as seen.
json RunForSummary(const std::string& arguments, bool tutorialDone = false) {
    const Scratch data;
    if (tutorialDone) MarkTutorialDone(data.dir + "/data");
    const ProgramRun run = RunDunkstorm("--headless --summary --log-level error --data-dir " + data.dir + "/data " + arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    json s = json::parse(run.out, nullptr, false);
    EXPECT_TRUE(s.is_object()) << run.out << run.err;
    return s.is_object() ? s : json::object();
}

TEST(Autoplay, WinsTheStandardGame) {
    const json s = RunForSummary("--scene Game --autoplay --seconds 400");
    const json& m = s["match"];
    EXPECT_EQ(m["outcome"], "won");
    EXPECT_GE(m["score"].get<int>(), 300);
    EXPECT_EQ(s["settings"]["MaxLevel"], m["level"]) << "the level record is the level the game was won in";
    EXPECT_EQ(s["settings"]["HighScore"], m["score"]);
    // Aimed true, nearly every throw that finishes its flight scores, the moving hoop of level 2 on too
    // (only throws still in the air when a level ends are never counted).
    EXPECT_GE(m["baskets"].get<double>(), 0.95 * m["shots"].get<double>());
    EXPECT_TRUE(s["autoplay"]["gameEnded"].get<bool>());
    EXPECT_TRUE(s["balls"].is_number_integer());
}

TEST(Autoplay, WinsTheSpreeGame) {
    const json s = RunForSummary("--scene SpreeModGame --autoplay --seconds 400");
    const json& m = s["match"];
    EXPECT_EQ(m["outcome"], "won");
    EXPECT_GE(m["score"].get<int>(), 950);
    EXPECT_EQ(s["settings"]["MaxLevelSpreeMode"], m["level"]);
    EXPECT_GE(m["level"].get<int>(), 3) << "a game that needs the moving hoop";
    EXPECT_GE(m["baskets"].get<double>(), 0.95 * m["shots"].get<double>()) << "the bot leads the moving hoop";
}

TEST(Autoplay, WithoutSkillItThrowsAndNeverScores) {
    const json s = RunForSummary("--scene Game --autoplay --autoplay-skill 0 --seconds 400");
    const json& m = s["match"];
    EXPECT_EQ(m["outcome"], "over");
    EXPECT_EQ(m["level"], 1);
    EXPECT_GT(m["shots"].get<int>(), 20);
    EXPECT_EQ(m["baskets"], 0);
    EXPECT_EQ(m["score"], 0);
    EXPECT_EQ(s["settings"]["MaxLevel"], 0);
    EXPECT_EQ(s["settings"]["TotalShoots"], m["shots"]);
    EXPECT_EQ(s["autoplay"]["aimed"], 0);
}

TEST(Autoplay, RecordedGameReplaysToTheSameEnd) {
    const Scratch files;
    const std::string record = files.File("bot.jsonl");
    // Part true, part wide, so both kinds of throw and the next-level presses are in the recording.
    json played = RunForSummary("--scene Game --seed 7 --autoplay --autoplay-skill 0.7 --seconds 300 --record " + record);
    ASSERT_TRUE(played.contains("autoplay"));
    EXPECT_GT(played["autoplay"]["nextLevels"].get<int>(), 0);
    EXPECT_GT(played["autoplay"]["wide"].get<int>(), 0);
    played.erase("autoplay");
    const json replayed = RunForSummary("--scene Game --seed 7 --seconds 300 --input " + record);
    EXPECT_EQ(replayed, played);
}

TEST(ScriptedInput, ScriptedGameAndItsRecordingEndAlike) {
    const Scratch files;
    const std::string script = files.File("script.jsonl",
        R"({"t": 8.0, "pointer": "down", "at": "ball"}
{"t": 8.05, "pointer": "move", "world": [0, 1.2, 0.6]}
{"t": 8.1, "pointer": "up", "world": [0.0, 1.0, 0.6]}
{"t": 9.0, "pointer": "down", "at": "ball"}
{"t": 9.1, "pointer": "up", "world": [-0.8, 1.0, 0.6]}
{"t": 10.0, "click": "PauseBtn"}
{"t": 11.0, "click": "ContinueBtn"}
{"t": 12.0, "pointer": "down", "at": "ball"}
{"t": 12.5, "pointer": "move", "x": 300, "y": 520}
{"t": 13.0, "pointer": "up", "x": 300, "y": 520}
{"t": 14.0, "pointer": "down", "at": "ball"}
{"t": 14.02, "pointer": "up", "world": [0.0, 1.0, 0.6]}
)");
    const std::string record = files.File("record.jsonl");
    const json played =
        RunForSummary("--scene Game --seed 5 --seconds 20 --input " + script + " --record " + record, true);
    EXPECT_EQ(played["match"]["shots"], 4);
    EXPECT_GE(played["match"]["baskets"].get<int>(), 1) << "a release on the rim scores";
    EXPECT_NEAR(played["gameTime"].get<double>(), 19.0, 0.01) << "the pause held the game for a second";

    std::ifstream in(record);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        EXPECT_EQ(line.find("\"at\""), std::string::npos) << line;
        EXPECT_EQ(line.find("click"), std::string::npos) << line;
        EXPECT_NE(line.find("\"x\":"), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 14) << "the two clicks as pointer down and up each";
    EXPECT_EQ(RunForSummary("--scene Game --seed 5 --seconds 20 --input " + record, true), played);
}

TEST(ScriptedInput, AFirstRunFromTheLoadingSceneMeetsTheTutorialOnceAndNeverAgain) {
    const Scratch files;
    const std::string data = files.dir + "/data";
    auto run = [&](const std::string& script, double seconds) {
        const ProgramRun r = RunDunkstorm("--headless --summary --log-level error --seed 3 --data-dir " + data +
                                          " --seconds " + std::to_string(seconds) + " --input " + files.File("s.jsonl", script));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        json s = json::parse(r.out, nullptr, false);
        return s.is_object() ? s : json::object();
    };
    // The menu opens at 2.5 s; play is pressed at 3 s, the game loads 0.6 s later and asks for the
    // tutorial 7.5 s into it.
    const std::string play = "{\"t\": 3.0, \"click\": \"StartMainModeBtn\"}\n";
    json s = run(play, 12.0);
    EXPECT_EQ(s["scene"], "Game");
    EXPECT_EQ(s["tutorialShown"], true);
    EXPECT_EQ(s["timeScale"], 0.0);

    s = run(play + R"({"t": 12.5, "click": "TutorCloseArea"}
{"t": 14.0, "pointer": "down", "at": "ball"}
{"t": 14.02, "pointer": "up", "world": [0.0, 1.0, 0.6]}
)",
            17.0);
    EXPECT_EQ(s["tutorialShown"], false);
    EXPECT_EQ(s["settings"]["TutorAvailability"], 0);
    EXPECT_GE(s["match"]["baskets"].get<int>(), 1) << "play went on after the tap";

    s = run(play, 13.0);
    EXPECT_EQ(s["tutorialShown"], false) << "the tutorial is shown once";
    EXPECT_EQ(s["timeScale"], 1.0);
    EXPECT_EQ(s["match"]["clockRunning"], true);
}

TEST(Autoplay, ClosesTheTutorialWithATapOnItsCloseArea) {
    const json s = RunForSummary("--scene Game --autoplay --seconds 12");
    EXPECT_EQ(s["tutorialShown"], false);
    EXPECT_EQ(s["autoplay"]["tutorialsClosed"], 1);
    EXPECT_EQ(s["settings"]["TutorAvailability"], 0);
    EXPECT_GT(s["autoplay"]["throws"].get<int>(), 0);
}

// Sixteen sweet-spot flicks, one every 1.5 s from 8 s on: 32 points in level 1 of the standard game, whose
// clock runs from 6.7 s; with seed 4 they earn no bonus seconds, so the level is judged at 46.7 s.
std::string FlicksThroughLevelOne() {
    std::string lines;
    for (int i = 0; i < 16; ++i) {
        const double t = 8.0 + 1.5 * i;
        lines += "{\"t\": " + std::to_string(t) + ", \"pointer\": \"down\", \"at\": \"ball\"}\n";
        lines += "{\"t\": " + std::to_string(t + 0.02) + ", \"pointer\": \"up\", \"world\": [0.04, 0.98, 0.7]}\n";
    }
    return lines;
}

// A ball thrown 0.1 s before the judgement of a completed level leaves the zone after it; the next level
// still has exactly one ball, at its start and long after.
TEST(ScriptedInput, ALateThrowLeavesTheNextLevelOneBall) {
    const Scratch files;
    const std::string next = "{\"t\": 48, \"click\": \"NextLvlBtn\"}\n";
    const std::string late = files.File("late.jsonl", FlicksThroughLevelOne() +
        "{\"t\": 46.58, \"pointer\": \"down\", \"at\": \"ball\"}\n"
        "{\"t\": 46.6, \"pointer\": \"up\", \"world\": [0.04, 0.98, 0.7]}\n" + next);
    const std::string plain = files.File("plain.jsonl", FlicksThroughLevelOne() + next);
    const std::string run = "--scene Game --seed 4 --seconds ";

    const json before = RunForSummary(run + "46.65 --input " + late, true);
    ASSERT_EQ(before["match"]["outcome"], "none");
    ASSERT_EQ(before["match"]["extraTime"], 0);
    const json judged = RunForSummary(run + "46.75 --input " + late, true);
    ASSERT_EQ(judged["match"]["outcome"], "completed") << "the throw came in the level's last 0.2 s";
    for (const char* seconds : {"51", "56", "70"}) {
        SCOPED_TRACE(seconds);
        const json s = RunForSummary(run + seconds + " --input " + late, true);
        EXPECT_EQ(s["balls"], 1);
        EXPECT_EQ(s["match"]["level"], 2);
        EXPECT_EQ(s["match"]["clockRunning"], true);
    }
    const json control = RunForSummary(run + "70 --input " + plain, true);
    EXPECT_EQ(control["balls"], 1);
    EXPECT_EQ(control["match"]["level"], 2);
}

// Presses on the game-over panel half a second after the judgement, before the freeze it scheduled,
// lead to their scene.
TEST(ScriptedInput, AQuickPressOnTheGameOverPanelLeaves) {
    const Scratch files;
    struct Case {
        const char* event;
        const char* scene;
    } cases[] = {
        {"{\"t\": 47.2, \"click\": \"PlayAgainBtn\"}\n", "Game"},
        {"{\"t\": 47.2, \"click\": \"ResultMainMenuBtn\"}\n", "MainMenu"},
        {"{\"t\": 47.2, \"key\": \"back\"}\n", "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        const json s = RunForSummary("--scene Game --seconds 55 --input " + files.File("press.jsonl", c.event), true);
        EXPECT_EQ(s["scene"], c.scene);
        EXPECT_EQ(s["timeScale"], 1.0);
        if (s.contains("match")) {
            EXPECT_EQ(s["match"]["outcome"], "none") << "a fresh game";
        }
    }
}

// Sound switched off, then a restart: the new scene is silent and shows the sound-off icon.
TEST(ScriptedInput, SoundOffOutlivesARestartAndShows) {
    const Scratch files;
    const std::string script = files.File("sound.jsonl",
        "{\"t\": 9, \"click\": \"SoundBtn\"}\n{\"t\": 10, \"click\": \"PauseBtn\"}\n{\"t\": 10.5, \"click\": \"RestartBtn\"}\n");
    const json s = RunForSummary("--scene Game --seconds 14 --input " + script, true);
    EXPECT_EQ(s["scene"], "Game");
    EXPECT_EQ(s["match"]["timeForShowing"], 40) << "reloaded: the new level clock has not started yet";
    EXPECT_EQ(s["sound"]["volume"], 0.0);
    EXPECT_EQ(s["sound"]["icon"], "off");
}

TEST(ScriptedInput, EventsThatFindNothingAreSkippedAndNamed) {
    const Scratch files;
    const std::string script = files.File("skip.jsonl",
        "{\"t\": 1, \"click\": \"NoSuchButton\"}\n{\"t\": 2, \"pointer\": \"down\", \"at\": \"ball\"}\n");
    const ProgramRun run = RunDunkstorm("--headless --scene Game --seconds 3 --data-dir " + files.dir + " --input " + script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("skip.jsonl:1: no active object named \"NoSuchButton\"; event skipped"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("skip.jsonl:2: no ball waits in the shot zone; event skipped"), std::string::npos)
        << run.err;
}

TEST(ScriptedInput, BadFilesStopTheRunBeforeTheGame) {
    const Scratch files;
    const std::string bad = files.File("bad.jsonl",
        "{\"t\": 0.5, \"key\": \"back\"}\n\n{\"t\": 1, \"pointer\": \"down\", \"at\": \"hoop\"}\n");
    struct Case {
        std::string arguments, message;
    } cases[] = {
        {"--input " + bad, bad + ":3: \"at\" must be \"ball\""},
        {"--record " + files.dir + "/missing/rec.jsonl", files.dir + "/missing/rec.jsonl: cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run =
            RunDunkstorm("--headless --scene Game --seconds 5 --summary --data-dir " + files.dir + " " + c.arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << "no game ran, so there is no summary";
    }
}

}  // namespace
}  // namespace dunk::test
