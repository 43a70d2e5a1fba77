#pragma once

// The ads silence the game's own sounds while a video plays: true right before it, false once it
// closes. A component listens with one of its handlers for as long as it lives.

#include "platform/core/handle.h"
#include "platform/engine.h"

namespace verdict {

using MusicPauseToken = engine::Event<bool>::Token;  // 0: not listening (tokens start at 1)

template <class C>
MusicPauseToken ListenToMusicPause(C& owner, void (C::*handler)(bool)) {
    if (!engine::Engine::current) return 0;
    return engine::Engine::Get().ads().onPauseGameMusic.AddListener(
        [self = engine::Handle<C>(&owner), handler](bool pause) {
            if (C* listener = self.get()) (listener->*handler)(pause);
        });
}

inline void StopListeningToMusicPause(MusicPauseToken& token) {
    if (token != 0 && engine::Engine::current)
        engine::Engine::Get().ads().onPauseGameMusic.RemoveListener(token);
    token = 0;
}

}  // namespace verdict
