// The six groups a screen builds into its view, bottom to top.
#pragma once

#include "engine/engine.hpp"

namespace korvella {

// Makes the groups in one call and returns them by value, each named after its member.
struct LayerStack {
    kv::GroupRef backGroup, inpGroup, msgGroup, aniGroup, hudGroup, covGroup;

    static LayerStack build(kv::Engine& engine, kv::Group& view) {
        LayerStack layers;
        // The two arrays pair up by index, and the order of creation sets what lies on top, so a
        // new group needs the same place in both, and a higher loop bound.
        kv::GroupRef* groups[] = {&layers.backGroup, &layers.inpGroup, &layers.msgGroup,
                                  &layers.aniGroup,  &layers.hudGroup, &layers.covGroup};
        const char* names[] = {"backGroup", "inpGroup", "msgGroup",
                               "aniGroup",  "hudGroup", "covGroup"};
        for (int i = 0; i < 6; ++i) {
            *groups[i] = engine.newGroup(view);
            (*groups[i])->name = names[i];
        }
        return layers;
    }
};

} // namespace korvella
