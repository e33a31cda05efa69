// The player's settings for the run, and kept with the rest when keeping is
// on: sound, music, vibration, and whether to keep anything at all.
#pragma once

namespace korvella {

struct Settings {
    bool sound = true;
    bool music = true;
    bool vibration = true;
    // Off until the player turns it on: a party game is often played on
    // someone else's phone.
    bool keep = false;
};

} // namespace korvella
