// What the setup page hands the party round when its Start is pressed: a
// plain value in the run state, so neither screen looks into the other.
#pragma once

namespace korvella {

enum class Topic { TruthOrDare, Random, TruthOnly, DareOnly };

// The setup page's own starting values until its Start is first pressed.
struct RoundSetup {
    int seats = 6;
    // Theme icon 1 to 5: the prompt pack.
    int pack = 1;
    Topic topic = Topic::TruthOrDare;
    // 1 to 6, "bottle" n ".png".
    int bottle = 1;
};

} // namespace korvella
