/*
 * Turns one line of script text into a Command, checked for a known name and a fitting number of
 * arguments. Arguments stay text here; whoever runs the command calls parseNumber on those that
 * are numbers. Anything wrong is thrown as a ScriptError carrying the line number passed in.
 */
#include "engine/platform/sim/script.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace kv::sim {

namespace {

struct Arity {
    std::size_t min;
    std::size_t max;
};

// Least and most arguments after the command's name. The row for type serves only a line that
// misses the early branch of parseLine, such as "type" followed directly by a carriage return.
const std::map<std::string, Arity>& commands() {
    static const std::map<std::string, Arity> table = {
        {"wait", {1, 1}},  {"down", {2, 3}}, {"move", {2, 3}}, {"up", {2, 3}},   {"cancel", {2, 3}},
        {"tap", {2, 3}},   {"drag", {5, 5}}, {"tilt", {1, 1}}, {"key", {1, 1}},  {"goto", {1, 3}},
        {"scene", {0, 0}}, {"dump", {0, 1}}, {"top", {0, 0}},  {"shot", {1, 1}}, {"type", {0, 0}},
    };
    return table;
}

} // namespace

// A decimal number as a person writes one: a sign, digits with a point
// among them, an exponent. No hex, no "inf" or "nan"; a number too small to
// tell from zero is zero, one too large for a double is refused.
bool decimalNumber(const std::string& text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        return i - from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "."
    // alone does not.
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    // Leftover text refuses the whole: "12x" stops at the x.
    return i == text.size();
}

double parseNumber(const std::string& text, int line, const char* what) {
    double value = 0;
    bool good = decimalNumber(text);
    if (good) {
        value = std::strtod(text.c_str(), nullptr);
        // "1e999" has the right form but becomes infinity, and is refused here; "1e-999" passes as
        // zero.
        good = std::isfinite(value);
    }
    if (!good)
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
        // Only one blank is dropped: "type", two blanks and "ab" leave " ab". A bare "type" leaves
        // rest empty.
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
    // Two arguments lie within the table's range of one to three, so this case needs its own
    // check.
    if (command.name == "goto" && command.args.size() == 2)
        throw ScriptError{lineNumber, "goto takes a name, or a name, an effect and a time"};
    return command;
}

} // namespace kv::sim
