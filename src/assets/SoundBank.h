#pragma once
// Every sound clip the game plays, by its stable name (tests assert sounds by these names):
//   bounce, rim, net, score, horn, buzzer, cheer, boo, applause, extra_time, tick, bell, music, game_music,
//   crowd, and the eight voice lines good_job, hey_look_at_that, nice, light_applause, oh_yes, ok,
//   yeah_i_like_this_game, you_got_it.
// A clip is made the first time it is asked for and kept for the rest of the process, shared by every
// scene load and copy: synthesising all of them takes about a quarter of a second, so a headless run
// pays only for the clips its scenes use, once. The voice lines are the recordings that espeak-ng made
// at build time where they exist (the "voice" folder found by AssetFiles), a tone otherwise. Safe to call
// from any thread.
#include <string>
#include <string_view>
#include <vector>

#include "assets/VoiceLines.h"
#include "platform/sound/AudioClipData.h"

namespace dunk {

class Log;

class SoundBank {
public:
    // The clip of that name; null, with an error line, for a name the bank does not have.
    static AudioClip Get(std::string_view name, Log& log);
    static AudioClip Voice(VoiceLine line, Log& log);
    // Every name, in the order above.
    static std::vector<std::string_view> Names();
    // Makes every clip now (a loading screen can take the cost up front), or one of them by its index
    // in Names(), so the cost can be spread over frames.
    static void MakeAll(Log& log);
    static AudioClip MakeOne(size_t index, Log& log);
    // The indices in Names() of the clips worth making before the first scene: the ones that take
    // milliseconds each to synthesise. The rest (the voice recordings read from files, the applause and
    // the short knocks: about a millisecond each, more than a megabyte in all) are made when a game
    // scene first asks for them, so a menu that never plays them does not hold them.
    static const std::vector<size_t>& MadeUpFront();
    // The folder the voice recordings are read from; empty when there is none beside the program.
    static const std::string& VoiceDirectory();
};

}  // namespace dunk
