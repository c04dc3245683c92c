#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gw {
namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kRate = ClipSynth::kSampleRate;

// Small deterministic noise source; each clip seeds its own so clips never depend on each other.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// Two-pole resonator, used for formants and for colouring noise.
class Resonator {
public:
    Resonator(double freq, double bandwidth) {
        const double r = std::exp(-kTau * bandwidth / kRate);
        a1_ = 2.0 * r * std::cos(kTau * freq / kRate);
        a2_ = -r * r;
        gain_ = 1.0 - r;
    }
    double process(double x) {
        const double y = gain_ * x + a1_ * y1_ + a2_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double a1_ = 0, a2_ = 0, gain_ = 1, y1_ = 0, y2_ = 0;
};

std::vector<double> silence(double seconds) {
    return std::vector<double>(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0);
}

double envelopeAR(double t, double attack, double release, double length) {
    if (t < 0.0 || t > length) return 0.0;
    if (t < attack) return t / attack;
    if (t > length - release) return std::max(0.0, (length - t) / release);
    return 1.0;
}

// Scales the mix so its peak sits at `peak` of full scale, then converts to 16-bit.
std::shared_ptr<const AudioClip> finish(const std::string& name, const std::vector<double>& mix,
                                        double peak) {
    double maxAbs = 0.0;
    for (double v : mix)
        maxAbs = std::max(maxAbs, std::abs(v));
    const double scale = maxAbs > 0.0 ? peak / maxAbs : 0.0;
    std::vector<std::int16_t> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[i] * scale, -1.0, 1.0) * 32767.0));
    return std::make_shared<const AudioClip>(name, ClipSynth::kSampleRate, std::move(out));
}

// Filtered noise that loops: the tail past the loop length is cross-faded into the head, so the last
// sample runs straight on into the first.
std::vector<double> loopedNoise(std::size_t length, std::uint32_t seed, double freq, double bandwidth) {
    const std::size_t fade = std::min<std::size_t>(length / 4, static_cast<std::size_t>(0.05 * kRate));
    Noise noise(seed);
    Resonator filter(freq, bandwidth);
    std::vector<double> raw(length + fade);
    for (auto& v : raw)
        v = filter.process(noise.next());
    std::vector<double> out(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(length));
    for (std::size_t i = 0; i < fade; ++i) {
        const double w = static_cast<double>(i) / static_cast<double>(fade);
        out[i] = raw[i] * w + raw[length + i] * (1.0 - w);
    }
    return out;
}

double noteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Adds one soft electric-piano-like note (sine with a touch of second harmonic, exponential decay).
void addNote(std::vector<double>& mix, double start, double length, double hz, double gain) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env =
            std::min(1.0, t / 0.01) * std::exp(-3.0 * t / length) * envelopeAR(t, 0.0, 0.05, length);
        mix[first + i] += gain * env * (std::sin(kTau * hz * t) + 0.25 * std::sin(kTau * 2.0 * hz * t));
    }
}

} // namespace

const std::vector<std::string>& ClipSynth::builtinNames() {
    static const std::vector<std::string> names = {
        "engine_hum",  "horn",          "button_click", "interaction_chime", "clock_tick",
        "crane_motor", "crane_trolley", "crane_hoist",  "shout_1",           "shout_2",
        "shout_3",     "typing_click",  "music_loop"};
    return names;
}

namespace {
// Each built-in clip's length, known before it is made (as silence() sizes it).
double builtinSeconds(const std::string& name) {
    static const std::vector<std::pair<std::string, double>> lengths = {
        {"engine_hum", 1.0},  {"horn", 0.6},        {"button_click", 0.035}, {"interaction_chime", 0.9},
        {"clock_tick", 0.06}, {"crane_motor", 1.0}, {"crane_trolley", 1.0},  {"crane_hoist", 1.0},
        {"shout_1", 0.42},    {"shout_2", 0.36},    {"shout_3", 0.5},        {"typing_click", 0.025},
        {"music_loop", 8.0}};
    for (const auto& [n, seconds] : lengths)
        if (n == name) return seconds;
    return -1.0;
}
} // namespace

