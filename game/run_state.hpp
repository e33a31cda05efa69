// What the screens hand each other, as plain values that last the run: the
// only way one screen learns what another did.
#pragma once

#include "game/hunt.hpp"
#include "game/round_record.hpp"
#include "game/round_setup.hpp"
#include "game/settings.hpp"
#include "game/wins.hpp"

namespace korvella {

struct RunState {
    // What this run has won and found: the level grid's stars; the beach
    // map and views, the vault, the market and the setup page's locks.
    Wins wins;
    Hunt hunt;
    // Written by the setup page's Start, read by the party round.
    RoundSetup roundSetup;
    // The seats' names, the group's own prompts and the round in progress.
    PartyState party;
    Settings settings;
};

} // namespace korvella
