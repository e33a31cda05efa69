// The card flip of the memory match: a card's two pictures lie at one spot,
// and turning it swells the shown one, narrows it to edge-on and widens the
// hidden one in its place. The flip back plays the same with the two swapped.
#pragma once

#include "engine/engine.hpp"

#include <memory>

namespace korvella {

// The five stages of one turn, in milliseconds from its start.
inline constexpr double flipSwellMs = 50;
inline constexpr double flipNarrowMs = 150;
inline constexpr double flipWidenMs = 150;
inline constexpr double flipSettleMs = 50;
inline constexpr double flipTotalMs = flipSwellMs + flipNarrowMs + flipWidenMs + flipSettleMs;

// Turns from `shown` to `hidden`: 400 ms of linear scale tweens, all started
// now. Nothing waits for them.
void turnCard(kv::Engine& engine, const std::shared_ptr<kv::DisplayObject>& shown,
              const std::shared_ptr<kv::DisplayObject>& hidden);

// Face up: the back gives way to the face.
inline void cardflip(kv::Engine& engine, const std::shared_ptr<kv::DisplayObject>& back,
                     const std::shared_ptr<kv::DisplayObject>& face) {
    turnCard(engine, back, face);
}

// Face down again: the face gives way to the back.
inline void cardflipback(kv::Engine& engine, const std::shared_ptr<kv::DisplayObject>& back,
                         const std::shared_ptr<kv::DisplayObject>& face) {
    turnCard(engine, face, back);
}

} // namespace korvella
