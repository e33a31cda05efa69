// How a platform starts the game: it makes the engine, hands it to this, and
// keeps what comes back alive for as long as the engine runs.
#pragma once

#include <functional>
#include <memory>

namespace kv {

class Engine;

using GameStart = std::function<std::shared_ptr<void>(Engine&)>;

} // namespace kv
