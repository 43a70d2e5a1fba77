// Sections: synthesis helpers · the effects · registration
#include "app/sound_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clips.h"
#include "platform/log/log.h"

namespace verdict {

namespace {

constexpr int kRate = 22050;  // Hz; plenty for effects, half the work of 44.1 kHz
constexpr float kTau = 6.28318530718f;

// --- synthesis helpers ---

using Wave = std::vector<float>;

// The fraction of a sample is dropped: 0.35 s is 7717.5 samples and gives 7717. A negative length
// gives an empty wave.
Wave Silence(float seconds) {
    return Wave(size_t(std::max(0.f, seconds) * kRate), 0.f);
}
float TimeOf(size_t i) {
    return float(i) / kRate;
}

// A small, seeded noise source (the same sounds every run).
struct Noise {
    uint32_t state;
    // The xor shifts would keep a state of zero at zero for good; the + 1 gives seed 0 a state of
    // 1. The multiplication may wrap, which is defined for unsigned numbers.
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 1) {}
    float operator()() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to the range -1 to 1.
        return float(state) / float(UINT32_MAX) * 2 - 1;
    }
};

// One-pole filters: cheap and good enough for noise colouring.
struct LowPass {
    // The output moves the share `a` of the way towards each input: a cutoff of 180 Hz gives about
    // 0.05. `y` carries over between samples, so each signal needs its own filter, fed in order.
    float a, y = 0;
    explicit LowPass(float cutoff) : a(1 - std::exp(-kTau * cutoff / kRate)) {}
    float operator()(float x) { return y += a * (x - y); }
};
struct HighPass {
    LowPass low;
    explicit HighPass(float cutoff) : low(cutoff) {}
    // What the low-pass lets through is subtracted, leaving the fast part.
    float operator()(float x) { return x - low(x); }
};
// A resonant band-pass (state-variable filter).
struct BandPass {
    // `f` sets the centre and nears 2 at half the sample rate, so centres must stay well below
    // that. `q` is the damping: a higher resonance makes it smaller and the band narrower.
    float f, q, low = 0, band = 0;
    BandPass(float centre, float resonance)
        : f(2 * std::sin(kTau * 0.5f * centre / kRate)), q(1 / resonance) {}
    float operator()(float x) {
        // The order matters: `low` takes the previous band, then `high` needs the new `low`.
        low += f * band;
        float high = x - low - q * band;
        band += f * high;
        return band;
    }
};

// `seconds` is a time constant, not a length: the level is 0.37 after it and still 0.05 after
// three times as long.
float Decay(float t, float seconds) {
    return std::exp(-t / seconds);
}
float Attack(float t, float seconds) {
    return seconds > 0 ? std::min(1.f, t / seconds) : 1.f;
}

// Adds `part` into `into` starting at `at` seconds, scaled.
void Mix(Wave& into, const Wave& part, float at, float gain = 1) {
    size_t start = size_t(std::max(0.f, at) * kRate);
    // Grows the target when the part reaches past its end, so an effect can start from an empty
    // wave. Overlapping parts add up, and Finish brings the sum back to its peak.
    if (into.size() < start + part.size()) into.resize(start + part.size(), 0.f);
    for (size_t i = 0; i < part.size(); ++i) into[start + i] += part[i] * gain;
}

// Scales to a peak of `peak` and fades the last few milliseconds so nothing clicks.
Wave Finish(Wave w, float peak = 0.9f, bool fadeEnd = true) {
    float max = 0;
    for (float v : w) max = std::max(max, std::fabs(v));
    // A silent wave has no peak to divide by and stays as it is.
    if (max > 0)
        for (float& v : w) v *= peak / max;
    if (fadeEnd) {
        // 110 samples, about 5 ms, or the whole wave if it is shorter. The loop counts from the
        // end, so the very last sample becomes 0.
        size_t fade = std::min(w.size(), size_t(kRate / 200));
        for (size_t i = 0; i < fade; ++i) w[w.size() - 1 - i] *= float(i) / float(fade);
    }
    return w;
}

