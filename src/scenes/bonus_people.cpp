/*
 * Makes person templates whose build function puts an animator on the root and the figure on a
 * child, then optionally starts the idle clip. The look is resolved when the template is made and
 * captured, so an unknown name fails there and not when a copy is built.
 */
#include "scenes/bonus_people.h"

#include "flow/scenario_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/render/figure.h"
#include "scenes/character_looks.h"

namespace verdict {

engine::PrefabRef MakePersonPrefab(const std::string& lookName, float levelScale, bool idleAtStart) {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = lookName;
    prefab->build = [look = CharacterLook(lookName), levelScale, idleAtStart](engine::GameObject& root) {
        auto& mixer = root.AddComponent<engine::Animator>();
        auto* body = engine::GameObject::Create("Body", &root.transform());
        // Cancels the root's scale: at a levelScale of 2 the body gets 0.5, and the product is 1.
        // levelScale must not be zero.
        body->transform().localScale = engine::Vec3::One() * (1 / levelScale);
        body->AddComponent<engine::Figure>().look = look;
        auto* manager = ScenarioManager::_instance.get();
        if (!idleAtStart || !manager) return;
        if (auto idle = manager->GetAnimationClip("idle")) {
            mixer.AddClip(idle);
            // Not all in step: people in a queue shift their weight each at their own time.
            const float at = engine::Random::current ? engine::Random::current->Value() : 0.f;
            // Without a random source the start point is 0, and everyone idles in step.
            mixer.Play(idle->name, 0, at);
        }
    };
    return prefab;
}

std::vector<engine::PrefabRef> MakeOffenderPrefabs(int count) {
    std::vector<engine::PrefabRef> people;
    for (int i = 1; i <= count; ++i)
        people.push_back(MakePersonPrefab("offender" + std::to_string(i), 1, true));
    return people;
}

}  // namespace verdict
