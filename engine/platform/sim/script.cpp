#include "engine/platform/sim/script.hpp"

#include <cmath>
#include <map>
#include <sstream>

namespace kv::sim {

namespace {

struct Arity {
    std::size_t min;
    std::size_t max;
};

const std::map<std::string, Arity>& commands() {
    static const std::map<std::string, Arity> table = {
        {"wait", {1, 1}},  {"down", {2, 2}}, {"move", {2, 2}}, {"up", {2, 2}},   {"cancel", {2, 2}},
        {"tap", {2, 3}},   {"drag", {5, 5}}, {"tilt", {1, 1}}, {"key", {1, 1}},  {"goto", {1, 3}},
        {"scene", {0, 0}}, {"dump", {0, 1}}, {"top", {0, 0}},  {"shot", {1, 1}}, {"type", {0, 0}},
    };
    return table;
}

} // namespace

double parseNumber(const std::string& text, int line, const char* what) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (...) {
        used = 0;
    }
    if (used != text.size() || !std::isfinite(value))
        throw ScriptError{line,
                          std::string("expected a number for ") + what + ", got '" + text + "'"};
    return value;
}

std::optional<Command> parseLine(const std::string& text, int lineNumber) {
    // The text typed is the rest of the line, comment signs and blanks in it.
    if (const auto start = text.find_first_not_of(" \t");
        start != std::string::npos && text.compare(start, 4, "type") == 0 &&
        (text.size() == start + 4 || text[start + 4] == ' ' || text[start + 4] == '\t')) {
        Command command;
        command.name = "type";
        command.line = lineNumber;
        if (text.size() > start + 5) command.rest = text.substr(start + 5);
        if (!command.rest.empty() && command.rest.back() == '\r') command.rest.pop_back();
        return command;
    }
    const std::string code = text.substr(0, text.find('#'));
    std::istringstream words(code);
    Command command;
    command.line = lineNumber;
    if (!(words >> command.name)) return std::nullopt;
    for (std::string word; words >> word;)
        command.args.push_back(word);
    const auto found = commands().find(command.name);
    if (found == commands().end())
        throw ScriptError{lineNumber, "unknown command '" + command.name + "'"};
    const Arity arity = found->second;
    if (command.args.size() < arity.min || command.args.size() > arity.max)
        throw ScriptError{lineNumber, "wrong number of arguments for '" + command.name + "'"};
    if (command.name == "goto" && command.args.size() == 2)
        throw ScriptError{lineNumber, "goto takes a name, or a name, an effect and a time"};
    return command;
}

} // namespace kv::sim
