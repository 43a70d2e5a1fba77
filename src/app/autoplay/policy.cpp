/*
 * Maps the two policy names to their kinds and back; names must match exactly, and an unknown one
 * gives nullopt.
 */
#include "app/autoplay/policy.h"

namespace verdict::autoplay {

std::optional<PolicyKind> ParsePolicy(std::string_view name) {
    if (name == "careful") return PolicyKind::kCareful;
    if (name == "random") return PolicyKind::kRandom;
    return std::nullopt;
}

std::string_view PolicyName(PolicyKind kind) {
    return kind == PolicyKind::kCareful ? "careful" : "random";
}

}  // namespace verdict::autoplay
