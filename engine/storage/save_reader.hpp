// Reads a save's body field by field, each with its default: a field that is
// missing reads as its default in silence (an older save, or one that never
// had it); one of the wrong type or outside its bounds costs that field
// alone and is named in the log, the rest of the save reads on.
//
//   kv::SaveReader round = in.field("round");
//   const int turn = round.integer("turn", 0, 11, 0);
//   for (kv::SaveReader seat : round.items("seats", 12))
//       names.push_back(seat.text("name", 16, ""));
#pragma once

#include "engine/core/log.hpp"

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class SaveReader {
  public:
    // A reader of no save: every field reads as its default.
    SaveReader();
    // Over a body that outlives the reader and every reader taken from it.
    // `where` names the save in the log lines.
    SaveReader(const nlohmann::json& body, Log log, std::string where);

    // A member of this object, to read from; missing, it reads as defaults.
    SaveReader field(std::string_view key) const;
    bool has(std::string_view key) const;

    // The value itself, where it is one of the kind and within its bounds;
    // nothing where it is missing, and nothing and a line in the log where
    // it is not.
    std::optional<bool> boolean() const;
    // A whole number from low to high.
    std::optional<int> integer(int low, int high) const;
    // A finite number from low to high.
    std::optional<double> number(double low, double high) const;
    // A text of at most `mostCharacters` characters (code points of UTF-8).
    std::optional<std::string> text(std::size_t mostCharacters) const;
    // The items of an array, the first `most` of them; the rest are dropped
    // and named. Not an array: none, and named.
    std::vector<SaveReader> items(std::size_t most) const;

    // The same, of a member, with its default.
    bool boolean(std::string_view key, bool fallback) const;
    int integer(std::string_view key, int low, int high, int fallback) const;
    double number(std::string_view key, double low, double high, double fallback) const;
    std::string text(std::string_view key, std::size_t mostCharacters, std::string fallback) const;
    std::vector<SaveReader> items(std::string_view key, std::size_t most) const;

    // Where this value lies in the body, as the log names it: round.seats[2].name
    const std::string& path() const { return path_; }
    // How many fields were dropped through this reader and every one taken
    // from the same body.
    int dropped() const { return shared_ ? shared_->dropped : 0; }

    // Lines past this many drops are counted, not written.
    static constexpr int mostDropLines = 10;

  private:
    struct Shared {
        Log log;
        std::string where;
        int dropped = 0;
        // Values read as objects that are not, each named once.
        std::set<const nlohmann::json*> notObjects;
    };
    SaveReader(const nlohmann::json* value, std::shared_ptr<Shared> shared, std::string path);
    SaveReader child(const nlohmann::json* value, std::string path) const;
    void drop(const std::string& why, const char* instead = "its default is used") const;

    const nlohmann::json* value_ = nullptr;
    std::shared_ptr<Shared> shared_;
    std::string path_;
};

} // namespace kv