std::shared_ptr<const AudioClip> ClipSynth::build(const std::string& name) {
    double seconds = builtinSeconds(name);
    if (seconds < 0.0) return nullptr;
    // Made when first heard: a silent (headless) run never makes any.
    const auto count = static_cast<std::size_t>(std::lround(seconds * kRate));
    return std::make_shared<const AudioClip>(name, kSampleRate, count,
                                             [name] { return buildNow(name)->samples(); });
}

std::shared_ptr<const AudioClip> ClipSynth::buildNow(const std::string& name) {
    if (name == "engine_hum") return engineHum();
    if (name == "horn") return horn();
    if (name == "button_click") return buttonClick();
    if (name == "interaction_chime") return interactionChime();
    if (name == "clock_tick") return clockTick();
    if (name == "crane_motor") return craneMotor(0);
    if (name == "crane_trolley") return craneMotor(1);
    if (name == "crane_hoist") return craneMotor(2);
    if (name == "shout_1") return shout(0);
    if (name == "shout_2") return shout(1);
    if (name == "shout_3") return shout(2);
    if (name == "typing_click") return typingClick();
    if (name == "music_loop") return musicLoop();
    return nullptr;
}

std::shared_ptr<const AudioClip> ClipSynth::engineHum() {
    // One second holding whole cycles of every partial (all integer hertz), so the loop is seamless.
    auto mix = silence(1.0);
    const auto rumble = loopedNoise(mix.size(), 0xE16u, 90.0, 40.0);
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Firing pulses of a four-cylinder idle at 45 Hz, with the crank at half that.
        const double firing = std::pow(0.5 + 0.5 * std::sin(kTau * 45.0 * t), 4.0);
        const double crank = 0.4 * std::sin(kTau * 22.0 * t + 0.3);
        const double body = 0.5 * std::sin(kTau * 90.0 * t) + 0.25 * std::sin(kTau * 135.0 * t);
        mix[i] = firing + crank + body + 3.6 * rumble[i];
    }
    return finish("engine_hum", mix, 0.7);
}

std::shared_ptr<const AudioClip> ClipSynth::horn() {
    const double length = 0.6;
    auto mix = silence(length);
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0.0;
        // A two-tone car horn (F and A), made of a few odd harmonics for its brassy edge.
        for (double hz : {349.0, 440.0})
            for (int h = 1; h <= 7; h += 2)
                v += std::sin(kTau * hz * h * t) / h;
        mix[i] = std::tanh(1.5 * v) * envelopeAR(t, 0.015, 0.06, length);
    }
    return finish("horn", mix, 0.8);
}

std::shared_ptr<const AudioClip> ClipSynth::buttonClick() {
    const double length = 0.035;
    auto mix = silence(length);
    Noise noise(0xC11Cu);
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        mix[i] = std::exp(-t / 0.006) * (0.6 * noise.next() + std::sin(kTau * 1800.0 * t));
    }
    return finish("button_click", mix, 0.6);
}

std::shared_ptr<const AudioClip> ClipSynth::interactionChime() {
    const double length = 0.9;
    auto mix = silence(length);
    // Two bell strikes a fifth apart; inharmonic partials make them ring like metal.
    const struct { double start, hz; } strikes[] = {{0.0, 1046.5}, {0.12, 1568.0}};
    for (const auto& s : strikes) {
        for (std::size_t i = static_cast<std::size_t>(s.start * kRate); i < mix.size(); ++i) {
            const double t = static_cast<double>(i) / kRate - s.start;
            const double env = std::min(1.0, t / 0.003) * std::exp(-t / 0.25);
            mix[i] += env * (std::sin(kTau * s.hz * t) + 0.4 * std::sin(kTau * s.hz * 2.76 * t) +
                             0.2 * std::sin(kTau * s.hz * 5.4 * t));
        }
    }
    for (std::size_t i = 0; i < mix.size(); ++i)
        mix[i] *= envelopeAR(static_cast<double>(i) / kRate, 0.0, 0.05, length);
    return finish("interaction_chime", mix, 0.6);
}

std::shared_ptr<const AudioClip> ClipSynth::clockTick() {
    const double length = 0.06;
    auto mix = silence(length);
    Noise noise(0x71Cu);
    Resonator wood(3200.0, 400.0);
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        mix[i] =
            std::exp(-t / 0.008) * (wood.process(noise.next()) * 8.0 + 0.5 * std::sin(kTau * 2400.0 * t));
    }
    return finish("clock_tick", mix, 0.7);
}

