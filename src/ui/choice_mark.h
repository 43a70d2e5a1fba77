// ChoiceMark: tells a button of a green/red pair which side it is. The keys 1 and 2 press the
// marked button that the player can reach; the prefab gives the button its side's icon too, so
// the pair never differs by colour alone.
#pragma once

#include <functional>

#include "platform/core/component.h"

namespace verdict {

class ChoiceMark : public engine::Component {
public:
    enum class Side { Green, Red };
    Side side = Side::Green;
};

// Marks a control the keyboard's Space and Enter never count (the top bar's own buttons), so
// "the single button on screen" means the one the game is waiting for.
class KeyboardIgnored : public engine::Component {};

// Marks the button Space and Enter press when several are on screen (the lobby's Play, the
// reward screen's plain claim), so a screen with side controls can still be played by keys.
class KeyboardDefault : public engine::Component {};

// Gives 1 or 2 to a button of a pair that is not green and red (the court's two pictures), so the
// keys pick it like an answer: 1 the first, 2 the second.
class KeyboardDigit : public engine::Component {
public:
    int digit = 1;
};

// Marks a thing of the world Space and Enter press when no button is waiting: the stamp, the lit
// block of the gavel game, the signature's outline. While enabled and on screen, uncovered by
// the interface, the key taps it (its OnMouseDown, then OnMouseUp), or runs onKey when set.
class KeyboardTap : public engine::Component {
public:
    std::function<void()> onKey;
};

// Marks a thing of the world (a note of the case board) the arrow keys can focus beside the
// buttons; Space or Enter then taps it.
class KeyboardFocusable : public engine::Component {};

}  // namespace verdict
