/*
 * Runs 5000 random operations on two groups and the same ones on two plain vectors, then compares
 * both pairs after each step. The groups draw on one pool of objects, so an insertion can also
 * take a child away from the other group.
 */
#include "engine/display/display_object.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

using kv::DisplayObject;
using kv::Group;

std::vector<const DisplayObject*> listed(const Group& group) {
    std::vector<const DisplayObject*> out;
    for (const auto& child : group.children())
        out.push_back(child.get());
    return out;
}

// Groups keep their children in a list that closes up lazily; whatever is
// done to them, the order, the count and every child's parent stay those of
// a plain list.
TEST(GroupChildren, KeepTheOrderOfAPlainListWhateverIsDone) {
    // A fixed seed, so that a failing step number comes up again on the next run.
    std::mt19937 dice{3};
    // The bound must be at least 1: with 0, below - 1 wraps round to the largest size.
    const auto roll = [&](std::size_t below) {
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(dice);
    };
    Group groups[2];
    std::vector<const DisplayObject*> expected[2];
    std::vector<kv::ObjectRef> objects;
    // This list keeps the objects alive, so the raw pointers in the expected lists stay valid
    // after a group lets go of them.
    for (int i = 0; i < 40; ++i)
        objects.push_back(std::make_shared<kv::RoundedRect>(1, 1, 0));
    const auto remove = [&](const DisplayObject* object) {
        for (auto& list : expected)
            std::erase(list, object);
    };
    for (int step = 0; step < 5000; ++step) {
        const std::size_t g = roll(2);
        Group& group = groups[g];
        auto& list = expected[g];
        const kv::ObjectRef& object = objects[roll(objects.size())];
        const auto at = std::find(list.begin(), list.end(), object.get());
        switch (roll(8)) {
        case 0:
        case 1: {
            // Reaches one past the end on purpose: a list of 3 gives 0 to 4, and an index too
            // large must append.
            const std::size_t index = roll(list.size() + 2);
            remove(object.get());
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())),
                        object.get());
            group.insertAt(index, object);
            break;
        }
        case 2:
            remove(object.get());
            list.push_back(object.get());
            group.insert(object);
            break;
        case 3:
            // The oldest first, as a screen empties a group.
            if (!list.empty()) {
                const DisplayObject* oldest = list.front();
                list.erase(list.begin());
                group.children().front()->removeSelf();
                EXPECT_EQ(oldest->parent(), nullptr);
            }
            break;
        case 4:
            // The object may be in the other group or in none; the call must then change nothing.
            if (at != list.end()) list.erase(at);
            group.remove(object.get());
            break;
        case 5:
            // The front is the end of the list: moving b in a b c d gives a c d b.
            if (at != list.end()) std::rotate(at, at + 1, list.end());
            group.moveToFront(object.get());
            break;
        case 6:
            if (at != list.end()) std::rotate(list.begin(), at, at + 1);
            group.moveToBack(object.get());
            break;
        default:
            if (roll(20) == 0) {
                list.clear();
                group.clear();
            }
            break;
        }
        // Both groups are checked, as a step on one may have changed the other.
        for (std::size_t k = 0; k < 2; ++k) {
            ASSERT_EQ(listed(groups[k]), expected[k]) << "step " << step;
            ASSERT_EQ(groups[k].size(), expected[k].size());
            for (const DisplayObject* child : expected[k])
                ASSERT_EQ(child->parent(), &groups[k]);
        }
    }
}

} // namespace
