// The simulator's script language, parsed a line at a time.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kv::sim {

struct Command {
    std::string name;
    std::vector<std::string> args;
    // For `type`: the rest of the line after one blank, as it stands, a `#`
    // included (a name may hold one).
    std::string rest;
    int line = 0;
};

// Null for a blank or comment line; throws ScriptError for a bad one.
std::optional<Command> parseLine(const std::string& text, int lineNumber);

struct ScriptError {
    int line;
    std::string message;
};

double parseNumber(const std::string& text, int line, const char* what);

} // namespace kv::sim
