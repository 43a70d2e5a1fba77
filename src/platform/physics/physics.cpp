/*
 * Keeps the registered colliders and bodies, casts rays against the colliders, and advances the
 * simulation. A step moves the bodies first, then sweeps the live colliders for trigger pairs,
 * compares them with the pairs remembered from the previous step and reports the new ones.
 * Handlers run in the middle of a step and may disable or destroy objects, so colliders are held
 * by handle and checked again before each dispatch.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <tuple>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace engine {

namespace {
// Colliders take part while active and enabled, and not once their object is being destroyed.
bool Live(const Collider* c) {
    // The null test comes first because a handle yields null once its collider is gone.
    return c && c->isActiveAndEnabled() && !c->gameObject().IsDestroying();
}
}  // namespace

GameObject* RaycastHit::gameObject() const {
    Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

// Generation takes part as well as index, so two ids that share an index but differ in generation
// remain distinct contacts.
bool Physics::PairLess::operator()(const Pair& a, const Pair& b) const {
    auto key = [](const Pair& p) {
        return std::tuple(p.first.index, p.first.generation, p.second.index, p.second.generation);
    };
    return key(a) < key(b);
}

// --- bookkeeping ---

void Physics::Register(Collider& collider) {
    Handle<Collider> h(&collider);
    // Registering twice keeps one entry. The list's order matters: it breaks ties between ray hits
    // and sets the order of trigger messages.
    if (std::find(colliders_.begin(), colliders_.end(), h) == colliders_.end()) colliders_.push_back(h);
}

void Physics::Unregister(Collider& collider) {
    std::erase(colliders_, Handle<Collider>(&collider));
    // Leaving ends its contacts, so it enters again when it comes back, even in the same place.
    ObjectId id = collider.id();
    std::erase_if(touching_, [id](const Pair& p) { return p.first == id || p.second == id; });
}

void Physics::Register(Rigidbody& body) {
    Handle<Rigidbody> h(&body);
    if (std::find(bodies_.begin(), bodies_.end(), h) == bodies_.end()) bodies_.push_back(h);
}

void Physics::Unregister(Rigidbody& body) {
    std::erase(bodies_, Handle<Rigidbody>(&body));
}

// --- ray casts ---

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                            TriggerQuery triggers) const {
    std::vector<RaycastHit> hits;
    // A unit direction makes hit distances world lengths, as the shape tests expect, whatever
    // length the caller passed.
    Vec3 direction = ray.direction.Normalized();
    bool finite = std::isfinite(ray.origin.x) && std::isfinite(ray.origin.y) && std::isfinite(ray.origin.z);
    // An infinite length is fine and is the default; NaN is refused because comparisons with it
    // are false and would let hits through the length check.
    if (direction.SqrLength() == 0 || !finite || std::isnan(maxDistance)) {
        Log::Warn("Physics: ray cast with origin ({}, {}, {}), direction ({}, {}, {}) and length {} ignored",
                  ray.origin.x, ray.origin.y, ray.origin.z, ray.direction.x, ray.direction.y, ray.direction.z,
                  maxDistance);
        return hits;
    }
    // A negative length is simply an empty result, without a warning.
    if (maxDistance < 0) return hits;
    Ray unit{ray.origin, direction};
    for (const Handle<Collider>& h : colliders_) {
        Collider* c = h.get();
        if (!Live(c) || !InLayerMask(c->layer(), mask)) continue;
        if (c->isTrigger && triggers == TriggerQuery::Ignore) continue;
        if (auto hit = c->Raycast(unit, maxDistance))
            hits.push_back({h, unit.GetPoint(hit->distance), hit->normal, hit->distance});
    }
    // Stable, so hits at equal distance stay in registration order and the nearest one does not
    // vary between identical casts.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                           TriggerQuery triggers) const {
    // Gathers and sorts every hit before taking the first, so it costs as much as RaycastAll.
    auto hits = RaycastAll(ray, maxDistance, mask, triggers);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

// --- stepping ---

void Physics::Step(float deltaTime) {
    // A stopped game clock (time scale 0) stops the simulation, contacts included.
    if (!(deltaTime > 0)) return;
    // Bodies move first so that contacts are judged at their new positions within the same step.
    Integrate(deltaTime);
    FindTriggerContacts();
}

void Physics::Integrate(float dt) {
    for (const Handle<Rigidbody>& h : bodies_) {
        Rigidbody* body = h.get();
        if (!body || !body->isActiveAndEnabled()) continue;
        body->Integrate(dt, gravity);
        // The floor holds the transform's position, not the underside of the collider. Only
        // downward speed is cancelled, so a body already moving up keeps its speed.
        if (floorY && !body->isKinematic) {
            Transform& t = body->transform();
            Vec3 p = t.position();
            if (p.y < *floorY) {
                t.SetPosition({p.x, *floorY, p.z});
                if (body->velocity.y < 0) body->velocity.y = 0;
            }
        }
    }
}

void Physics::FindTriggerContacts() {
    struct Entry {
        Collider* collider;
        Rigidbody* body;
        Bounds bounds;
        size_t order;  // registration order, for a stable dispatch order
    };
    std::vector<Entry> entries;
    entries.reserve(colliders_.size());
    for (const Handle<Collider>& h : colliders_) {
        Collider* c = h.get();
        if (!Live(c)) continue;
        // The size before the push becomes the entry's order, which preserves registration order
        // once the list is sorted by x.
        entries.push_back({c, c->attachedRigidbody(), c->WorldBounds(), entries.size()});
    }
    // Sweep along x: only boxes whose x ranges meet are tested further.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.bounds.min().x < b.bounds.min().x; });

    struct Contact {
        size_t orderA, orderB;
        Handle<Collider> a, b;
    };
    std::set<Pair, PairLess> now;
    std::vector<Contact> entered;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& a = entries[i];
        float maxX = a.bounds.max().x;
        // Entries are sorted by lower x, so the first one starting beyond maxX ends the search.
        // With ranges 0..2, 1..3 and 5..6, the first is tested against the second and stops at the
        // third.
        for (size_t j = i + 1; j < entries.size() && entries[j].bounds.min().x <= maxX; ++j) {
            const Entry& b = entries[j];
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (!a.body && !b.body) continue;  // two static colliders never report
            // Both being null was ruled out above, so equality here means one shared body.
            if (a.body == b.body) continue;    // parts of one body
            if (&a.collider->gameObject() == &b.collider->gameObject()) continue;
            if (!a.bounds.Intersects(b.bounds) || !a.collider->Overlaps(*b.collider)) continue;
            // Ordering the pair by registration rather than by x gives the same key after the
            // colliders pass each other; otherwise the contact would look new and enter twice.
            const Entry& first = a.order < b.order ? a : b;
            const Entry& second = a.order < b.order ? b : a;
            Pair key{first.collider->id(), second.collider->id()};
            now.insert(key);
            // Only pairs absent at the previous step enter. A pair that separates drops out of the
            // set and can enter again later.
            if (!touching_.contains(key))
                entered.push_back({first.order, second.order, first.collider, second.collider});
        }
    }
    // Must happen before the handlers run: one that disables a collider makes Unregister erase its
    // pairs from touching_, and storing the set afterwards would bring them back.
    touching_ = std::move(now);

    // The sweep found contacts in x order; sorting them makes dispatch independent of where things
    // stand.
    std::sort(entered.begin(), entered.end(), [](const Contact& x, const Contact& y) {
        return std::pair(x.orderA, x.orderB) < std::pair(y.orderA, y.orderB);
    });
    // Handlers may deactivate or destroy either side; a side that is gone gets nothing more.
    for (const Contact& c : entered) {
        if (!Live(c.a.get()) || !Live(c.b.get())) continue;
        SendTriggerEnter(*c.a, *c.b);
        // The first side's handlers may have removed either collider, so both are checked again
        // before the second side hears of it.
        if (!Live(c.a.get()) || !Live(c.b.get())) continue;
        SendTriggerEnter(*c.b, *c.a);
    }
}

void Physics::SendTriggerEnter(Collider& self, Collider& other) {
    Handle<Collider> otherHandle(&other);
    std::vector<GameObject*> targets{&self.gameObject()};
    // As in the usual engines, a body's object hears about contacts of colliders below it.
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &self.gameObject())
        targets.push_back(&body->gameObject());
    for (GameObject* target : targets) {
        for (Component* component : target->AllComponents()) {
            // An earlier handler may have destroyed the other collider, which would leave the
            // reference dangling for the remaining components.
            if (!otherHandle) return;
            // An exception is reported against its component and the loop goes on, so one failing
            // handler does not silence the others or abort the step.
            try {
                component->OnTriggerEnter(other);
            } catch (const std::exception& e) {
                World::ReportCallbackError(*component, "OnTriggerEnter", &e);
            } catch (...) {
                World::ReportCallbackError(*component, "OnTriggerEnter", nullptr);
            }
        }
    }
}

}  // namespace engine
