/*
 * Checks that parseNumber reads plain decimal text to the exact double and throws ScriptError for
 * anything else in the table, including forms such as hex, inf and a leading blank.
 */
#include "engine/platform/sim/script.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

TEST(ScriptNumber, TakesDecimalNumbersOnly) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12", 12},    {"-0.5", -0.5}, {"+3", 3},          {".5", 0.5},   {"5.", 5},
        {"1e3", 1000}, {"2E-2", 0.02}, {"1e-320", 1e-320}, {"1e-400", 0}, {"1e308", 1e308},
        {"0x10", {}},  {"1e309", {}},  {"inf", {}},        {"nan", {}},   {"", {}},
        {"-", {}},     {".", {}},      {"1e", {}},         {"1e+", {}},   {"12a", {}},
        {" 1", {}},    {"1,5", {}},    {"--1", {}},        {"e5", {}},
    };
    for (const auto& c : cases) {
        // Asks whether a value is expected, not whether it is non-zero: 1e-400 underflows to an
        // accepted 0, while 1e309 overflows and throws.
        if (c.value) {
            EXPECT_EQ(kv::sim::parseNumber(c.text, 3, "x"), *c.value) << c.text;
        } else {
            EXPECT_THROW(kv::sim::parseNumber(c.text, 3, "x"), kv::sim::ScriptError) << c.text;
        }
    }
}

} // namespace
