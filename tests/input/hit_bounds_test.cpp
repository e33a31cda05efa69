// Hit testing passes by groups whose kept bounds the finger misses. These
// tests change a tree in every way its bounds depend on, touching between
// the changes so that stale bounds would show, and compare every answer with
// a plain walk through the whole tree under the same rule.
#include "tests/support/test_engine.hpp"

#include <gtest/gtest.h>
#include <random>

namespace {

using kv::DisplayObject;
using kv::Group;
using kv::Point;

// The rule written out without bounds: topmost first, a group's children
// above its own area, hidden, transparent or squashed subtrees skipped.
void walk(const DisplayObject& object, Point inParent, std::vector<const DisplayObject*>& hits) {
    if (!object.visible || !(object.alpha > 0)) return;
    const kv::Affine local = object.localTransform();
    if (!local.invertible()) return;
    const Point p = local.inverse().apply(inParent);
    if (object.kind() == kv::ObjectKind::Group) {
        const auto children = static_cast<const Group&>(object).children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            walk(**it, p, hits);
    }
    if (object.hasTouchListener() && object.containsLocal(p)) hits.push_back(&object);
}

std::vector<const DisplayObject*> expectedHits(Point content, const Group& root) {
    std::vector<const DisplayObject*> hits;
    if (content.x < 0 || content.x > kv::contentWidth || content.y < 0 ||
        content.y > kv::contentHeight)
        return hits;
    walk(root, content, hits);
    return hits;
}

std::vector<const DisplayObject*> actualHits(Point content, const Group& root) {
    const Group* roots[] = {&root};
    std::vector<const DisplayObject*> hits;
    for (const auto& hit : kv::TouchInput::hitsAt(content, roots))
        hits.push_back(hit.get());
    return hits;
}

// A group with an area of its own beyond its children, as a widget has.
class Pad : public Group {
  public:
    bool containsLocal(Point local) const override {
        return std::abs(local.x) <= 30 && std::abs(local.y) <= 30;
    }
};

struct HitBoundsTest : ::testing::Test {
    kv::test::TestEngine t;
    kv::Group& root = t.engine.topLevel(kv::LayoutSpace::Portrait);
    std::vector<std::shared_ptr<Group>> groups;
    std::vector<kv::ObjectRef> leaves;
    std::mt19937 dice{7};

    static bool ignore(const kv::TouchEvent&) { return false; }

    int roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(dice); }
    double between(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(dice); }

    kv::ObjectRef newLeaf(Group& parent) {
        kv::ObjectRef leaf;
        if (roll(3) == 0) {
            leaf = t.engine.newText(parent, {.text = "hit", .x = between(-60, 60)});
        } else {
            leaf = t.engine.newRect(parent, {.width = between(10, 90),
                                             .height = between(10, 90),
                                             .x = between(-80, 80),
                                             .y = between(-80, 80),
                                             .rotation = roll(2) ? 0.0 : between(0, 360)});
        }
        if (roll(4) != 0) leaf->addTouchListener(kv::TouchListener::function(&ignore));
        leaves.push_back(leaf);
        return leaf;
    }

    std::shared_ptr<Group> newGroup(Group& parent) {
        auto group = roll(6) == 0 ? std::make_shared<Pad>() : std::make_shared<Group>();
        group->x = between(40, 280);
        group->y = between(40, 440);
        if (roll(3) == 0) group->addTouchListener(kv::TouchListener::function(&ignore));
        parent.insert(group);
        groups.push_back(group);
        return group;
    }

    kv::ObjectRef anyObject() {
        if (roll(3) == 0)
            return groups[static_cast<std::size_t>(roll(static_cast<int>(groups.size())))];
        return leaves[static_cast<std::size_t>(roll(static_cast<int>(leaves.size())))];
    }
    std::shared_ptr<Group> anyGroup() {
        return groups[static_cast<std::size_t>(roll(static_cast<int>(groups.size())))];
    }

    // Every kind of change that moves what a touch can reach.
    std::string change() {
        const kv::ObjectRef object = anyObject();
        switch (roll(13)) {
        case 0:
            object->x += between(-100, 100);
            object->y += between(-100, 100);
            return "move";
        case 1:
            object->rotation = roll(2) ? 90.0 * roll(4) : between(-360, 360);
            return "turn";
        case 2:
            object->xScale = between(-2, 2);
            object->yScale = roll(5) == 0 ? 0.0 : between(0.2, 3);
            return "scale";
        case 3:
            object->visible = !object->visible;
            return "visibility";
        case 4:
            object->alpha = roll(2) ? 0.0 : 0.5;
            return "alpha";
        case 5: {
            // Into another group, unless that would put a group inside itself.
            const auto into = anyGroup();
            for (const Group* up = into.get(); up; up = up->parent())
                if (up == object.get()) return "reparent (skipped)";
            into->insertAt(static_cast<std::size_t>(roll(static_cast<int>(into->size()) + 1)),
                           object);
            return "reparent";
        }
        case 6:
            newLeaf(*anyGroup());
            return "insert leaf";
        case 7:
            newGroup(*anyGroup());
            return "insert group";
        case 8:
            object->removeSelf();
            root.insert(object);
            return "to the root";
        case 9:
            roll(2) ? object->toFront() : object->toBack();
            return "restack";
        case 10:
            object->anchorX = between(0, 1);
            object->anchorY = between(0, 1);
            return "anchor";
        case 11:
            if (auto* rect = dynamic_cast<kv::RoundedRect*>(object.get())) {
                rect->width = between(1, 200);
                rect->height *= 2;
            } else if (auto* text = dynamic_cast<kv::Text*>(object.get())) {
                text->setText(text->text() + "wider");
            }
            return "size";
        default:
            object->removeSelf();
            return "remove";
        }
    }

