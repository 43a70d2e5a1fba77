/*
 * Decides where case items stand in the evidence queue and turns item names into spoken lines,
 * clip names and board labels. RightPositions reads one row of the fixed table, and its ascending
 * list tells PlaceCaseItems which queue slots to swap case items into. WithoutDigits is the step
 * shared by DrawLine and DisplayName, so digits in an item name reach neither text.
 */
#include "pretrial/evidence_rules.h"

#include <algorithm>
#include <cctype>

#include "common/line_table.h"

namespace verdict::evidence_rules {

namespace {

bool IsRight(const char* mark) {
    return mark && std::tolower((unsigned char)mark[0]) == 'r' && mark[1] == 0;
}

}  // namespace

// --- order table and placement ---

const std::array<std::array<const char*, 5>, 10> kFixedOrder{{
    {"w", "r", "w", "r", "w"},
    {"r", "w", "r", "w", "w"},
    {"w", "w", "w", "r", "r"},
    {"r", "r", "w", "w", "w"},
    {"w", "w", "r", "r", "w"},
    {"r", "w", "w", "w", "r"},
    {"w", "r", "r", "w", "w"},
    {"r", "w", "r", "w", "w"},
    {"w", "r", "w", "w", "r"},
    {"r", "w", "w", "r", "w"},
}};

std::vector<int> RightPositions(int scenarioIndex) {
    // The remainder keeps the sign of a negative index, so 10 is added before the second
    // remainder: -3 gives -3, then 7, and picks row 7.
    const int row = ((scenarioIndex % 10) + 10) % 10;
    std::vector<int> positions;
    for (int i = 0; i < 5; ++i)
        if (IsRight(kFixedOrder[size_t(row)][size_t(i)])) positions.push_back(i);
    return positions;
}

void PlaceCaseItems(std::vector<AgentC>& pairs, const std::vector<int>& right,
                    const std::function<bool(const std::string&)>& isCaseItem) {
    auto fail = [] { throw EvidenceError("Error in evidence fixed order calculation"); };
    auto isRight = [&](int i) { return std::find(right.begin(), right.end(), i) != right.end(); };
    // Every swap puts a case item onto an "r" position for good, so the scan restarts at most
    // once per "r" position; the bound only guards against a broken table.
    for (size_t restarts = 0, i = 0; i < pairs.size();) {
        if (!isCaseItem(pairs[i].evidence) || isRight(int(i))) {
            ++i;
            continue;
        }
        if (right.empty()) fail();
        // The first "r" position is tried, then the last. With positions 1 and 3 and case items at
        // 0 and 1, slot 1 is taken, so entry 0 swaps with entry 3.
        int target = right.front();
        if (size_t(target) < pairs.size() && isCaseItem(pairs[size_t(target)].evidence)) {
            if (right.back() == target) fail();
            target = right.back();
        }
        if (size_t(target) >= pairs.size() || ++restarts > right.size()) fail();
        std::swap(pairs[i], pairs[size_t(target)]);
        i = 0;
    }
}

// --- line tables ---

std::string DrawLine(const std::vector<std::string>& table, std::vector<std::string>& undrawn,
                     std::string_view itemName, engine::Random& random) {
    std::string line = DrawWithoutRepetition(table, undrawn, random);
    const std::string item = WithoutDigits(itemName);
    // The search resumes behind the inserted name, so the name itself is not scanned for the
    // placeholder.
    for (size_t at = line.find("{item}"); at != std::string::npos; at = line.find("{item}", at + item.size()))
        line.replace(at, 6, item);
    // Runs after the insertion so that underscores inside the item name become spaces too.
    std::replace(line.begin(), line.end(), '_', ' ');
    return line;
}

// --- texts from names ---

std::string VoiceClipName(std::string_view line) {
    return FirstWordClipName(line, ",");
}

std::string WithoutDigits(std::string_view text) {
    std::string out;
    for (char c : text)
        if (!std::isdigit((unsigned char)c)) out += c;
    return out;
}

std::string DisplayName(std::string_view itemName) {
    std::string name = WithoutDigits(itemName);
    // For example, "old_knife2" has become "old_knife" here and leaves as "OLD KNIFE".
    std::replace(name.begin(), name.end(), '_', ' ');
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return name;
}

}  // namespace verdict::evidence_rules