// A loop: the end is cross-faded into the start so it repeats without a seam.
Wave Loop(Wave w, float crossfade) {
    // At most half the wave, so the faded start and the end never overlap.
    size_t n = std::min(w.size() / 2, size_t(crossfade * kRate));
    Wave out(w.begin(), w.end() - long(n));
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / float(n);
        // The first sample is purely the one that followed the shortened end in `w`, so the jump
        // back continues the sound. The result is shorter than the input by the crossfade.
        out[i] = out[i] * t + w[w.size() - n + i] * (1 - t);
    }
    return out;
}

// --- the effects ---

// A hard wooden knock: a short click of noise over two damped body resonances.
Wave Knock(uint32_t seed, float pitch = 1) {
    Wave w = Silence(0.35f);
    Noise noise(seed);
    BandPass body(180 * pitch, 6), crack(1400 * pitch, 3);
    for (size_t i = 0; i < w.size(); ++i) {
        float t = TimeOf(i);
        // A burst of a few milliseconds strikes both resonances, which ring on after it has died
        // away.
        float hit = noise() * Decay(t, 0.004f);
        w[i] = body(hit) * 3 * Decay(t, 0.09f) + crack(hit) * Decay(t, 0.02f) +
               0.5f * std::sin(kTau * 95 * pitch * t) * Decay(t, 0.06f);
    }
    return w;
}

Wave Gavel() {
    return Finish(Knock(1));
}

Wave GavelTriple() {
    Wave w;
    // Each knock lasts 0.35 s but starts 0.32 s after the last, so they overlap slightly: 0.64 +
    // 0.35 gives the 0.99 s listed in kEffects.
    for (int i = 0; i < 3; ++i) Mix(w, Knock(uint32_t(10 + i), 1 + 0.03f * float(i)), 0.32f * float(i));
    return Finish(w);
}

Wave CallForSilence() {
    Wave w;
    Mix(w, Knock(21, 1.2f), 0, 0.5f);
    Mix(w, Knock(22, 1.25f), 0.22f, 0.5f);
    Wave hush = Silence(1.4f);
    Noise noise(23);
    BandPass hiss(3800, 1.2f);
    for (size_t i = 0; i < hush.size(); ++i) {
        float t = TimeOf(i);
        // Rises for 0.12 s, holds until 0.9 s, then falls in a straight line to 0 at 1.4 s.
        float envelope = Attack(t, 0.12f) * std::min(1.f, (1.4f - t) / 0.5f);
        hush[i] = hiss(noise()) * envelope * 0.8f;
    }
    Mix(w, hush, 0.55f);
    return Finish(w);
}

Wave CrowdMurmur() {
    Wave w = Silence(4.6f);
    Noise noise(31);
    // A dozen "voices": noise through a vowel-like band, switched on and off like speech.
    for (int v = 0; v < 12; ++v) {
        // The remainders by 5 and 7 repeat together only after 35 voices, so no two of the twelve
        // share both bands.
        BandPass formant1(300 + 60 * float(v % 5), 4), formant2(900 + 130 * float(v % 7), 5);
        float rate = 2.5f + 0.4f * float(v % 4), phase = float(v) * 0.7f;
        for (size_t i = 0; i < w.size(); ++i) {
            float t = TimeOf(i);
            // Cutting off the negative half of the sine makes the pauses between syllables; the
            // slow second sine moves each voice's loudness between 0.2 and 1.
            float syllables = std::max(0.f, std::sin(kTau * rate * t + phase)) *
                              (0.6f + 0.4f * std::sin(kTau * 0.31f * t + float(v)));
            float n = noise();
            w[i] += (formant1(n) + 0.5f * formant2(n)) * syllables * 0.15f;
        }
    }
    LowPass soften(2500);
    // Done before Loop: the filter starts from zero, and running it afterwards would put that
    // start at the seam.
    for (float& s : w) s = soften(s);
    return Finish(Loop(w, 0.6f), 0.6f, false);
}

