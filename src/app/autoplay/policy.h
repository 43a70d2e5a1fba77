// How the bot makes up its mind. `careful` plays to win: it keeps the case's evidence, names the
// right item, overrules, arrests and claims. `random` picks among what is on screen, so it also
// loses phases and plays them again.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

namespace verdict::autoplay {

enum class PolicyKind { kCareful, kRandom };

std::optional<PolicyKind> ParsePolicy(std::string_view name);
std::string_view PolicyName(PolicyKind kind);

class Policy {
public:
    Policy(PolicyKind kind, uint64_t seed) : kind_(kind), random_(seed) {}

    bool careful() const { return kind_ == PolicyKind::kCareful; }
    PolicyKind kind() const { return kind_; }

    // The careful answer, or for `random` a coin with that chance of the careful one.
    bool Choose(bool carefulChoice, double chanceOfIt = 0.5) {
        return careful() ? carefulChoice : (Chance(chanceOfIt) ? carefulChoice : !carefulChoice);
    }
    // A draw of the bot's own (the game's draws are its own business).
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    int Pick(int count) { return count <= 1 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(random_); }
    // Frames a person takes to react: a little longer and less even when playing at random.
    int ReactionFrames() { return careful() ? 8 : 4 + Pick(20); }

private:
    PolicyKind kind_;
    std::mt19937_64 random_;
};

}  // namespace verdict::autoplay
