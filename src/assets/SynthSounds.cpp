/*
 * Synthesises the game's effects from sines, noise and filters, and composes its music while it
 * plays. An effect is built as a float buffer and handed to Finish, which normalises the peak and
 * converts to 16 bits, so levels inside a maker only balance its parts against each other. The
 * music makers return a clip holding a factory instead of samples; the stream it builds cuts each
 * buffer at sixteenth-note boundaries, starts notes there and mixes them in between. Random
 * choices come from seeded generators, so the order of draws is part of the sound: an extra draw
 * shifts the ones after it.
 */
#include "assets/SynthSounds.h"

#include "platform/core/Math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

namespace dunk {

namespace {

constexpr float kRate = static_cast<float>(kSynthRate);

// xorshift32: the same noise on every machine and every run.
class Noise {
public:
    // A state of 0 would stay 0 through the shifts and give silence instead of noise, so a zero
    // seed is replaced.
    explicit Noise(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    uint32_t NextBits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and 1 is
    // not reached.
    float Uniform() { return static_cast<float>(NextBits() >> 8) / static_cast<float>(1u << 24); }  // 0..1
    float Signed() { return Uniform() * 2.0f - 1.0f; }                                             // -1..1
    float Range(float low, float high) { return low + (high - low) * Uniform(); }

private:
    uint32_t state_;
};

// One sine cycle, looked up with linear interpolation: the music alone needs millions of sines.
class SineTable {
public:
    // The table holds one entry more than the cycle needs, so that the last interval can read
    // index + 1 without wrapping.
    SineTable() {
        for (size_t i = 0; i <= kSize; ++i) table_[i] = std::sin(kTwoPi * static_cast<float>(i) / kSize);
    }
    // phase in cycles (any real number).
    float operator()(double phase) const {
        // Subtracting the floor also brings negative phases into the cycle: -0.25 becomes 0.75.
        double cycles = phase - std::floor(phase);
        const double position = cycles * kSize;
        // A tiny negative phase can round up to a whole cycle, which makes position 4096. The cap
        // then gives index 4095 with a fraction of 1, which reads the last entry and stays inside
        // the table.
        const size_t index = std::min(static_cast<size_t>(position), kSize - 1);
        const float frac = static_cast<float>(position - static_cast<double>(index));
        return table_[index] + (table_[index + 1] - table_[index]) * frac;
    }

private:
    static constexpr size_t kSize = 4096;
    std::array<float, kSize + 1> table_{};
};

const SineTable& Sine() {
    // Built on first use; C++ makes this initialisation happen once even when several threads
    // arrive together.
    static const SineTable table;
    return table;
}

// RBJ biquad filters.
class Biquad {
public:
    // The third argument of Make picks the shape: 0 band-pass, 1 low-pass, 2 high-pass. Retune
    // takes the same codes.
    static Biquad BandPass(float center, float q, float rate = kRate) { return Make(center, q, 0, rate); }
    static Biquad LowPass(float cutoff, float q = 0.707f, float rate = kRate) { return Make(cutoff, q, 1, rate); }
    static Biquad HighPass(float cutoff, float q = 0.707f, float rate = kRate) { return Make(cutoff, q, 2, rate); }

