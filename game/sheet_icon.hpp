// A picture from the widget themes' icon sheet (a padlock, a star, a bottle,
// ...), cut out of the sheet and drawn at a given size.
#pragma once

#include "engine/engine.hpp"

#include <memory>
#include <string>

namespace korvella {

// Icons of the sheet, numbered from 1 as the sheet lays them out.
namespace icon {
inline constexpr int star = 2;
inline constexpr int question = 6;
inline constexpr int plus = 11;
inline constexpr int close = 13;
inline constexpr int check = 14;
inline constexpr int play = 15;
inline constexpr int back = 16;
inline constexpr int refresh = 23;
inline constexpr int lock = 24;
inline constexpr int trophy = 26;
inline constexpr int bottle = 27;
inline constexpr int person = 29;
inline constexpr int people = 30;
inline constexpr int clock = 31;
inline constexpr int spade = 41;
inline constexpr int chest = 42;
inline constexpr int coin = 43;
inline constexpr int gift = 44;
inline constexpr int dice = 45;
inline constexpr int cards = 46;
inline constexpr int bolt = 47;
inline constexpr int flame = 48;
inline constexpr int sun = 50;
inline constexpr int smile = 55;
inline constexpr int flag = 56;
inline constexpr int chat = 58;
inline constexpr int eye = 59;
inline constexpr int ffwd = 62;
} // namespace icon

std::shared_ptr<kv::Image> newSheetIcon(kv::Engine& engine, kv::Group& parent, int n, kv::Point at,
                                        double size, const std::string& name);

} // namespace korvella
