/*
 * Reads typed values out of a save's parsed JSON, giving nothing, or the caller's fallback, where
 * one is missing, of the wrong kind or out of bounds. field and items hand out readers for the
 * parts, which point into the same document, so it must outlive them. The methods that take a key
 * go through field and then the keyless method of the same name. A missing value passes in
 * silence; one that is there but unusable goes to drop, which logs it through state shared by the
 * readers that come from one root.
 */
#include "engine/storage/save_reader.hpp"

#include <cmath>
#include <cstdint>

namespace kv {

namespace {

const char* kindOf(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "a true or false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return "a number";
    case nlohmann::json::value_t::string:
        return "a text";
    case nlohmann::json::value_t::array:
        return "a list";
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "not a value";
    }
}

std::size_t charactersIn(const std::string& text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so this counts code points:
    // "é" is 0xC3 0xA9 and counts as one.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

std::string numberWords(double value) {
    // 3.0 is written "3" and 2.5 "2.500000". The 1e15 limit keeps the cast within long long, and
    // sends infinity to the other branch.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    return std::to_string(value);
}

} // namespace

SaveReader::SaveReader() = default;

// Keeps the address of body, not a copy.
SaveReader::SaveReader(const nlohmann::json& body, Log log, std::string where)
    : value_(&body),
      shared_(std::make_shared<Shared>(Shared{std::move(log), std::move(where), 0, {}})) {}

SaveReader::SaveReader(const nlohmann::json* value, std::shared_ptr<Shared> shared,
                       std::string path)
    : value_(value), shared_(std::move(shared)), path_(std::move(path)) {}

SaveReader SaveReader::child(const nlohmann::json* value, std::string path) const {
    return SaveReader(value, shared_, std::move(path));
}

void SaveReader::drop(const std::string& why, const char* instead) const {
    // A reader made without a body has no shared state, and so no log to write to.
    if (!shared_) return;
    // The count goes on past the limit, though nothing more is logged, so a badly damaged save
    // cannot flood the log.
    if (++shared_->dropped > mostDropLines) return;
    shared_->log.warn("save \"%s\": \"%s\" dropped: %s; %s", shared_->where.c_str(),
                      path_.empty() ? "(its body)" : path_.c_str(), why.c_str(), instead);
}

SaveReader SaveReader::field(std::string_view key) const {
    // The path grows with each step, as in "round.names[2]", and tells the log which value was
    // dropped.
    std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    if (!value_) return child(nullptr, std::move(path));
    if (!value_->is_object()) {
        // Named once, however many of its fields are asked for.
        if (shared_ && shared_->notObjects.insert(value_).second)
            drop(std::string(kindOf(*value_)) + ", not an object", "its fields' defaults are used");
        return child(nullptr, std::move(path));
    }
    const auto found = value_->find(key);
    // A missing field gives a reader without a value, so calls can be chained through absent parts
    // with no check between them.
    return child(found == value_->end() ? nullptr : &*found, std::move(path));
}

bool SaveReader::has(std::string_view key) const {
    return value_ && value_->is_object() && value_->contains(key);
}

std::optional<bool> SaveReader::boolean() const {
    if (!value_) return std::nullopt;
    // A JSON null is a value that is there, so unlike a missing field it is reported.
    if (!value_->is_boolean()) {
        drop(std::string(kindOf(*value_)) + ", not a true or false");
        return std::nullopt;
    }
    return value_->get<bool>();
}

std::optional<int> SaveReader::integer(int low, int high) const {
    if (!value_) return std::nullopt;
    const std::string bounds = " (" + std::to_string(low) + " to " + std::to_string(high) + ")";
    // Must come before the signed case: is_number_integer is true for unsigned values too, and one
    // above the int64 range would come out wrong there.
    if (value_->is_number_unsigned()) {
        const auto v = value_->get<std::uint64_t>();
        // A negative high cast to unsigned would become huge and let nearly anything through, so
        // it is ruled out first. Once v is at most high it fits an int64, and the comparison with
        // low is exact.
        if (high >= 0 && v <= static_cast<std::uint64_t>(high) &&
            static_cast<std::int64_t>(v) >= low)
            return static_cast<int>(v);
        drop(std::to_string(v) + " is out of bounds" + bounds);
        return std::nullopt;
    }
    if (value_->is_number_integer()) {
        const auto v = value_->get<std::int64_t>();
        if (v >= low && v <= high) return static_cast<int>(v);
        drop(std::to_string(v) + " is out of bounds" + bounds);
        return std::nullopt;
    }
    if (value_->is_number_float()) {
        const double v = value_->get<double>();
        // 3.0 is taken as 3. The bounds are tested before the cast, because casting a double
        // outside int's range is undefined.
        if (std::isfinite(v) && v == std::floor(v) && v >= low && v <= high)
            return static_cast<int>(v);
        // With bounds 0 to 10, 12.0 gives "12 is out of bounds (0 to 10)" and 2.5 gives "2.500000
        // is not a whole number (0 to 10)".
        drop(numberWords(v) +
             (std::isfinite(v) && v == std::floor(v) ? " is out of bounds"
                                                     : " is not a whole number") +
             bounds);
        return std::nullopt;
    }
    drop(std::string(kindOf(*value_)) + ", not a whole number");
    return std::nullopt;
}

std::optional<double> SaveReader::number(double low, double high) const {
    if (!value_) return std::nullopt;
    if (!value_->is_number()) {
        drop(std::string(kindOf(*value_)) + ", not a number");
        return std::nullopt;
    }
    const double v = value_->get<double>();
    if (std::isfinite(v) && v >= low && v <= high) return v;
    drop(numberWords(v) + " is out of bounds (" + numberWords(low) + " to " + numberWords(high) +
         ")");
    return std::nullopt;
}

std::optional<std::string> SaveReader::text(std::size_t mostCharacters) const {
    if (!value_) return std::nullopt;
    if (!value_->is_string()) {
        drop(std::string(kindOf(*value_)) + ", not a text");
        return std::nullopt;
    }
    // The parser let only UTF-8 through.
    const auto& s = value_->get_ref<const std::string&>();
    const std::size_t characters = charactersIn(s);
    // A text that is too long is refused whole, not cut to fit.
    if (characters > mostCharacters) {
        drop("too long (" + std::to_string(characters) + " characters, at most " +
             std::to_string(mostCharacters) + ")");
        return std::nullopt;
    }
    return s;
}

std::vector<SaveReader> SaveReader::items(std::size_t most) const {
    std::vector<SaveReader> out;
    if (!value_) return out;
    if (!value_->is_array()) {
        drop(std::string(kindOf(*value_)) + ", not a list");
        return out;
    }
    const std::size_t count = value_->size();
    out.reserve(std::min(count, most));
    // A list over the limit loses only its tail: 12 items with most at 10 give readers for [0] to
    // [9] and one line in the log.
    for (std::size_t i = 0; i < count && i < most; ++i)
        out.push_back(child(&(*value_)[i], path_ + "[" + std::to_string(i) + "]"));
    if (count > most)
        drop("a list of " + std::to_string(count) + " items, at most " + std::to_string(most),
             "the first ones are kept");
    return out;
}

bool SaveReader::boolean(std::string_view key, bool fallback) const {
    // A missing value and an unusable one both end in the fallback; only the second leaves a line
    // in the log.
    return field(key).boolean().value_or(fallback);
}

int SaveReader::integer(std::string_view key, int low, int high, int fallback) const {
    return field(key).integer(low, high).value_or(fallback);
}

double SaveReader::number(std::string_view key, double low, double high, double fallback) const {
    return field(key).number(low, high).value_or(fallback);
}

std::string SaveReader::text(std::string_view key, std::size_t mostCharacters,
                             std::string fallback) const {
    auto read = field(key).text(mostCharacters);
    return read ? std::move(*read) : std::move(fallback);
}

std::vector<SaveReader> SaveReader::items(std::string_view key, std::size_t most) const {
    // A missing key gives an empty list, the same as a list with no items.
    return field(key).items(most);
}

} // namespace kv
