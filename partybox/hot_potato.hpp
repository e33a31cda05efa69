// Hot potato: a bomb passed round the table ticks faster and faster on a
// hidden fuse of 10 to 40 seconds; whoever holds the phone when it bursts
// takes a dare from the chosen pack.
#pragma once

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

inline constexpr int potatoMinFuseMs = 10000;
inline constexpr int potatoMaxFuseMs = 40000;
// The gap between ticks shrinks from the first to the last as the fuse
// burns down.
inline constexpr double potatoFirstTickMs = 1000;
inline constexpr double potatoLastTickMs = 120;
double potatoTickGap(double burntMs, double fuseMs);

class HotPotato final : public kv::Scene {
  public:
    static constexpr int startTag = 601;
    static constexpr int againTag = 602;

    explicit HotPotato(App& app);
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Canvas; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    bool touch(const kv::TouchEvent& event);

    enum class Stage { Ready, Ticking, Burst };
    Stage stage() const { return stage_; }
    double fuseMs() const { return fuseMs_; }
    const std::string& dare() const { return dare_.text; }

  private:
    struct View {
        BoxFrame frame;
        kv::GroupRef bomb;
        std::shared_ptr<kv::RoundedRect> glow;
        std::vector<std::shared_ptr<kv::RoundedRect>> fuse;
        kv::GroupRef spark;
        std::shared_ptr<kv::RoundedRect> flash;
        std::vector<std::shared_ptr<kv::RoundedRect>> shards;
        std::shared_ptr<kv::RoundedRect> infoPanel;
        TextBlock info;
        std::shared_ptr<kv::Text> passText;
        kv::GroupRef dareCard;
        std::shared_ptr<kv::Text> dareHeader;
        TextBlock dareText;
        std::shared_ptr<kv::Text> dareTime;
        BoxButton start, again;
    };

    void buildBomb(View& v);
    void showReady();
    void light();
    void tick();
    void burst();
    void stop();
    void showFuse();

    App& app_;
    kv::Engine& engine_;
    std::optional<View> view_;
    BoxSounds sounds_;
    Stage stage_ = Stage::Ready;
    BoxPress press_;

    int pack_ = 0;
    std::vector<std::string> own_;
    std::vector<std::string> dares_;
    LineDeck deck_;
    BoxDare dare_;

    double fuseMs_ = 0;
    double litAt_ = 0;
    kv::TweenHandle bombTween_{};
    kv::TweenHandle glowTween_{};
    kv::TimerHandle tickTimer_{};
    kv::TimerHandle burstTimer_{};
    kv::FrameHandle sparkFrame_{};
    bool sparkRunning_ = false;
};

} // namespace korvella::partybox
