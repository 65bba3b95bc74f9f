#pragma once
// Sound effects and music synthesised in code: mono, 16-bit, 44100 Hz, deterministic (the same call gives
// the same samples; noise comes from a fixed-seed generator). Each clip carries its name. One-shots
// start and end in silence; the crowd loops without a click. The music is streamed: made while it plays,
// at the device's rate, the same at every play, without repeating itself.
#include "platform/sound/AudioClipData.h"

namespace dunk {

inline constexpr int kSynthRate = 44100;

AudioClipData MakeBounceSound();     // "bounce": ball on the wooden floor, a short low thump
AudioClipData MakeRimSound();        // "rim": metallic clank of the ring
AudioClipData MakeNetSound();        // "net": swish of the ball through the net
AudioClipData MakeScoreSound();      // "score": bright ding for a basket
AudioClipData MakeHornSound();       // "horn": air horn
AudioClipData MakeBuzzerSound();     // "buzzer": end-of-time buzzer
AudioClipData MakeCheerSound();      // "cheer": a crowd cheering
AudioClipData MakeBooSound();        // "boo": a crowd booing
AudioClipData MakeApplauseSound();   // "applause": light applause, scattered claps
AudioClipData MakeExtraTimeSound();  // "extra_time": rising jingle for a bonus period
AudioClipData MakeTickSound();       // "tick": clock tick
AudioClipData MakeBellSound();       // "bell": a struck bell
AudioClipData MakeMusic();           // "music": the menu's easy-going tune, streamed
AudioClipData MakeGameMusic();       // "game_music": a livelier tune with drums under play, streamed
AudioClipData MakeCrowdLoop();       // "crowd": the murmur of a full arena, a seamless loop

// A short two-note chirp standing in for a spoken line when no recording exists; `variant` shifts the
// pitch so different lines still sound different.
AudioClipData MakeVoiceFallbackTone(const std::string& name, int variant);

}  // namespace dunk