    // The output depends on the last two inputs and outputs, so one filter must be fed one signal,
    // each sample once and in order.
    float Process(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }
    // Moves the centre/cutoff while keeping the filter's state (sweeps).
    void Retune(float frequency, float q, int kind) {
        // Make falls back to kRate here, so only filters that run at the synthesis rate can be
        // retuned this way. The past samples are left alone, since clearing them would click.
        const Biquad next = Make(frequency, q, kind);
        b0_ = next.b0_;
        b1_ = next.b1_;
        b2_ = next.b2_;
        a1_ = next.a1_;
        a2_ = next.a2_;
    }

private:
    static Biquad Make(float frequency, float q, int kind, float rate = kRate) {
        Biquad f;
        // The frequency is held below half the sample rate, where the formulas stop making sense.
        // In a stream at 8000 Hz, a 7000 Hz high-pass is built at 3600 Hz.
        const float w = kTwoPi * std::clamp(frequency, 10.0f, rate * 0.45f) / rate;
        // A higher q gives a smaller alpha and so a narrower, more ringing filter; q must be above
        // 0.
        const float alpha = std::sin(w) / (2.0f * q);
        const float cosw = std::cos(w);
        float b0 = 0, b1 = 0, b2 = 0;
        // This form passes the centre frequency at a gain of 1 whatever the q, so changing q
        // alters the width and not the peak.
        if (kind == 0) {
            b0 = alpha;
            b2 = -alpha;
        } else if (kind == 1) {
            b0 = (1.0f - cosw) * 0.5f;
            b1 = 1.0f - cosw;
            b2 = b0;
        } else {
            b0 = (1.0f + cosw) * 0.5f;
            b1 = -(1.0f + cosw);
            b2 = b0;
        }
        // Dividing everything by a0 here spares Process a division on each sample.
        const float a0 = 1.0f + alpha;
        f.b0_ = b0 / a0;
        f.b1_ = b1 / a0;
        f.b2_ = b2 / a0;
        f.a1_ = -2.0f * cosw / a0;
        f.a2_ = (1.0f - alpha) / a0;
        return f;
    }
    // With its coefficients at zero, a default filter outputs silence until a made one is assigned
    // to it.
    float b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// The length in samples is rounded down.
std::vector<float> Buffer(float seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }

float SampleTime(size_t i) { return static_cast<float>(i) / kRate; }

// Sharp attack, exponential decay.
float Strike(float t, float decay, float attack = 0.002f) {
    // Times before the onset are silent, so a caller may pass a time relative to a note that has
    // not begun.
    if (t < 0.0f) return 0.0f;
    // An attack of 0 starts at full level and avoids dividing by zero. After `decay` seconds the
    // level is down to about 0.37.
    const float rise = attack > 0.0f ? std::min(t / attack, 1.0f) : 1.0f;
    return rise * std::exp(-t / decay);
}

// 0 → 1 over `rise`, 1 until `end - fall`, then → 0 at `end` (smooth edges).
float Gate(float t, float rise, float fall, float end) {
    // Times outside the gate give 0. With rise 0.05, fall 0.3 and end 0.45 the level is full from
    // 0.05 to 0.15 s; if rise and fall overlap, their product never reaches 1.
    if (t <= 0.0f || t >= end) return 0.0f;
    auto smooth = [](float x) { return x * x * (3.0f - 2.0f * x); };
    const float a = rise > 0.0f ? smooth(std::min(t / rise, 1.0f)) : 1.0f;
    const float b = fall > 0.0f ? smooth(std::clamp((end - t) / fall, 0.0f, 1.0f)) : 1.0f;
    return a * b;
}

// Band-limited sawtooth from a few harmonics (bright but free of aliasing at game pitches).
float Saw(double phase, int harmonics) {
    // The highest partial is harmonics times the pitch and must stay under half the sample rate:
    // 14 harmonics of 277 Hz reach 3878 Hz.
    float sum = 0.0f;
    for (int h = 1; h <= harmonics; ++h) sum += Sine()(phase * h) / static_cast<float>(h);
    return sum * 0.6f;
}

// A sawtooth with its jump smoothed by a polynomial step (polyBLEP): cheap and nearly alias-free, for
// the many voices of a crowd. dt is the phase step per sample.
float BlepSaw(double phase, double dt) {
    const double p = phase - std::floor(phase);
    // The plain ramp runs from -1 to 1 and then jumps back; the two branches below bend the one
    // sample on either side of that jump.
    double v = 2.0 * p - 1.0;
    if (p < dt) {
        const double t = p / dt;
        // Right at the jump p is 0: the ramp gives -1 and the correction takes away -1, leaving 0,
        // the middle of the jump.
        v -= t + t - t * t - 1.0;
    } else if (p > 1.0 - dt) {
        const double t = (p - 1.0) / dt;
        // Coming from the other side, t rises from -1 to 0 and the ramp's 1 is pulled down to 0,
        // so both sides meet in the middle.
        v -= t * t + t + t + 1.0;
    }
    return static_cast<float>(v) * 0.5f;
}

float Square(double phase, int harmonics) {
    float sum = 0.0f;
    // Only odd harmonics are summed, so a count of 31 costs 16 sines.
    for (int h = 1; h <= harmonics; h += 2) sum += Sine()(phase * h) / static_cast<float>(h);
    return sum * 0.8f;
}

// Note 69 is A4 at 440 Hz and each 12 steps double the frequency, so note 81 gives 880 Hz.
float NoteFrequency(int midi) { return 440.0f * std::pow(2.0f, (static_cast<float>(midi) - 69.0f) / 12.0f); }

// Scales to `peak` of full scale, fades the very ends against clicks and converts to 16 bits.
AudioClipData Finish(const char* name, std::vector<float>& buffer, float peak, bool fadeEnds = true) {
    float maxAbs = 0.0f;
    for (float v : buffer) maxAbs = std::max(maxAbs, std::abs(v));
    // A silent buffer gets a gain of 0 instead of a division by zero. The peak is measured before
    // the end fades, so a clip that is loudest inside a fade comes out below `peak`.
    const float gain = maxAbs > 0.0f ? peak / maxAbs : 0.0f;
    // Capping each fade at a quarter of the buffer keeps the two from overlapping in a very short
    // clip. Under four samples both lengths are 0 and the divisions below are not reached.
    const size_t fadeIn = std::min<size_t>(buffer.size() / 4, static_cast<size_t>(0.002f * kRate));
    const size_t fadeOut = std::min<size_t>(buffer.size() / 4, static_cast<size_t>(0.010f * kRate));
    AudioClipData clip;
    clip.name = name;
    clip.sampleRate = kSynthRate;
    clip.samples.resize(buffer.size());
    for (size_t i = 0; i < buffer.size(); ++i) {
        float v = buffer[i] * gain;
        if (fadeEnds) {
            if (i < fadeIn) v *= static_cast<float>(i) / static_cast<float>(fadeIn);
            const size_t fromEnd = buffer.size() - 1 - i;
            if (fromEnd < fadeOut) v *= static_cast<float>(fromEnd) / static_cast<float>(fadeOut);
        }
        // The clamp keeps the rounded value within -32767 to 32767, so the conversion to 16 bits
        // cannot overflow.
        clip.samples[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    return clip;
}

// A crowd: many voices on formant filters, each with its own pitch, onset and length.
void AddCrowd(std::vector<float>& out, Noise& noise, int voices, float lowPitch, float highPitch, float pitchDrift,
              float formant1, float formant2, float onsetSpread, float minLength, float maxLength) {
    // Voices are added to what `out` already holds. Their parameters and breath noise share one
    // generator, so changing the number of voices also changes whatever the caller draws
    // afterwards.
    for (int v = 0; v < voices; ++v) {
        const float pitch = noise.Range(lowPitch, highPitch);
        const float onset = noise.Range(0.0f, onsetSpread);
        const float length = noise.Range(minLength, maxLength);
        const float vibratoRate = noise.Range(4.0f, 7.0f);
        const float level = noise.Range(0.5f, 1.0f);
        Biquad f1 = Biquad::BandPass(formant1 * noise.Range(0.9f, 1.1f), 4.0f);
        Biquad f2 = Biquad::BandPass(formant2 * noise.Range(0.9f, 1.1f), 5.0f);
        double phase = noise.Uniform();
        const size_t start = static_cast<size_t>(onset * kRate);
        // A voice that would run past the buffer is cut there, and one that would start beyond it
        // adds nothing. The cheer's latest voice ends at 0.5 + 2.2 = 2.7 s of 2.8, so it fades out
        // in full.
        const size_t end = std::min(out.size(), start + static_cast<size_t>(length * kRate));
        for (size_t i = start; i < end; ++i) {
            const float t = SampleTime(i - start);
            // pitchDrift is the relative change by the voice's end: 0.15 lifts 200 Hz to 230 Hz,
            // and a negative value makes it sag. The vibrato adds 2 percent either way.
            const float f = pitch * (1.0f + pitchDrift * t / length) * (1.0f + 0.02f * Sine()(vibratoRate * t));
            // The phase is summed step by step because the pitch moves; pitch times t would make
            // the wave jump with each change.
            phase += f / kRate;
            // The added noise gives the voice breath; both formant filters hear the same source.
            const float source = BlepSaw(phase, f / kRate) + 0.3f * noise.Signed();
            const float voiced = f1.Process(source) + 0.6f * f2.Process(source);
            out[i] += voiced * level * Gate(t, 0.15f, 0.4f, length);
        }
    }
}

}  // namespace

AudioClipData MakeBounceSound() {
    std::vector<float> out = Buffer(0.3f);
    Noise noise(101);
    Biquad slapFilter = Biquad::LowPass(1800.0f);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = SampleTime(i);
        // The pitch drops fast as the ball flattens and springs back, which reads as "thump".
        const float f = 55.0f + 110.0f * std::exp(-t / 0.025f);
        // The pitch starts at 165 Hz and settles towards 55 Hz, so the phase has to be
        // accumulated.
        phase += f / kRate;
        const float body = Sine()(phase) * Strike(t, 0.07f);
        // The slap is over within a few hundredths of a second and leaves the rest of the clip to
        // the low body.
        const float slap = slapFilter.Process(noise.Signed()) * Strike(t, 0.008f, 0.0005f);
        out[i] = body + 0.5f * slap;
    }
    return Finish("bounce", out, 0.9f);
}

AudioClipData MakeRimSound() {
    std::vector<float> out = Buffer(0.8f);
    Noise noise(202);
    Biquad clickFilter = Biquad::HighPass(2500.0f);
    // Inharmonic partials of a struck steel ring; the close pair beats like real metal.
    const float partials[][3] = {{523.0f, 1.0f, 0.30f}, {529.0f, 0.6f, 0.28f}, {1187.0f, 0.7f, 0.22f},
                                 {1873.0f, 0.45f, 0.15f}, {2741.0f, 0.3f, 0.10f}, {3577.0f, 0.2f, 0.06f}};
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = SampleTime(i);
        float v = 0.0f;
        // Each row holds frequency, level and decay in seconds. The higher partials die first, and
        // the pair at 523 and 529 Hz beats six times a second.
        for (const auto& p : partials) v += p[1] * Sine()(p[0] * t) * Strike(t, p[2], 0.0008f);
        v += 0.8f * clickFilter.Process(noise.Signed()) * Strike(t, 0.004f, 0.0003f);
        out[i] = v;
    }
    return Finish("rim", out, 0.8f);
}

AudioClipData MakeNetSound() {
    const float length = 0.45f;
    std::vector<float> out = Buffer(length);
    Noise noise(303);
    Biquad band = Biquad::BandPass(5000.0f, 0.9f);
    Biquad air = Biquad::HighPass(1200.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = SampleTime(i);
        const float sweep = 5200.0f - 2800.0f * (t / length);
        // The centre glides from 5200 down to 2400 Hz. Updating it every 64 samples avoids a sine
        // and a cosine per sample, and the steps are too small to stand out; the first pass
        // replaces the 5000 Hz set above.
        if (i % 64 == 0) band.Retune(sweep, 0.9f, 0);
        const float n = noise.Signed();
        // Quick rise as the ball hits the cords, a longer fade as they settle.
        const float envelope = Gate(t, 0.05f, 0.3f, length) * (0.7f + 0.3f * Sine()(18.0f * t));
        // The envelope's sine makes the level flutter 18 times a second between 0.4 and 1 of the
        // gate.
        out[i] = (band.Process(n) + 0.3f * air.Process(n)) * envelope;
    }
    return Finish("net", out, 0.6f);
}

AudioClipData MakeScoreSound() {
    std::vector<float> out = Buffer(0.9f);
    const float notes[2][2] = {{NoteFrequency(79), 0.0f}, {NoteFrequency(84), 0.09f}};  // G5 then C6
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = SampleTime(i);
        float v = 0.0f;
        for (const auto& note : notes) {
            // Measuring time from the note's own start makes each sine begin at zero, so the
            // second note enters without a click while the first still rings.
            const float local = t - note[1];
            if (local < 0.0f) continue;
            v += (Sine()(note[0] * local) + 0.3f * Sine()(2.0f * note[0] * local) +
                  0.1f * Sine()(3.0f * note[0] * local)) *
                 Strike(local, 0.3f, 0.003f);
        }
        out[i] = v;
    }
    return Finish("score", out, 0.8f);
}

AudioClipData MakeHornSound() {
    const float length = 1.1f;
    std::vector<float> out = Buffer(length);
    Biquad tone = Biquad::LowPass(2600.0f);
    const float voices[] = {185.0f, 233.0f, 277.0f, 186.2f};
    // The starting phases are a quarter cycle apart, so the four waves do not jump together at the
    // start. The voices at 185 and 186.2 Hz then drift slowly against each other and thicken the
    // tone.
    double phases[4] = {0.0, 0.25, 0.5, 0.75};
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = SampleTime(i);
        float v = 0.0f;
        for (int k = 0; k < 4; ++k) {
            phases[k] += voices[k] / kRate;
            v += Saw(phases[k], 14);
        }
        out[i] = tone.Process(v) * Gate(t, 0.03f, 0.15f, length);
    }
    return Finish("horn", out, 0.8f);
}

AudioClipData MakeBuzzerSound() {
    const float length = 1.3f;
    std::vector<float> out = Buffer(length);
    Biquad tone = Biquad::LowPass(4000.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = SampleTime(i);
        // The phase is left unwrapped because it is multiplied by 1.5 below; a phase wrapped at
        // each cycle would make that wave jump. The three waves sound at 98, 196 and 147 Hz.
        const double phase = 98.0 * t;
        const float v = Square(phase, 31) + 0.5f * Square(phase * 2.0, 15) + 0.4f * Saw(phase * 1.5, 20);
        out[i] = tone.Process(v) * Gate(t, 0.01f, 0.05f, length);
    }
    return Finish("buzzer", out, 0.75f);
}

AudioClipData MakeCheerSound() {
    const float length = 2.8f;
    std::vector<float> out = Buffer(length);
    Noise noise(404);
    // The pitch drifts up by 15 percent over each voice, where the boo drifts down by as much on
    // lower pitches and formants.
    AddCrowd(out, noise, 24, 190.0f, 420.0f, 0.15f, 800.0f, 1250.0f, 0.5f, 1.4f, 2.2f);
    Biquad rumble = Biquad::BandPass(700.0f, 0.5f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = SampleTime(i);
        // The noise fills the gaps between the voices, and the gate shapes both together so they
        // swell and fade as one crowd.
        out[i] = (out[i] + 0.8f * rumble.Process(noise.Signed())) * Gate(t, 0.25f, 1.0f, length);
    }
    return Finish("cheer", out, 0.7f);
}

AudioClipData MakeBooSound() {
    const float length = 2.2f;
    std::vector<float> out = Buffer(length);
    Noise noise(505);
    // Onsets reach 0.3 s and lengths 1.9 s, so the latest voice ends exactly with the 2.2 s
    // buffer.
    AddCrowd(out, noise, 20, 105.0f, 185.0f, -0.15f, 320.0f, 760.0f, 0.3f, 1.3f, 1.9f);
    Biquad rumble = Biquad::LowPass(500.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = SampleTime(i);
        out[i] = (out[i] + 0.3f * rumble.Process(noise.Signed())) * Gate(t, 0.2f, 0.8f, length);
    }
    return Finish("boo", out, 0.7f);
}

AudioClipData MakeApplauseSound() {
    const float length = 2.2f;
    std::vector<float> out = Buffer(length);
    Noise noise(606);
    // Claps thin out towards the end, as light applause does.
    float t = 0.0f;
    while (t < length - 0.05f) {
        // Claps per second, falling from 22 at the start towards 6.6 at the end.
        const float density = 22.0f * (1.0f - 0.7f * t / length);
        // The random factor averages 1, so the gaps follow the density while staying uneven.
        t += noise.Range(0.2f, 1.8f) / density;
        const size_t start = static_cast<size_t>(t * kRate);
        const float level = noise.Range(0.4f, 1.0f);
        Biquad body = Biquad::BandPass(noise.Range(900.0f, 2600.0f), 1.3f);
        // The last step can carry t past the buffer; start then lies beyond end and the loop adds
        // nothing. A clap has faded to about 0.3 percent when its 40 ms are up.
        const size_t end = std::min(out.size(), start + static_cast<size_t>(0.04f * kRate));
        for (size_t i = start; i < end; ++i) {
            out[i] += body.Process(noise.Signed()) * level * Strike(SampleTime(i - start), 0.007f, 0.0005f);
        }
    }
    // Shaped after all claps are laid down, because neighbouring claps overlap.
    for (size_t i = 0; i < out.size(); ++i) out[i] *= Gate(SampleTime(i), 0.08f, 1.0f, length);
    return Finish("applause", out, 0.7f);
}

AudioClipData MakeExtraTimeSound() {
    std::vector<float> out = Buffer(0.95f);
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = SampleTime(i);
        float v = 0.0f;
        for (int n = 0; n < 4; ++n) {
            // The notes enter 0.11 s apart, the last at 0.33 s, and that one decays more slowly so
            // the figure ends on a ringing note.
            const float local = t - 0.11f * n;
            if (local < 0.0f) continue;
            const double phase = NoteFrequency(notes[n]) * local;
            const float decay = n == 3 ? 0.35f : 0.15f;
            v += (0.7f * Sine()(phase) + 0.3f * Square(phase, 7)) * Strike(local, decay, 0.002f);
        }
        out[i] = v;
    }
    return Finish("extra_time", out, 0.8f);
}

