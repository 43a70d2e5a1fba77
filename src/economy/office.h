// Office: the judge's room in the lobby. Decorations are bought one at a time, in a fixed order
// and at a rising price; each purchase flies the room camera to the new piece and pops it in.
//
// Sections: scene content · state · operations
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/tween/ease.h"
#include "platform/ui/widgets.h"

namespace verdict {

struct OfficeDecoration {
    engine::Handle<engine::GameObject> piece;     // hidden until bought
    engine::Handle<engine::Transform> viewpoint;  // where the camera shows it from when it is unlocked
};

class Office : public engine::Component {
public:
    // --- scene content ---
    std::vector<OfficeDecoration> decorations;  // in purchase order
    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<engine::Transform> defaultCamera;  // the camera's resting pose
    engine::Handle<engine::ParticleEffect> glowFX;
    engine::Ease cameraEase = engine::Ease::InOutSine;
    float cameraSwitchDuration = 1.2f;  // s
    float popDuration = 0.5f;           // s, a new piece grows from nothing
    engine::Handle<engine::Text> decorationCountTMP;
    engine::Handle<engine::Text> decorationCostTMP;

    // --- state ---
    int currentDecorationIndex = 0;
    bool isUnlocking = false;

    // 20 gems per piece already bought, plus 5.
    static int Price(int boughtCount) { return 20 * boughtCount + 5; }
    // The stored number of pieces bought (never below 0).
    static int BoughtCount();
    // Nothing is left to buy.
    bool AllBought() const;

    // --- operations ---
    void UnlockNextDecoration();
    void SwitchCameraDefault();

protected:
    void Awake() override;
    void Start() override;
    // A purchase cut short (the lobby goes away) still places the piece it was paid for.
    void OnDisable() override;

private:
    engine::Routine Unlock(int index);
    void FinishUnlock(int index);
    void ShowCounts();
    int unlockingIndex_ = -1;
};

}  // namespace verdict