Wave Chime(const std::vector<float>& notes, float spacing, float ring) {
    Wave w;
    for (size_t n = 0; n < notes.size(); ++n) {
        Wave note = Silence(ring);
        for (size_t i = 0; i < note.size(); ++i) {
            float t = TimeOf(i);
            float f = notes[n];
            // Three partials, the last slightly off a pure multiple. By the end of the note the
            // decay has brought it down to about 6 percent.
            note[i] = (std::sin(kTau * f * t) + 0.4f * std::sin(kTau * 2 * f * t) +
                       0.15f * std::sin(kTau * 3.01f * f * t)) *
                      Attack(t, 0.005f) * Decay(t, ring * 0.35f);
        }
        Mix(w, note, spacing * float(n));
    }
    return Finish(w);
}

Wave Sustain() {
    return Chime({523.25f, 659.25f, 783.99f, 1046.5f}, 0.09f, 0.9f);
}

Wave Overrule() {
    Wave w = Silence(0.9f);
    for (size_t i = 0; i < w.size(); ++i) {
        float t = TimeOf(i);
        float f = t < 0.4f ? 220.f : 165.f;  // two falling notes
        // Time since the current note began, so the second note gets its own attack and decay.
        float local = t < 0.4f ? t : t - 0.4f;
        float square =
            std::sin(kTau * f * t) + std::sin(kTau * 3 * f * t) / 3 + std::sin(kTau * 5 * f * t) / 5;
        // The level dips just before the change of note: at 0.38 s it is 0.02 / 0.05 + 0.2 = 0.6.
        w[i] = square * Attack(local, 0.01f) * std::min(1.f, (0.4f - std::fmod(t, 0.4f)) / 0.05f + 0.2f) *
               Decay(local, 0.5f);
    }
    LowPass soften(1800);
    for (float& s : w) s = soften(s);
    return Finish(w);
}

Wave PrisonDoor() {
    Wave w = Silence(1.6f);
    Noise noise(41);
    // A slam of iron: inharmonic partials ringing down, and a lock clicking shut after it.
    const float partials[] = {210, 487, 831, 1243, 1760, 2390};
    for (size_t i = 0; i < w.size(); ++i) {
        float t = TimeOf(i);
        float ring = 0;
        // Higher partials die sooner, from 0.5 s for the lowest to about 0.08 s for the sixth. The
        // bound must match the size of `partials`.
        for (size_t p = 0; p < 6; ++p)
            ring += std::sin(kTau * partials[p] * t + float(p)) * Decay(t, 0.5f / float(p + 1));
        w[i] = ring * 0.4f + noise() * Decay(t, 0.03f);
    }
    Mix(w, Knock(42, 3.f), 0.55f, 0.5f);
    Mix(w, Knock(43, 3.4f), 0.62f, 0.35f);
    return Finish(w);
}

Wave Boom() {
    Wave w = Silence(2.2f);
    Noise noise(51);
    LowPass rumble(180);
    float phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        float t = TimeOf(i);
        float f = 30 + 60 * Decay(t, 0.25f);  // the thump falls in pitch
        // The phase is summed step by step because the frequency changes; multiplying the current
        // frequency by t would give a wrong pitch.
        phase += kTau * f / kRate;
        w[i] = std::sin(phase) * Decay(t, 0.6f) + rumble(noise()) * 4 * Decay(t, 0.7f) +
               noise() * Decay(t, 0.05f) * 0.6f;
    }
    return Finish(w, 0.95f);
}

