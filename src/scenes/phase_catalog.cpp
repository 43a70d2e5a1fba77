/*
 * Maps a PhaseKind to its factory; registering a kind again replaces the factory, and Find gives
 * null for an unregistered kind.
 */
#include "scenes/phase_catalog.h"

#include <map>

namespace verdict {

namespace {
// Created on first use, so static initialisers in other files can register at any time.
std::map<PhaseKind, PhaseFactory>& Factories() {
    static std::map<PhaseKind, PhaseFactory> factories;
    return factories;
}
}  // namespace

void PhaseCatalog::Register(PhaseKind kind, PhaseFactory factory) {
    Factories()[kind] = std::move(factory);
}

const PhaseFactory* PhaseCatalog::Find(PhaseKind kind) {
    auto it = Factories().find(kind);
    return it == Factories().end() ? nullptr : &it->second;
}

}  // namespace verdict