std::shared_ptr<const AudioClip> ClipSynth::craneMotor(int variant) {
    static const char* names[] = {"crane_motor", "crane_trolley", "crane_hoist"};
    variant = std::clamp(variant, 0, 2);
    const double base[] = {100.0, 140.0, 80.0};
    const double whine[] = {600.0, 820.0, 460.0};
    auto mix = silence(1.0);
    const auto gear =
        loopedNoise(mix.size(), 0xC4A0u + static_cast<std::uint32_t>(variant), whine[variant] * 2.0, 120.0);
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = base[variant];
        // Sawtooth of whole cycles per second plus the gearbox whine: seamless over one second.
        double saw = 0.0;
        for (int h = 1; h <= 8; ++h)
            saw += std::sin(kTau * f * h * t) / h;
        mix[i] = 0.5 * saw + 0.35 * std::sin(kTau * whine[variant] * t) + 2.0 * gear[i];
    }
    return finish(names[variant], mix, 0.6);
}

std::shared_ptr<const AudioClip> ClipSynth::shout(int variant) {
    static const char* names[] = {"shout_1", "shout_2", "shout_3"};
    variant = std::clamp(variant, 0, 2);
    // Voice pitch glide (start, end) and the two formants of the vowel ("hey", "oi", "ah").
    const struct {
        double pitchStart, pitchEnd, f1, f2, length;
    } v[] = {{260.0, 200.0, 530.0, 1840.0, 0.42},
             {180.0, 140.0, 570.0, 840.0, 0.36},
             {320.0, 240.0, 750.0, 1220.0, 0.5}};
    const auto& s = v[variant];
    auto mix = silence(s.length);
    Noise noise(0x5B0u + static_cast<std::uint32_t>(variant));
    Resonator f1(s.f1, 90.0), f2(s.f2, 120.0), f3(2600.0, 200.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double pitch = s.pitchStart + (s.pitchEnd - s.pitchStart) * (t / s.length);
        phase += pitch / kRate;
        // Glottal pulse train (a sharp saw), a breathy "h" at the onset, then the vowel's formants.
        const double glottal = (phase - std::floor(phase)) * 2.0 - 1.0;
        const double breath = t < 0.06 ? noise.next() * (1.0 - t / 0.06) : 0.0;
        const double src = glottal * std::min(1.0, t / 0.05) + breath;
        mix[i] = (f1.process(src) * 1.0 + f2.process(src) * 0.6 + f3.process(src) * 0.2) *
                 envelopeAR(t, 0.02, 0.12, s.length);
    }
    return finish(names[variant], mix, 0.8);
}

std::shared_ptr<const AudioClip> ClipSynth::typingClick() {
    const double length = 0.025;
    auto mix = silence(length);
    Noise noise(0x7E9u);
    Resonator key(4200.0, 900.0);
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        mix[i] = std::exp(-t / 0.004) * key.process(noise.next());
    }
    return finish("typing_click", mix, 0.5);
}

std::shared_ptr<const AudioClip> ClipSynth::musicLoop() {
    // Four bars of 4/4 at 120 bpm: C, G, Am, F; a bass on each beat and an arpeggio on the eighths.
    // Every note ends inside the loop, so the end joins the start cleanly.
    const double beat = 0.5;
    auto mix = silence(16 * beat);
    const int chords[4][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};
    for (int bar = 0; bar < 4; ++bar) {
        const double barStart = bar * 4 * beat;
        for (int b = 0; b < 4; ++b)
            addNote(mix, barStart + b * beat, beat * 0.95, noteHz(chords[bar][0] - 24), 0.5);
        for (int e = 0; e < 8; ++e) {
            const int note = chords[bar][e % 3] + (e >= 6 ? 12 : 0);
            addNote(mix, barStart + e * beat / 2, beat * 0.9, noteHz(note), 0.25);
        }
        for (int n = 0; n < 3; ++n)
            addNote(mix, barStart, 4 * beat * 0.98, noteHz(chords[bar][n]), 0.12);
    }
    return finish("music_loop", mix, 0.5);
}

} // namespace gw
