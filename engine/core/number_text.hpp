// Numbers as the game writes them: shortest general form with at most 14
// significant digits, exponent form for huge values and for tiny ones.
#pragma once

#include <string>

namespace kv {

std::string numberText(double value);

} // namespace kv
