// The mini-games won in this run: the level grid's strip fills a star for
// each, and the vault and the market may read them. Nothing outlasts the run.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace korvella {

struct Wins {
    // The strip has five stars; wins beyond them fill no more.
    static constexpr int starCount = 5;

    // The scene of each mini-game won, in the order won ("g1", "g2", "g3").
    std::vector<std::string> won;

    void add(const std::string& game) { won.push_back(game); }
    int count() const { return static_cast<int>(won.size()); }
    int of(const std::string& game) const {
        return static_cast<int>(std::count(won.begin(), won.end(), game));
    }
    int stars() const { return std::min(count(), starCount); }
};

} // namespace korvella
