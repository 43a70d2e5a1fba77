// The six dates. Date 1 names its mixer and skip button SecretaryAnimator and skipDate, the others
// secretaryAnimator and skipButton. Date 3 turns the camera to the TV and back to the date before
// the talk; date 4's character is the scene object tagged "Criminal_Woman", who stands and plays
// her line animations on the base layer.
#pragma once

#include "bonus/date_level.h"
#include "platform/render/camera.h"

namespace verdict {

class DateLevel_1 : public DateLevel {
public:
    engine::Handle<engine::Animator> SecretaryAnimator;
    engine::Handle<engine::GameObject> skipDate;

    DateLevel_1() : DateLevel(1) {}
    std::string TypeName() const override { return "DateLevel_1"; }

protected:
    void SetUpDate() override { SitWithActionMask(SecretaryAnimator.get()); }
    engine::Animator* DateMixer() const override { return SecretaryAnimator.get(); }
    engine::GameObject* SkipButton() const override { return skipDate.get(); }
};

// Dates 2 to 6 share the names of their mixer and skip button.
class SecretaryDateLevel : public DateLevel {
public:
    engine::Handle<engine::Animator> secretaryAnimator;
    engine::Handle<engine::GameObject> skipButton;

protected:
    using DateLevel::DateLevel;
    void SetUpDate() override { SitWithActionMask(secretaryAnimator.get()); }
    engine::Animator* DateMixer() const override { return secretaryAnimator.get(); }
    engine::GameObject* SkipButton() const override { return skipButton.get(); }
};

class DateLevel_2 : public SecretaryDateLevel {
public:
    DateLevel_2() : SecretaryDateLevel(2) {}
    std::string TypeName() const override { return "DateLevel_2"; }
};

class DateLevel_3 : public SecretaryDateLevel {
public:
    engine::Handle<engine::Camera> mainCamera;  // the scene's main camera when left empty
    engine::Handle<engine::Camera> tvCamera, secretaryCamera;
    engine::Handle<engine::Transform> secretary;

    // The intro, all in real time: a wait, the turn to the TV, the turn to the date.
    static constexpr float kFirstWait = 0.5f;
    static constexpr float kTvTurn = 1, kTvWait = 2;
    static constexpr float kDateTurn = 1, kSecretaryTurn = 1.25f, kDateWait = 1;

    DateLevel_3() : SecretaryDateLevel(3) {}
    std::string TypeName() const override { return "DateLevel_3"; }

protected:
    void Begin() override;

private:
    engine::Routine CameraIntro();
};

class DateLevel_4 : public SecretaryDateLevel {
public:
    static constexpr const char* kCharacterTag = "Criminal_Woman";

    DateLevel_4() : SecretaryDateLevel(4) {}
    std::string TypeName() const override { return "DateLevel_4"; }

protected:
    void SetUpDate() override;
    int ActionLayer() const override { return -1; }
};

class DateLevel_5 : public SecretaryDateLevel {
public:
    DateLevel_5() : SecretaryDateLevel(5) {}
    std::string TypeName() const override { return "DateLevel_5"; }
};

class DateLevel_6 : public SecretaryDateLevel {
public:
    DateLevel_6() : SecretaryDateLevel(6) {}
    std::string TypeName() const override { return "DateLevel_6"; }
};

}  // namespace verdict