AudioClipData MakeTickSound() {
    std::vector<float> out = Buffer(0.05f);
    Noise noise(707);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = SampleTime(i);
        // The sine gives the tick its pitch, and a burst of noise about a millisecond long gives
        // it an edge.
        out[i] = Sine()(1800.0f * t) * Strike(t, 0.006f, 0.0003f) + 0.4f * noise.Signed() * Strike(t, 0.001f, 0.0f);
    }
    return Finish("tick", out, 0.6f);
}

AudioClipData MakeBellSound() {
    std::vector<float> out = Buffer(1.8f);
    const float base = 660.0f;
    // Partials of a church-style bell: hum, prime, minor third, fifth, octave and above.
    const float partials[][3] = {{0.5f, 0.4f, 1.2f}, {1.0f, 1.0f, 0.9f}, {1.19f, 0.5f, 0.7f}, {1.5f, 0.4f, 0.55f},
                                 {2.0f, 0.35f, 0.45f}, {2.5f, 0.2f, 0.3f}, {3.0f, 0.15f, 0.25f}};
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = SampleTime(i);
        float v = 0.0f;
        // Each row holds a ratio to the base, a level and a decay in seconds. The lowest partial,
        // 0.5 × 660 = 330 Hz, rings longest.
        for (const auto& p : partials) v += p[1] * Sine()(base * p[0] * t) * Strike(t, p[2], 0.001f);
        out[i] = v;
    }
    return Finish("bell", out, 0.8f);
}

