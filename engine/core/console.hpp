// The console of diagnostic lines. One write is one line; several values in
// one write are joined by a tab, numbers in the game's number text.
#pragma once

#include "engine/core/number_text.hpp"

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class Console {
  public:
    virtual ~Console() = default;
    virtual void writeLine(std::string_view line) = 0;

    template <typename... Values> void write(const Values&... values) {
        std::string line;
        bool first = true;
        ((appendValue(line, values, first)), ...);
        writeLine(line);
    }

  private:
    template <typename T> static void appendValue(std::string& line, const T& value, bool& first) {
        if (!first) line += '\t';
        first = false;
        if constexpr (std::same_as<T, bool>) {
            line += value ? "true" : "false";
        } else if constexpr (std::is_arithmetic_v<T>) {
            line += numberText(static_cast<double>(value));
        } else {
            line += std::string_view(value);
        }
    }
};

// Writes each line to standard output at once, so a player's terminal or a
// test harness sees it as it happens.
class StdoutConsole final : public Console {
  public:
    void writeLine(std::string_view line) override;
};

class RecordingConsole final : public Console {
  public:
    void writeLine(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

} // namespace kv
