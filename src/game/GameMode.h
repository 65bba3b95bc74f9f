#pragma once
// The game's scenes by name, and the mode each plays. The names are the ones the command line, the run
// summary and recordings use; every part of the game names a scene by these constants. The mode of a
// scene is told by GameModeOf alone, so a new scene or a misspelt name shows in the log, not as a game
// that quietly scores nothing.
#include <string_view>

namespace dunk {

class Log;

namespace scene_names {
inline constexpr const char* kLoading = "Loading";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kGame = "Game";           // the standard game: five levels against the clock
inline constexpr const char* kSpree = "SpreeModGame";  // the spree game: twelve levels scored by the streak
}  // namespace scene_names

// What a scene plays: no match (the loading scene, the menu), the standard game or the spree game.
enum class GameMode { None, Standard, Spree };

// The mode of the scene named `scene`. A name that is none of the game's scenes is logged at error level
// on `log` and plays no match.
GameMode GameModeOf(std::string_view scene, Log& log);

// Whether `scene` is one of the two game scenes, the modes a game is played, recorded and ranked in.
// Quiet: for a name that comes from outside (a leaderboard request), which may be anything.
bool IsGameScene(std::string_view scene);

}  // namespace dunk