Wave ElectricBuzz() {
    Wave w = Silence(2.5f);
    Noise noise(61);
    HighPass crackle(3000);
    for (size_t i = 0; i < w.size(); ++i) {
        float t = TimeOf(i);
        float saw = 0;
        for (int h = 1; h <= 8; ++h) saw += std::sin(kTau * 100 * float(h) * t) / float(h);
        // The noise exceeds 0.97 in about 1.5 percent of the samples, and only those get the loud
        // gain.
        float sparks = crackle(noise()) * (noise() > 0.97f ? 4.f : 0.3f);
        w[i] = saw * (0.7f + 0.3f * std::sin(kTau * 7 * t)) + sparks;
    }
    // The loop is 2.5 - 0.5 = 2 s long, which holds whole cycles of both the 100 Hz hum and the 7
    // Hz flutter, so the cross-faded parts are in phase.
    return Finish(Loop(w, 0.5f), 0.7f, false);
}

Wave Keystroke(uint32_t seed) {
    Wave w = Silence(0.06f);
    Noise noise(seed);
    HighPass click(2500);
    for (size_t i = 0; i < w.size(); ++i) {
        float t = TimeOf(i);
        w[i] = click(noise()) * Decay(t, 0.006f) + 0.3f * std::sin(kTau * 1900 * t) * Decay(t, 0.01f);
    }
    return w;
}

Wave Typing() {
    return Finish(Keystroke(71), 0.6f);
}

Wave TypingLoop() {
    Wave w = Silence(1.2f);
    const float at[] = {0, 0.11f, 0.2f, 0.34f, 0.43f, 0.58f, 0.66f, 0.79f, 0.9f, 1.02f};
    for (size_t k = 0; k < 10; ++k)
        Mix(w, Keystroke(uint32_t(80 + k)), at[k], 0.8f + 0.2f * float(k % 3) / 2);
    // The last key ends at 1.08 s; the added silence fixes the loop at 1.2 s and keeps the rhythm
    // across the repeat.
    w.resize(size_t(1.2f * kRate));
    return Finish(w, 0.6f, false);
}

}  // namespace

// --- registration ---

namespace {

struct Effect {
    Wave (*make)();
    // Must match what `make` returns after mixing and looping: CrowdMurmur builds 4.6 s, and its
    // loop takes off 0.6.
    float seconds;  // its length, known before it is made
};

// In the order of kSoundEffectNames.
constexpr Effect kEffects[] = {
    {Gavel, 0.35f},      {GavelTriple, 0.99f}, {CallForSilence, 1.95f}, {CrowdMurmur, 4.f},
    {Sustain, 1.17f},    {Overrule, 0.9f},     {PrisonDoor, 1.6f},      {Boom, 2.2f},
    {ElectricBuzz, 2.f}, {Typing, 0.06f},      {TypingLoop, 1.2f},
};
// Checks the count only; a swapped pair would still compile and play under the wrong name.
static_assert(std::size(kEffects) == kSoundEffectNames.size());

constexpr float kLengthSlack = 0.01f;  // s an effect may differ from its listed length

}  // namespace

int RegisterSoundEffects(engine::AudioClips& clips) {
    int added = 0;
    for (size_t i = 0; i < kSoundEffectNames.size(); ++i) {
        std::string name(kSoundEffectNames[i]);
        // A clip already present under the name is kept, so a second call adds nothing and returns
        // 0.
        if (clips.Contains(name)) continue;
        const Effect effect = kEffects[i];
        // Effect and name are captured by value because the loop's variables are gone if the clip
        // calls this later.
        clips.Add(engine::AudioClip::Synthesised(name, effect.seconds, kRate, [effect, name] {
            Wave w = effect.make();
            const float made = float(w.size()) / kRate;
            // A wrong length is only logged; the wave is used all the same.
            if (std::fabs(made - effect.seconds) > kLengthSlack)
                engine::Log::Warn("Sound effect {} came out {:.3f} s long instead of {:.3f} s", name, made,
                                  effect.seconds);
            return w;
        }));
        ++added;
    }
    return added;
}

}  // namespace verdict
