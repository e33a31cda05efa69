// The soak: the game played for simulated hours without rendering, the heap
// in use printed every simulated hour. Each hour: a walk through every
// screen, a party round (renames, END, PLAY AGAIN, a second game, MENU),
// spins every few seconds, then the menu idling.
//   korvella-soak HOURS [ASSETS] [--bound-kb N]
// With a bound, fails when the heap at the end has grown by more than N kB
// over what it was after the first minutes.
#include "engine/host.hpp"
#include "frame/startup.hpp"
#include "tests/monkey/monkey.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <string>

namespace {

// The platform's services with nothing kept: what the heap holds is the
// game's own.
class QuietConsole final : public kv::Console {
  public:
    void writeLine(std::string_view) override {}
};
class QuietAudio final : public kv::Audio {
  public:
    using kv::Audio::load;
    kv::Sound load(const std::string&, std::optional<kv::Bytes>, const kv::Log&) override {
        return kv::Sound{0};
    }

  protected:
    void start(int, const Voice&) override {}
    void change(int, double, double) override {}
    void fadeOut(int, double) override {}
};

double heapKb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks) / 1024.0;
}

class Player {
  public:
    explicit Player(kv::Host& host) : host_(host) {}
    void wait(double ms) { host_.advanceBy(ms); }
    void touch(kv::TouchPhase phase, double x, double y) {
        host_.touch(phase, kv::spaceToContent(host_.scenes().currentSpace()).apply({x, y}));
    }
    void tap(double x, double y, double heldMs = 0) {
        touch(kv::TouchPhase::Began, x, y);
        wait(heldMs);
        touch(kv::TouchPhase::Ended, x, y);
    }
    void go(const std::string& scene) {
        host_.gotoScene(scene, kv::Effect::CrossFade, 300);
        wait(800);
    }

    void walkEveryScreen() {
        for (const auto& scene : korvella::monkey::sceneNames()) {
            go(scene);
            tap(160, 240);
            wait(1500);
        }
        go("menu");
    }
    // From the title page through the setup page to a round, seat 1 renamed
    // (a name, or bytes as a careless keyboard gives them), ten spins with
    // their cards answered, END and its results; PLAY AGAIN and the same
    // once more, then the results' MENU home.
    void partyRound() {
        go("menu");
        wait(500);
        tap(160, 300);
        wait(600);
        tap(220, 461);
        wait(600);
        tap(160, 134);
        tap(220, 461);
        wait(100);
        // A round kept from before is offered first: a new one.
        if (shown("goOnQuestion")) tap(102, 275);
        wait(800);
        for (int game = 0; game < 2; ++game) {
            rename();
            for (int spin = 0; spin < 10; ++spin) {
                if (spin % 2)
                    tap(450, 555, 1000);
                else
                    tap(600, 300);
                wait(7200);
                // The card's two buttons, in the half away from the seat.
                const double y = cardY() + 120;
                tap(210, y);
                tap(430, y);
                wait(300);
            }
            // END, asked first, then PLAY AGAIN on the results.
            tap(560, 35);
            if (shown("question")) tap(435, 550);
            wait(400);
            if (shown("results")) ++ended_;
            if (game == 0) {
                tap(190, 830);
                wait(300);
            }
        }
        // MENU on the results: a fresh menu.
        tap(450, 830);
        wait(900);
        go("menu");
    }
    double cardY() const {
        const kv::Group* view = host_.scenes().currentView();
        const kv::DisplayObject* card = view ? view->find("card") : nullptr;
        return card ? card->y : 480;
    }
    bool shown(const std::string& name) const {
        const kv::Group* view = host_.scenes().currentView();
        const kv::DisplayObject* found = view ? view->find(name) : nullptr;
        return found && found->visible;
    }
    // A short touch on seat 1 at rest asks for its name.
    void rename() {
        tap(320, 122);
        if (!host_.engine().textAsked()) return;
        static const char* const names[] = {"Anna", "Ben", "Zo\u00eb", "  Bartholomew the Great  ",
                                            "\u200b\u200b"};
        const int pick = dice_.range(0, 5);
        host_.typeText(pick < 5 ? names[pick] : korvella::monkey::typedBytes(dice_));
        ++renamed_;
    }
    // A spin every few seconds, every fifth one aimed.
    void spins(double forMs) {
        go("g5");
        for (double spent = 0; spent < forMs; spent += 4000) {
            if (static_cast<int>(spent / 4000) % 5 == 4)
                tap(160, 300, 1200);
            else
                tap(160, 300);
            wait(4000);
        }
        go("menu");
    }

    void hour(double startMs) {
        walkEveryScreen();
        partyRound();
        spins(20 * 60 * 1000.0);
        // The menu idles out the hour.
        host_.advanceTo(startMs + 60 * 60 * 1000.0);
    }

    // What the rounds did, for the report: a soak that renamed nothing or
    // ended no round did not play them.
    long renamed() const { return renamed_; }
    long ended() const { return ended_; }

  private:
    kv::Host& host_;
    korvella::monkey::Dice dice_{1};
    long renamed_ = 0, ended_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvella-soak HOURS [ASSETS] [--bound-kb N]\n");
        return 2;
    }
    const int hours = std::atoi(argv[1]);
    std::string assets = KORVELLA_ASSET_DIR;
    double boundKb = -1;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--bound-kb" && i + 1 < argc)
            boundKb = std::atof(argv[++i]);
        else
            assets = arg;
    }

    QuietConsole console;
    kv::Random random;
    random.fixSeed(1);
    QuietAudio audio;
    kv::FixedAccelerometer tilt;
    long warnings = 0;
    kv::Host host(
        {console, random, audio, tilt, assets, {}, [&](std::string_view) { ++warnings; }});
    host.start(
        [](kv::Engine& engine) -> std::shared_ptr<void> { return korvella::startGame(engine); });
    Player player(host);

    const auto started = std::chrono::steady_clock::now();
    double settledKb = 0;
    for (int h = 0; h < hours; ++h) {
        const double hourStart = host.nowMs();
        if (h == 0) {
            // The first minutes load what the game keeps: the figure after
            // them is the one the rest is held to.
            player.walkEveryScreen();
            player.partyRound();
            settledKb = heapKb();
            std::printf("after the first minutes: %.0f kB in use\n", settledKb);
        }
        player.hour(hourStart);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("hour %d: %.0f kB in use, %llu frames, %.1f s\n", h + 1, heapKb(),
                    static_cast<unsigned long long>(host.framesRun()), seconds);
        std::fflush(stdout);
    }
    if (warnings) std::printf("%ld engine warnings on the way\n", warnings);
    std::printf("%ld seats renamed, %ld rounds ended\n", player.renamed(), player.ended());
    if (player.renamed() == 0 || player.ended() == 0) {
        std::printf("the rounds were not played: no seat renamed or no round ended\n");
        return 1;
    }
    const double grownKb = heapKb() - settledKb;
    if (boundKb >= 0 && grownKb > boundKb) {
        std::printf("the heap grew by %.0f kB after the first minutes, more than %.0f kB\n",
                    grownKb, boundKb);
        return 1;
    }
    return 0;
}