AudioClipData MakeCrowdLoop() {
    // Voices of a crowd: noise through a few formant-like bands, each swelling at its own slow rate; the
    // tail of the take is laid over its head, so the loop has no seam.
    constexpr float kLength = 6.0f, kOverlap = 1.0f;
    const size_t total = static_cast<size_t>(kLength * kRate);
    const size_t overlap = static_cast<size_t>(kOverlap * kRate);
    // One second more than the loop is made, as material for the crossfade.
    std::vector<float> take(total + overlap, 0.0f);
    Noise noise(909);
    const float centres[] = {310.0f, 520.0f, 760.0f, 1150.0f, 1900.0f};
    const float levels[] = {1.0f, 0.8f, 0.6f, 0.35f, 0.18f};
    for (int band = 0; band < 5; ++band) {
        Biquad voice = Biquad::BandPass(centres[band], 1.2f);
        // The bands swell at 0.17 to 0.61 Hz from different starting points, so the crowd does not
        // rise and fall as a whole.
        const float rate = 0.17f + 0.11f * static_cast<float>(band);
        const float phase = 1.3f * static_cast<float>(band);
        for (size_t i = 0; i < take.size(); ++i) {
            const float swell = 0.75f + 0.25f * std::sin(kTwoPi * rate * SampleTime(i) + phase);
            take[i] += levels[band] * swell * voice.Process(noise.Signed());
        }
    }
    std::vector<float> out(take.begin(), take.begin() + static_cast<std::ptrdiff_t>(total));
    for (size_t i = 0; i < overlap; ++i) {
        const float fade = static_cast<float>(i) / static_cast<float>(overlap);
        // At i = 0 the output is take[total], the sample that follows the loop's last one, so the
        // wrap is continuous. By the end of the overlap the original head has fully taken over.
        out[i] = out[i] * fade + take[total + i] * (1.0f - fade);
    }
    // The ends are not faded: dipping to silence there would put a gap at every repeat.
    return Finish("crowd", out, 0.5f, false);
}

