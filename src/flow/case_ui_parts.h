// The parts of the case interface that the scenario manager changes, handed over by the scene
// builder as typed handles: the answer buttons' price style and the special-case offer.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/store/json_reader.h"
#include "platform/ui/widgets.h"

namespace verdict {

// On an answer button: what the price style shows and hides.
class PricedButton : public engine::Component {
public:
    engine::Handle<engine::Text> label;               // moves down to make room for the price
    engine::Handle<engine::Text> price;               // the price in gems (hidden at rest)
    engine::Handle<engine::GameObject> gemIcon;       // beside the price (hidden at rest)
    engine::Handle<engine::GameObject> cannotAfford;  // instead of the price when the balance cannot pay
};

// Layout of the price style (data/tuning/case.json), in canvas units.
struct PriceStyle {
    float costHeight = 250;     // the button's height while it shows a price
    float normalHeight = 175;   // its height at rest
    float raise = 25;           // it moves up by this while priced
    float labelTopOffset = 75;  // the label's top moves down by this while priced

    void ReadFields(engine::JsonFields& f) {
        f.Field("costHeight", costHeight);
        f.Field("normalHeight", normalHeight);
        f.Field("raise", raise);
        f.Field("labelTopOffset", labelTopOffset);
    }
};

// On the root of the special-case offer.
class SpecialCaseOffer : public engine::Component {
public:
    engine::Handle<engine::Image> photo;     // the accused
    engine::Handle<engine::Button> watch;    // unlocks the case by a rewarded video
    engine::Handle<engine::Button> decline;  // skips it
    engine::Handle<engine::Text> characterName, characterJob;
};

}  // namespace verdict
