// The rules of the evidence queue that need no scene: the order table, where the case items go
// in the queue, the line tables and how a line is drawn, and the texts made from item names.
//
// Sections: order table and placement · line tables · texts from names · shuffle
#pragma once

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/random.h"

namespace engine {
class GameObject;
}

namespace verdict {

// One queue entry: the item an agent carries and the agent.
struct AgentC {
    std::string evidence;
    engine::Handle<engine::GameObject> agentObject;
};

// Thrown by the set-up and the answers when the queue cannot be built or the record is broken.
class EvidenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace evidence_rules {

// --- order table and placement ---

// Row ("scenarioIndex" mod 10) gives, for queue positions 0..4, "r" (a case item) or "w".
extern const std::array<std::array<const char*, 5>, 10> kFixedOrder;

// The "r" positions of the row for this scenario index, ascending (negative indices wrap).
std::vector<int> RightPositions(int scenarioIndex);

// Moves the pairs that carry a case item onto the "r" positions, keeping the others in their
// order elsewhere. Throws EvidenceError("Error in evidence fixed order calculation") when no free
// "r" position is left (or one lies past the end of the queue).
void PlaceCaseItems(std::vector<AgentC>& pairs, const std::vector<int>& rightPositions,
                    const std::function<bool(const std::string&)>& isCaseItem);

// --- line tables ---

// The tables themselves are data (text/evidence_lines.json, read into EvidenceLevel::lineTables).

// A line drawn without repetition (common/line_table.h). "{item}" becomes the item's name without digits, and
// every "_" a space. An empty table gives an empty line.
std::string DrawLine(const std::vector<std::string>& table, std::vector<std::string>& undrawn,
                     std::string_view itemName, engine::Random& random);

// --- texts from names ---

// The clip of a line: its first word without commas, in lower case ("Judge," -> "judge").
std::string VoiceClipName(std::string_view line);
// What the board shows of an item: no digits, "_" as spaces, upper case.
std::string DisplayName(std::string_view itemName);
std::string WithoutDigits(std::string_view text);

// --- shuffle ---

// Fisher-Yates: for k from the count down to 2, swap element k - 1 with one drawn from [0, k).
template <class T>
void Shuffle(std::vector<T>& items, engine::Random& random) {
    for (size_t k = items.size(); k >= 2; --k)
        std::swap(items[size_t(random.Range(0, int(k)))], items[k - 1]);
}

}  // namespace evidence_rules
}  // namespace verdict