namespace {

// What sets one piece of streamed music apart from another: its tempo and key, its own sequence of
// choices (the seed), and how much of the kit and of the tune it plays.
struct MusicStyle {
    const char* name;
    uint32_t seed;
    float beatsPerMinute;
    int key;      // semitones above C major
    float drums;  // level of the kit
    float lead;   // level of the tune
    float gain;   // level of the whole
};

// Music made as it plays, so a long piece costs a few kilobytes of state instead of megabytes of samples.
// Four-bar phrases, each on a chord progression drawn (never the same twice running) from a handful of
// common ones; in each bar the arpeggio, bass line, rhythm of the tune and the drum fill are drawn anew,
// and the tune walks the scale and lands on chord tones, so no stretch of it repeats. A fixed seed makes
// the same music at every play. Render allocates nothing: notes live in a fixed pool.
class MusicStream final : public AudioStream {
public:
    MusicStream(const MusicStyle& style, int sampleRate)
        : style_(style), rate_(static_cast<float>(std::max(sampleRate, 8000))), noise_(style.seed) {
        // Samples per sixteenth, kept as a fraction so the tempo does not drift. At 48000 Hz, 96
        // beats per minute gives 7500 samples and 112 gives about 6428.57.
        stepSamples_ = static_cast<double>(rate_) * 60.0 / style_.beatsPerMinute / 4.0;
    }

    void Render(float* out, size_t count) override {
        std::fill(out, out + count, 0.0f);
        size_t done = 0;
        while (done < count) {
            // Steps fire between slices, never inside one, so the music does not depend on the
            // buffer size asked for.
            if (static_cast<double>(clock_) >= nextStep_) {
                Step();
                nextStep_ += stepSamples_;
                continue;
            }
            // Rounding up ends the slice on the first sample at or after the step: from 6400 to a
            // step at 6428.57 it is 29 samples. The minimum of 1 keeps the loop moving.
            const size_t untilStep = static_cast<size_t>(std::ceil(nextStep_ - static_cast<double>(clock_)));
            const size_t n = std::min(count - done, std::max<size_t>(untilStep, 1));
            for (Note& note : notes_) {
                if (note.active) Play(note, out + done, n);
            }
            done += n;
            clock_ += n;
        }
        // Applied to the finished mix, so it changes the loudness and not the balance of the
        // parts.
        for (size_t i = 0; i < count; ++i) out[i] *= style_.gain;
    }

private:
    enum class Timbre : uint8_t { Pad, Bass, Pluck, Lead, Kick, Snare, Hat };

