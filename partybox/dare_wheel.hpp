// The dare wheel: eight dares of the chosen pack on the wedges of a wheel,
// spun as the bottle is: a tap or a flick spins it at random (the way the
// flick goes), a press held a second spins it to rest with the wedge that
// was pressed under the pointer. The wedge it rests on gives its dare.
#pragma once

#include "game/aim_hold.hpp"
#include "game/app.hpp"
#include "game/box_frame.hpp"
#include "game/box_lists.hpp"
#include "game/text_block.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvella::partybox {

inline constexpr int wheelWedges = 8;
inline constexpr double wheelX = 320;
inline constexpr double wheelY = 400;
inline constexpr double wheelRadius = 236;

// The wedge (1 to 8) under the pointer at the top when the wheel is turned
// by `rotation` degrees clockwise; wedge 1 starts at the wheel's own top and
// they follow clockwise.
int wheelWedgeAt(double rotation);
// The wedge under a point seen at `angle` degrees clockwise from straight up
// from the wheel's centre.
int wheelWedgeUnder(double rotation, double angle);
// Where an aimed spin from R ends: five to six turns on, with the point at
// `angle` brought under the pointer.
double wheelAimedTarget(double R, double angle);

class DareWheel final : public kv::Scene {
  public:
    static constexpr int newDaresTag = 601;

    explicit DareWheel(App& app);
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Canvas; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    bool touch(const kv::TouchEvent& event);

    bool spinning() const { return spinning_; }
    double rotation() const;
    // The eight dares on the wheel, wedge 1 first.
    const std::vector<BoxDare>& dares() const { return onWheel_; }
    // The wedge the last spin rested on, 0 before the first.
    int landed() const { return landed_; }

  private:
    struct View {
        BoxFrame frame;
        kv::GroupRef wheel;
        std::shared_ptr<kv::RoundedRect> pointer;
        AimHold aimHold;
        kv::GroupRef card;
        std::shared_ptr<kv::Text> cardHeader;
        TextBlock cardText;
        BoxButton newDares;
    };

    void buildWheel(View& v);
    void dealDares();
    void spin(const kv::TouchEvent& event);
    void followWheel();
    void rest();
    void showCard();

    App& app_;
    kv::Engine& engine_;
    std::optional<View> view_;
    BoxSounds sounds_;
    BoxPress press_;

    int pack_ = 0;
    std::vector<std::string> own_;
    std::vector<std::string> packLines_;
    LineDeck deck_;
    std::vector<BoxDare> onWheel_;
    std::vector<int> lineNumbers_;
    int landed_ = 0;

    bool spinning_ = false;
    double target_ = 0;
    kv::TweenHandle spinTween_{};
    kv::FrameHandle follow_{};
    bool following_ = false;
    // The wedge under the pointer at the last frame, for the ticks.
    int lastWedge_ = 1;
};

} // namespace korvella::partybox