    // Points that hit something, of all asked; the comparison means little
    // unless many do.
    int hitting = 0, asked = 0;

    void expectSameHits(const std::string& after) {
        // A coarse grid, its outer points on the content area's edges.
        for (double x = 0; x <= kv::contentWidth; x += 16)
            for (double y = 0; y <= kv::contentHeight; y += 24) {
                const Point p{x, y};
                const auto expected = expectedHits(p, root);
                ASSERT_EQ(actualHits(p, root), expected)
                    << "at " << x << "," << y << " after " << after;
                hitting += expected.empty() ? 0 : 1;
                ++asked;
            }
    }
};

TEST_F(HitBoundsTest, KeptBoundsNeverChangeWhatATouchHitsWhateverChanges) {
    for (int i = 0; i < 10; ++i) {
        auto group = newGroup(root);
        for (int j = 0; j < 8; ++j)
            newLeaf(*group);
        newLeaf(*newGroup(*group));
    }
    expectSameHits("building");
    for (int step = 0; step < 400; ++step) {
        // Several changes between touches at times, so that one stale part
        // of the tree is changed again before it is read.
        std::string what = change();
        if (roll(3) == 0) what += ", " + change();
        expectSameHits(std::to_string(step) + ": " + what);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(hitting * 10, asked);
}

// A leaf two groups down, the outer one turned and scaled, first away from
// the finger and touched there (so every bound on the way is kept), then
// changed so that it lies under the finger.
struct Nest {
    std::shared_ptr<Group> outer, inner, away;
    std::shared_ptr<kv::RoundedRect> leaf;
};

TEST_F(HitBoundsTest, AnObjectBroughtUnderTheFingerIsHitThroughTheGroupsAboveIt) {
    // Content (200, 300) is (0, -50) in the outer group's units and the
    // inner group's point.
    const Point finger{200, 300};
    struct Case {
        const char* name;
        void (*away)(Nest&);
        void (*under)(Nest&);
    } cases[] = {
        {"leaf moved", [](Nest& n) { n.leaf->x = 100; }, [](Nest& n) { n.leaf->x = 0; }},
        {"inner group moved", [](Nest& n) { n.leaf->x = 100; }, [](Nest& n) { n.inner->x -= 100; }},
        {"leaf turned",
         [](Nest& n) {
             // Its box lies 100 to its left, turned to its right.
             n.leaf->x = 100;
             n.leaf->anchorX = 5.5;
             n.leaf->rotation = 180;
         },
         [](Nest& n) { n.leaf->rotation = 0; }},
        {"inner group scaled",
         [](Nest& n) {
             n.inner->x = -50;
             n.leaf->x = 100;
         },
         [](Nest& n) { n.inner->xScale = 0.5; }},
        {"outer group turned", [](Nest& n) { n.outer->rotation = 0; },
         [](Nest& n) { n.outer->rotation = 90; }},
        {"outer group moved", [](Nest& n) { n.outer->y = 500; }, [](Nest& n) { n.outer->y = 300; }},
        {"leaf grown", [](Nest& n) { n.leaf->x = 100; }, [](Nest& n) { n.leaf->width = 300; }},
        {"leaf shown", [](Nest& n) { n.leaf->visible = false; },
         [](Nest& n) { n.leaf->visible = true; }},
        {"leaf made opaque", [](Nest& n) { n.leaf->alpha = 0; },
         [](Nest& n) { n.leaf->alpha = 1; }},
        {"inner group shown", [](Nest& n) { n.inner->visible = false; },
         [](Nest& n) { n.inner->visible = true; }},
        {"leaf re-parented", [](Nest& n) { n.away->insert(n.leaf); },
         [](Nest& n) { n.inner->insert(n.leaf); }},
        {"leaf newly inserted", [](Nest& n) { n.leaf->removeSelf(); },
         [](Nest& n) { n.inner->insertAt(0, n.leaf); }},
    };
    for (const auto& c : cases) {
        Nest n;
        n.outer = t.engine.newGroup(root, {.x = 100, .y = 300});
        n.outer->rotation = 90;
        n.outer->xScale = n.outer->yScale = 2;
        n.away = t.engine.newGroup(root, {.x = 20, .y = 20});
        n.inner = t.engine.newGroup(*n.outer, {.x = 0, .y = -50});
        n.leaf = t.engine.newRect(*n.inner, {.width = 20, .height = 20});
        n.leaf->addTouchListener(kv::TouchListener::function(&ignore));
        c.away(n);
        EXPECT_EQ(actualHits(finger, root), std::vector<const DisplayObject*>{}) << c.name;
        c.under(n);
        EXPECT_EQ(actualHits(finger, root), std::vector<const DisplayObject*>{n.leaf.get()})
            << c.name;
        n.outer->removeSelf();
        n.away->removeSelf();
    }
}

} // namespace