    struct Note {
        // A slot is free when this is false; Start takes the first free one and Play gives it
        // back.
        bool active = false;
        Timbre timbre = Timbre::Pad;
        double phase = 0.0, phase2 = 0.0, step = 0.0;  // cycles, and cycles per sample
        float level = 0.0f;
        // Multiplied by decay or release on each sample, so both fades are exponential.
        float envelope = 1.0f;
        float decay = 1.0f, release = 1.0f;  // per sample, while held and after
        uint32_t age = 0, attack = 1, length = 0;
        float drop = 0.0f;  // the kick's falling pitch
        // Pad, snare and hat sound through this filter, so whoever starts one must set it; left at
        // its default it would mute them.
        Biquad tone;
        Noise noise{1};  // its own, so what a note plays never depends on how the buffers are sliced
    };

    static constexpr int kScale[7] = {0, 2, 4, 5, 7, 9, 11};
    // Scale degrees counted from 0, one per bar: {0, 4, 5, 3} in C major is C, G, A minor, F.
    static constexpr int kProgressions[7][4] = {{0, 4, 5, 3}, {5, 3, 0, 4}, {0, 5, 3, 4}, {3, 4, 2, 5},
                                                {0, 3, 5, 4}, {1, 4, 0, 5}, {3, 0, 4, 5}};
    // One bit per sixteenth of the bar.
    static constexpr uint16_t kLeadRhythms[7] = {0x1111, 0x0505, 0x4545, 0x1511, 0x0151, 0x1145, 0x5101};
    // The lowest bit is the first sixteenth: 0x0141 sounds on sixteenths 0, 6 and 8.
    static constexpr uint16_t kBassRhythms[5] = {0x0101, 0x0141, 0x4101, 0x0909, 0x1111};
    static constexpr uint16_t kKicks[4] = {0x0101, 0x0501, 0x0141, 0x0111};
    // One entry per eighth note: 0 to 2 pick a tone of the chord and 3 is the root an octave
    // higher.
    static constexpr int kArpeggios[4][8] = {{0, 1, 2, 1, 0, 1, 2, 1}, {0, 2, 1, 2, 0, 2, 1, 2}, {2, 1, 0, 1, 2, 1, 0, 1},
                                             {0, 1, 2, 3, 2, 1, 0, 1}};

    static int ScaleNote(int index) {  // semitones above C4 of a step of the major scale
        // Integer division rounds towards zero, so negative steps are shifted by 6 to round down:
        // -1 gives octave -1 and 11 - 12 = -1, the B below C4. Step 8 gives 12 + 2 = 14.
        const int octave = index >= 0 ? index / 7 : (index - 6) / 7;
        return 12 * octave + kScale[index - 7 * octave];
    }
    float Frequency(int semitonesAboveC4) const { return NoteFrequency(60 + style_.key + semitonesAboveC4); }
    uint32_t Samples(float seconds) const { return static_cast<uint32_t>(std::max(seconds * rate_, 1.0f)); }
    // The factor that, applied once per sample, brings the level to about 0.37 after the given
    // time.
    float PerSample(float seconds) const { return std::exp(-1.0f / std::max(seconds * rate_, 1.0f)); }
    // Uses up one draw and returns 0 to n - 1; n must be above 0.
    int Draw(int n) { return static_cast<int>(noise_.NextBits() % static_cast<uint32_t>(n)); }

    // Callers set the filter or the pitch drop through the returned pointer before the next slice
    // is played, and have to allow for null when the pool is full.
    Note* Start(Timbre timbre, float frequency, float level, float attack, float hold, float decay, float release) {
        for (Note& note : notes_) {
            if (note.active) continue;
            note = Note{};
            note.active = true;
            note.timbre = timbre;
            note.step = frequency / rate_;
            // Pads start at a random point so that the tones of a chord do not line up; the other
            // timbres start their sines at zero, which avoids a click.
            note.phase = timbre == Timbre::Pad ? noise_.Uniform() : 0.0;
            note.phase2 = noise_.Uniform();
            note.level = level;
            note.noise = Noise(noise_.NextBits());
            note.attack = Samples(attack);
            note.length = Samples(hold);
            note.decay = PerSample(decay);
            note.release = PerSample(release);
            return &note;
        }
        return nullptr;  // a full pool drops the note rather than cut one that sounds
    }

