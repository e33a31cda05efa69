/*
 * Checks the engine's number formatting, recorded console, random generator and manual clock by
 * comparing their results with exact expected values. Formatting is tested both directly and
 * through a console write, which joins its values into one recorded line. The random tests fix
 * their seeds, so a run can be repeated, and the clock test sets the time by hand instead of
 * waiting.
 */
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/number_text.hpp"
#include "engine/core/random.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace {

TEST(NumberText, WritesTheShortestGeneralForm) {
    // Fourteen significant digits are kept: 0.1 + 0.2 loses its binary tail and reads 0.3, while
    // 1e14 would need fifteen digits and so switches to an exponent, as do values below 0.0001.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {12, "12"},
        {12.0, "12"},
        {1.05, "1.05"},
        {-38, "-38"},
        {0.5125, "0.5125"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.33333333333333"},
        {2340, "2340"},
        {99999999999999, "99999999999999"},
        {100000000000000, "1e+14"},
        {123456789012345678.0, "1.2345678901235e+17"},
        {0.0001, "0.0001"},
        {0.00009, "9e-05"},
        {-0.00001, "-1e-05"},
        {227.5, "227.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kv::numberText(c.value), c.text) << c.value;
}

TEST(NumberText, NotANumberAndTheInfinitiesReadAsShortWordsWhateverTheirBits) {
    // Whatever sign bit or payload a NaN carries (0/0 sets the sign on x86,
    // where printf would write "-nan"), it reads "nan"; the infinities read
    // "inf" and "-inf" on every platform's C library.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Volatile makes the divisions below happen at run time, so the NaN carries whatever sign bit
    // the processor gives it.
    volatile double zero = 0;
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {nan, "nan"},
        {std::copysign(nan, -1.0), "nan"},
        {std::numeric_limits<double>::signaling_NaN(), "nan"},
        {std::nan("0x2a"), "nan"},
        {zero / zero, "nan"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {1 / zero, "inf"},
        {-1 / zero, "-inf"},
        {std::numeric_limits<double>::max() * 2, "inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kv::numberText(c.value), c.text) << std::signbit(c.value);
    kv::RecordingConsole console;
    console.write(zero / zero, -1 / zero);
    EXPECT_EQ(console.lines, std::vector<std::string>{"nan\t-inf"});
}

TEST(Console, JoinsValuesOfOneWriteWithATab) {
    kv::RecordingConsole console;
    console.write(1200);
    console.write(200.5, 350);
    console.write("Startx 2", 10, 250.25);
    console.write("Problem here", true);
    const std::vector<std::string> expected = {"1200", "200.5\t350", "Startx 2\t10\t250.25",
                                               "Problem here\ttrue"};
    EXPECT_EQ(console.lines, expected);
}

TEST(Random, DrawsEveryWholeNumberOfTheClosedRangeAlike) {
    kv::Random random(7);
    std::map<int, int> seen;
    // Six values share 60000 draws, so each is expected about 10000 times; the tolerance of 600 is
    // over six standard deviations (about 91).
    for (int i = 0; i < 60000; ++i)
        ++seen[random.range(1, 6)];
    // The map is sorted by key, so six entries running from 1 to 6 prove that both ends are drawn
    // and nothing outside them.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 6);
    for (const auto& [value, count] : seen)
        EXPECT_NEAR(count, 10000, 600) << value;
    EXPECT_EQ(random.range(5, 5), 5);
}

TEST(Random, AFixedSeedIgnoresTheWallClock) {
    kv::Random a, b;
    a.fixSeed(42);
    b.fixSeed(42);
    // Only a is reseeded, so a draw that differs from b's would show that the wall clock had
    // replaced the fixed seed.
    a.seedFromWallClock();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.range(10, 7200), b.range(10, 7200));
}

} // namespace

TEST(Clock, TheTimeBetweenTwoReadingsIsExactToTheMicrosecond) {
    // Start times whose sums with the hold are not held exactly in a double.
    const struct {
        double start, held;
    } cases[] = {{24.1, 1000}, {0.1, 0.2}, {86399999.7, 1000}, {33.333333333333336, 966.7}, {5, 0}};
    for (const auto& c : cases) {
        kv::ManualClock clock;
        clock.set(c.start);
        const double pressed = clock.nowMs();
        clock.set(c.start + c.held);
        // The comparison is exact on purpose: plain subtraction gives 0.20000000000000004 for the
        // 0.1 and 0.2 case, so the result must be rounded.
        EXPECT_EQ(kv::Clock::between(pressed, clock.nowMs()), c.held) << c.start;
    }
}
