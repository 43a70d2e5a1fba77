/*
 * Copies a character by walking the template's tree and adding, object by object, the components
 * it knows: figure, mesh, sprite and animator. CopyCharacter makes the root and CopyInto fills it,
 * calling itself for each child. Components of other types are not carried over, so a new kind
 * needs its own block in CopyInto.
 */
#include "courtroom/character_copy.h"

#include "platform/anim/animator.h"
#include "platform/render/figure.h"
#include "platform/render/renderer.h"

namespace verdict {

namespace {

void CopyInto(const engine::GameObject& from, engine::GameObject& to) {
    to.SetTag(from.tag());
    to.SetLayer(from.layer());
    const engine::Transform& t = from.transform();
    to.transform().localPosition = t.localPosition;
    to.transform().localRotation = t.localRotation;
    to.transform().localScale = t.localScale;
    if (auto* figure = from.GetComponent<engine::Figure>()) {
        auto& copy = to.AddComponent<engine::Figure>();
        copy.look = figure->look;
        copy.color = figure->color;
    }
    if (auto* mesh = from.GetComponent<engine::MeshRenderer>()) {
        auto& copy = to.AddComponent<engine::MeshRenderer>();
        copy.shape = mesh->shape;
        copy.size = mesh->size;
        copy.color = mesh->color;
    }
    if (auto* sprite = from.GetComponent<engine::SpriteRenderer>()) {
        auto& copy = to.AddComponent<engine::SpriteRenderer>();
        copy.sprite = sprite->sprite;
        copy.size = sprite->size;
        copy.color = sprite->color;
        copy.sortingOrder = sprite->sortingOrder;
        copy.flipX = sprite->flipX;
    }
    // Only the speed is taken over, not what the template's animator was playing.
    if (auto* mixer = from.GetComponent<engine::Animator>())
        to.AddComponent<engine::Animator>().speed = mixer->speed;
    for (engine::Transform* child : t.children()) {
        auto* childCopy = engine::GameObject::Create(child->gameObject().name(), &to.transform());
        // Uses the child's own switch: the templates are inactive at the root, so the effective
        // state would turn off every child.
        childCopy->SetActive(child->gameObject().activeSelf());
        CopyInto(child->gameObject(), *childCopy);
    }
}

}  // namespace

engine::GameObject* CopyCharacter(const engine::GameObject& templ, engine::Transform* parent) {
    auto* copy = engine::GameObject::Create(templ.name(), parent);
    // Switched off before it is filled, so components and children are added to an inactive
    // object. The caller switches the copy on.
    copy->SetActive(false);
    CopyInto(templ, *copy);
    return copy;
}

}  // namespace verdict