    void Step() {
        const int sixteenth = step_ % 16;
        const int bar = (step_ / 16) % 4;
        const float stepSeconds = static_cast<float>(stepSamples_ / rate_);
        // Must come first: it sets the chord and patterns that the rest of this step reads.
        if (sixteenth == 0) StartBar(bar, stepSeconds);
        const uint16_t bit = static_cast<uint16_t>(1u << sixteenth);
        const int* chord = chord_;

        if (sixteenth % 2 == 0 && arpeggio_ >= 0) {
            const int slot = kArpeggios[arpeggio_][sixteenth / 2];
            const int note = slot < 3 ? chord[slot] + 12 : chord[0] + 24;
            Start(Timbre::Pluck, Frequency(note), 0.11f, 0.003f, 0.05f, 0.14f, 0.05f);
        }
        if ((bassRhythm_ & bit) != 0) {
            // The bass sits two octaves below the chord's root. A note on sixteenth 14 is raised
            // an octave half the time, as a lead into the next bar.
            const int octave = (sixteenth == 14 && Draw(2) == 0) ? -12 : -24;
            Start(Timbre::Bass, Frequency(chord[0] % 12 + octave), 0.32f, 0.006f, 1.6f * stepSeconds, 0.45f, 0.06f);
        }
        if (style_.lead > 0.0f && leadOn_ && (leadRhythm_ & bit) != 0) {
            // Counts the sixteenths to the tune's next note or the end of the bar. In 0x5101 the
            // note at 0 has a gap of 8, which is capped at 6 and held for 5.1 steps.
            int gap = 1;
            while (sixteenth + gap < 16 && (leadRhythm_ & (1u << (sixteenth + gap))) == 0) ++gap;
            // The tune moves before it sounds; sixteenths 0 and 8 count as strong.
            MoveTune(sixteenth % 8 == 0);
            Start(Timbre::Lead, Frequency(ScaleNote(tune_)), 0.15f * style_.lead, 0.012f,
                  std::min(gap, 6) * stepSeconds * 0.85f, 0.6f, 0.08f);
        }
        if (drumsOn_ && style_.drums > 0.0f) {
            if ((kick_ & bit) != 0) {
                if (Note* n = Start(Timbre::Kick, 48.0f, 0.55f * style_.drums, 0.001f, 0.25f, 0.12f, 0.03f)) {
                    n->drop = 1.0f;
                }
            }
            // Beats two and four, plus the last three sixteenths of the bar when a fill was drawn.
            if (sixteenth == 4 || sixteenth == 12 || (fill_ && sixteenth >= 13)) {
                if (Note* n = Start(Timbre::Snare, 185.0f, 0.28f * style_.drums, 0.001f, 0.12f, 0.07f, 0.03f)) {
                    n->tone = Biquad::BandPass(1900.0f, 0.8f, rate_);
                }
            }
        }
        // The hats do not look at drumsOn_, so a phrase without kick and snare still keeps its
        // pulse. Even sixteenths get a hat only in busy bars, one time in three.
        if (style_.drums > 0.0f && (sixteenth % 2 == 1 || (busyHats_ && Draw(3) == 0))) {
            const float accent = sixteenth % 4 == 2 ? 1.0f : 0.6f;
            if (Note* n = Start(Timbre::Hat, 0.0f, 0.07f * style_.drums * accent, 0.0005f, 0.02f, 0.025f, 0.01f)) {
                n->tone = Biquad::HighPass(7000.0f, 0.707f, rate_);
            }
        }
        ++step_;
    }

    void StartBar(int bar, float stepSeconds) {
        if (bar == 0) {
            int next = Draw(7);
            // The offset is 1 to 6 out of 7, so the sum cannot come back to the same progression.
            if (next == progression_) next = (next + 1 + Draw(6)) % 7;
            progression_ = next;
            // Now and then a lighter phrase: no drums, or no tune, never twice running.
            const int shape = Draw(6);
            // The first phrase is never light, so the piece opens with all its parts.
            const bool light = !lastLight_ && shape < 2 && phrase_ > 0;
            drumsOn_ = !(light && shape == 0);
            leadOn_ = !(light && shape == 1);
            lastLight_ = light;
            ++phrase_;
        }
        const int degree = kProgressions[progression_][bar];
        chordDegree_ = degree;
        // Taking every other step of the scale stacks a triad: degree 5 gives 9, 12 and 16, which
        // is A, C, E.
        for (int k = 0; k < 3; ++k) chord_[k] = ScaleNote(degree + 2 * k);
        const float barSeconds = 16.0f * stepSeconds;
        for (int k = 0; k < 3; ++k) {
            // A 30 s decay keeps the pad nearly level for the whole bar, and the release lets it
            // overlap the next chord. The filters here are built for the stream's own rate, not
            // kRate.
            if (Note* n = Start(Timbre::Pad, Frequency(chord_[k]), 0.085f, 0.3f, barSeconds, 30.0f, 0.35f)) {
                n->tone = Biquad::LowPass(1300.0f, 0.707f, rate_);
            }
        }
        arpeggio_ = Draw(5) - 1;  // -1: a bar with no arpeggio
        bassRhythm_ = kBassRhythms[Draw(5)];
        leadRhythm_ = kLeadRhythms[Draw(7)];
        kick_ = kKicks[Draw(4)];
        // Fills are drawn only in the last bar of a phrase, where they lead into the next one.
        fill_ = bar == 3 && Draw(3) == 0;
        busyHats_ = Draw(4) == 0;
    }

    // The tune steps along the scale; on the strong sixteenths it lands on the nearest tone of the chord.
    void MoveTune(bool strong) {
        if (strong) {
            int best = tune_;
            // The search widens one step at a time on both sides. Tones of a triad lie at most
            // three steps apart, so one is found within a step, and a tie is settled by a coin
            // toss.
            for (int d = 0; d <= 3; ++d) {
                const int up = tune_ + d, down = tune_ - d;
                auto inChord = [this](int i) {
                    // Adding 7 before the second remainder keeps the result in 0 to 6 for negative
                    // differences too.
                    const int above = ((i - chordDegree_) % 7 + 7) % 7;
                    return above == 0 || above == 2 || above == 4;
                };
                if (inChord(up) && (d == 0 || Draw(2) == 0 || !inChord(down))) {
                    best = up;
                    break;
                }
                if (inChord(down)) {
                    best = down;
                    break;
                }
            }
            tune_ = best;
        } else {
            const int moves[6] = {-2, -1, -1, 1, 1, 2};
            tune_ += moves[Draw(6)];
        }
        // Holds the tune to steps 7 to 16, C5 to E6 before the key is added. No move is larger
        // than 2, so one correction is enough: 16 + 2 = 18 returns to 16.
        if (tune_ < 7) tune_ += 2;
        if (tune_ > 16) tune_ -= 2;
    }

