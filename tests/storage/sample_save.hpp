// A save of the kind the game keeps (settings, seat names, a round's points
// and whose turn), read the way the game's own readers will read one: for
// the tests of damaged saves and the save reader's fuzzer.
#pragma once

#include "engine/storage/save_reader.hpp"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace korvella::saves {

constexpr int sampleVersion = 2;

struct SampleState {
    bool sound = true;
    bool vibrate = true;
    std::vector<std::string> names;
    int turn = 0;
    std::vector<int> points;
    std::string topic = "party";

    bool operator==(const SampleState&) const = default;
};

inline nlohmann::json sampleBody(const SampleState& s) {
    nlohmann::json points = nlohmann::json::array();
    for (int p : s.points)
        points.push_back(p);
    return {{"settings", {{"sound", s.sound}, {"vibrate", s.vibrate}}},
            {"names", s.names},
            {"round", {{"turn", s.turn}, {"points", points}, {"topic", s.topic}}}};
}

inline SampleState readSample(const kv::SaveReader& in) {
    SampleState s;
    const kv::SaveReader settings = in.field("settings");
    s.sound = settings.boolean("sound", s.sound);
    s.vibrate = settings.boolean("vibrate", s.vibrate);
    for (const kv::SaveReader& name : in.items("names", 12))
        s.names.push_back(name.text(16).value_or(""));
    const kv::SaveReader round = in.field("round");
    s.turn = round.integer("turn", 0, 11, s.turn);
    for (const kv::SaveReader& points : round.items("points", 12))
        s.points.push_back(points.integer(0, 999).value_or(0));
    s.topic = round.text("topic", 24, s.topic);
    return s;
}

inline SampleState sampleState() {
    SampleState s;
    s.sound = false;
    s.names = {"Ana", "Bo", "Zoë"};
    s.turn = 2;
    s.points = {3, 0, 7};
    s.topic = "dares";
    return s;
}

} // namespace korvella::saves