    void Play(Note& note, float* out, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const float rise = note.age < note.attack ? static_cast<float>(note.age) / static_cast<float>(note.attack) : 1.0f;
            // While held the note follows its decay, and from `length` on its release, without a
            // jump in level between them.
            note.envelope *= note.age < note.length ? note.decay : note.release;
            float v = 0.0f;
            switch (note.timbre) {
                case Timbre::Pad:
                    note.phase += note.step;
                    // The second saw runs 0.4 percent sharp, so near C4 the two beat about once a
                    // second and the pad seems to move.
                    note.phase2 += note.step * 1.004;
                    v = note.tone.Process(BlepSaw(note.phase, note.step) + BlepSaw(note.phase2, note.step * 1.004));
                    break;
                case Timbre::Bass:
                    note.phase += note.step;
                    v = Sine()(note.phase) + 0.3f * Sine()(2.0 * note.phase);
                    break;
                case Timbre::Pluck:
                    note.phase += note.step;
                    v = Sine()(note.phase) + 0.25f * Sine()(3.0 * note.phase);
                    break;
                case Timbre::Lead:
                    note.phase += note.step;
                    v = Sine()(note.phase) + 0.3f * Sine()(2.0 * note.phase) + 0.1f * Sine()(3.0 * note.phase);
                    break;
                case Timbre::Kick:
                    // A drop of 1 starts the 48 Hz kick at 153.6 Hz, and the pitch falls back as
                    // drop shrinks.
                    note.phase += note.step * (1.0f + 2.2f * note.drop);
                    note.drop *= 0.9992f;
                    v = Sine()(note.phase);
                    break;
                case Timbre::Snare:
                    note.phase += note.step;
                    v = note.tone.Process(note.noise.Signed()) * 1.6f + 0.35f * Sine()(note.phase);
                    break;
                case Timbre::Hat:
                    v = note.tone.Process(note.noise.Signed());
                    break;
            }
            out[i] += v * note.level * note.envelope * rise;
            ++note.age;
            // The slot is freed once the hold is over and the envelope is about 80 dB down, too
            // quiet to click. A note that fades early still keeps its slot until its hold ends.
            if (note.age >= note.length && note.envelope < 1e-4f) {
                note.active = false;
                return;
            }
        }
    }

    MusicStyle style_;
    float rate_;
    // Used for choosing and starting notes; once started, a note draws from its own generator.
    Noise noise_;
    double stepSamples_ = 1.0;
    // At 0, so the first step fires before the first sample.
    double nextStep_ = 0.0;
    uint64_t clock_ = 0;
    uint64_t step_ = 0;
    std::array<Note, 40> notes_{};
    // -1 matches no progression, so the first draw is taken as it comes.
    int progression_ = -1, chordDegree_ = 0, phrase_ = 0;
    int chord_[3] = {0, 4, 7};
    int tune_ = 11, arpeggio_ = 0;
    uint16_t bassRhythm_ = 0, leadRhythm_ = 0, kick_ = 0;
    bool drumsOn_ = true, leadOn_ = true, fill_ = false, busyHats_ = false, lastLight_ = false;
};

AudioClipData StreamedMusic(const MusicStyle& style) {
    AudioClipData clip;
    clip.name = style.name;
    clip.sampleRate = kSynthRate;
    // The style is captured by value because the caller's is a temporary. Each call builds a new
    // stream from the same seed, so playback starts from the beginning of the piece.
    clip.stream = [style](int sampleRate) -> std::unique_ptr<AudioStream> {
        return std::make_unique<MusicStream>(style, sampleRate);
    };
    return clip;
}

}  // namespace

// At 96 beats per minute a four-bar phrase lasts 10 s.
AudioClipData MakeMusic() { return StreamedMusic({"music", 808, 96.0f, 0, 0.55f, 0.8f, 1.0f}); }

// Faster, a whole tone higher and with the full kit, but the tune and the overall level are lower
// than in the menu's piece.
AudioClipData MakeGameMusic() { return StreamedMusic({"game_music", 4242, 112.0f, 2, 1.0f, 0.6f, 0.75f}); }

AudioClipData MakeVoiceFallbackTone(const std::string& name, int variant) {
    std::vector<float> out = Buffer(0.4f);
    // Variants step up by whole tones from 520 Hz to about 1167 Hz and repeat after eight, so
    // different lines can be told apart.
    const float f1 = 520.0f * std::pow(2.0f, static_cast<float>(variant % 8) / 6.0f);
    const float f2 = f1 * 1.25f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = SampleTime(i);
        float v = (Sine()(f1 * t) + 0.2f * Sine()(2.0f * f1 * t)) * Gate(t, 0.01f, 0.05f, 0.17f);
        // Negative until 0.18 s, where Gate returns 0. The second tone, a major third higher, then
        // lasts 0.22 s and ends with the buffer.
        const float second = t - 0.18f;
        v += (Sine()(f2 * second) + 0.2f * Sine()(2.0f * f2 * second)) * Gate(second, 0.01f, 0.12f, 0.22f);
        out[i] = v;
    }
    AudioClipData clip = Finish("", out, 0.6f);
    clip.name = name;
    return clip;
}

}  // namespace dunk
