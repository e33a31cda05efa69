/*
 * Runs a game without a window, driven by a script from a file or standard input. The command line
 * is read into Options, from which run builds the audio, saves and Host; a Runner then carries out
 * one parsed command after another through the host. Game time moves only as commands ask the host
 * to advance. Results go to standard output as lines starting with "@ ", and complaints to stderr.
 * A ScriptError thrown anywhere below the reading loop ends the run.
 */
#include "engine/platform/sim/simulator.hpp"

#include "engine/core/number_text.hpp"
#include "engine/host.hpp"
#include "engine/platform/sim/script.hpp"
#include "engine/platform/sim/shot_maker.hpp"
#include "engine/platform/sim/sim_audio.hpp"
#include "engine/storage/file/file_store.hpp"
#include "engine/storage/saves.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>

namespace kv::sim {

namespace {

struct Options {
    std::optional<std::uint32_t> seed;
    bool render = true;
    // Monkey runs type where nothing may ask for text: a line, not a stop.
    bool monkey = false;
    std::string assetDir;
    // Where the game's save is kept; none keeps nothing.
    std::string saveDir;
    // A phone's screen in pixels (--screen 1170x2532), whose shape scenes
    // that fill the screen take; none for the default window.
    std::optional<std::pair<int, int>> screen;
    // The folder holds a web download's first package alone, and the rest
    // is still on its way for the whole run (--arriving): changes to other
    // screens wait for it, as they do on a phone.
    bool arriving = false;
    std::string script;
};

// Leaves with status 2, as a script that cannot be opened does; an error inside a script gives 1.
[[noreturn]] void usage(const char* message) {
    std::fprintf(
        stderr,
        "korvella-sim: %s\nusage: korvella-sim [--seed N] [--no-render] [--monkey] [--assets DIR] "
        "[--save-dir DIR] [--screen WxH] [--arriving] SCRIPT|-\n",
        message);
    std::exit(2);
}

// Options may stand before or after the script's name. One that takes a value steps i onto the
// next argument, so that value is not read as an option itself.
Options parseOptions(int argc, char** argv, const std::string& defaultAssetDir) {
    Options options;
    options.assetDir = defaultAssetDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed") {
            if (++i >= argc) usage("--seed needs a number");
            char* end = nullptr;
            const unsigned long value = std::strtoul(argv[i], &end, 10);
            // strtoul would accept "-1" and wrap it round to a huge value, and would read an empty
            // text as 0, so both are refused by hand.
            if (!end || *end != '\0' || argv[i][0] == '\0' || argv[i][0] == '-')
                usage("--seed needs a whole number");
            // Where unsigned long has 64 bits, the cast below would otherwise cut off the upper
            // half without a word.
            if (value > std::numeric_limits<std::uint32_t>::max())
                usage("--seed needs a whole number below 4294967296");
            options.seed = static_cast<std::uint32_t>(value);
        } else if (arg == "--no-render") {
            options.render = false;
        } else if (arg == "--monkey") {
            options.monkey = true;
        } else if (arg == "--arriving") {
            options.arriving = true;
        } else if (arg == "--assets") {
            if (++i >= argc) usage("--assets needs a folder");
            options.assetDir = argv[i];
        } else if (arg == "--save-dir") {
            if (++i >= argc || argv[i][0] == '\0') usage("--save-dir needs a folder");
            options.saveDir = argv[i];
        } else if (arg == "--screen") {
            int w = 0, h = 0;
            char rest = 0;
            // The trailing %c catches leftovers: "1170x2532" converts two fields and passes,
            // "1170x2532p" converts three and is refused.
            if (++i >= argc || std::sscanf(argv[i], "%dx%d%c", &w, &h, &rest) != 2 || w < 16 ||
                h < 16 || w > 8192 || h > 8192)
                usage("--screen needs a size such as 1170x2532");
            options.screen = std::pair{w, h};
        } else if (!options.script.empty()) {
            usage("only one script");
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short for this branch and becomes the script's name, which run
            // takes as standard input.
            usage(("unknown option " + arg).c_str());
        } else {
            options.script = arg;
        }
    }
    if (options.script.empty()) usage("no script given");
    return options;
}

// Case, hyphens and underscores do not count: "crossFade", "cross-fade" and "CROSS_FADE" all
// become "crossfade" before the comparison. An unknown name gives null, and the caller words the
// error.
std::optional<Effect> effectNamed(std::string name) {
    for (auto& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::erase(name, '-');
    std::erase(name, '_');
    if (name == "none") return Effect::None;
    if (name == "fade") return Effect::Fade;
    if (name == "crossfade") return Effect::CrossFade;
    if (name == "slideleft") return Effect::SlideLeft;
    if (name == "slideup") return Effect::SlideUp;
    return std::nullopt;
}

// Appends one line for the object, then its children in their order, each level two blanks deeper:
// depth 2 puts four blanks after "@ ". A missing name or id is written "-", so the fields keep
// their places.
void dumpObject(const DisplayObject& object, int depth, std::string& out) {
    std::string line = "@ ";
    line.append(static_cast<std::size_t>(depth) * 2, ' ');
    line += object.kindName();
    line += " name=" + (object.name.empty() ? std::string("-") : object.name);
    line += " id=" + (object.id ? numberText(*object.id) : std::string("-"));
    line += " x=" + numberText(object.x);
    line += " y=" + numberText(object.y);
    line += " rotation=" + numberText(object.rotation);
    line += " xScale=" + numberText(object.xScale);
    line += " yScale=" + numberText(object.yScale);
    line += " alpha=" + numberText(object.alpha);
    line += std::string(" visible=") + (object.visible ? "1" : "0");
    line += std::string(" touch=") + (object.hasTouchListener() ? "1" : "0");
    // Whatever the kind adds goes on the same line, so this has to come before the newline.
    object.dumpExtra(line);
    out += line;
    out += '\n';
    if (object.kind() == ObjectKind::Group)
        for (const auto& child : static_cast<const Group&>(object).children())
            dumpObject(*child, depth + 1, out);
}

// The group itself is tried before the search within it, so that dump can also be given the name
// of the view it starts from.
const DisplayObject* findNamed(const Group& group, const std::string& name) {
    if (group.name == name) return &group;
    return group.find(name);
}

// Carries out commands on the host, each through its row in the table. It keeps references to the
// host, its engine and the accelerometer, so all of these have to outlive it.
class Runner {
  public:
    Runner(Host& host, FixedAccelerometer& tilt, bool render,
           std::optional<std::pair<int, int>> screen, bool monkey)
        : host_(host), engine_(host.engine()), tilt_(tilt), render_(render), screen_(screen),
          monkey_(monkey) {}

    // The window shots are taken in: the desktop's default one, or a phone's
    // screen, which turns to the scene as a phone's browser does.
    Presentation presentation() const {
        return screen_ ? Presentation::fillingScreen(screen_->first, screen_->second)
                       : Presentation::defaultWindow(host_.landscape());
    }

    void execute(const Command& command);

  private:
    using Handler = void (Runner::*)(const Command&);
    struct Row {
        const char* name;
        Handler run;
    };
    // One row a command of the script language (script.cpp checks their
    // arguments' count).
    static const Row rows[];

    void wait(const Command& c) { waitUntil(host_.nowMs() + duration(c, 0, "wait")); }
    void down(const Command& c) { touchAt(TouchPhase::Began, c); }
    void move(const Command& c) { touchAt(TouchPhase::Moved, c); }
    void up(const Command& c) { touchAt(TouchPhase::Ended, c); }
    void cancel(const Command& c) { touchAt(TouchPhase::Cancelled, c); }
    void tap(const Command& c);
    void drag(const Command& c);
    // Sets the value and lets no time pass; a wait has to follow for frames to run with it.
    void tilt(const Command& c) { tilt_.value = number(c, 0, "gravity"); }
    void key(const Command& c);
    void go(const Command& c);
    void scene(const Command&) { std::printf("@ scene %s\n", engine_.scenes().current().c_str()); }
    void dump(const Command& c);
    void type(const Command& c);
    void top(const Command& c);
    void shot(const Command& c);

    void waitUntil(double target, const std::function<void()>& afterFrame = {});
    // Script positions are in the current scene's space, and the host takes content positions. The
    // conversion is looked up for each touch, so after a change of scene the same numbers are read
    // in the new scene's space.
    void touchAt(TouchPhase phase, double x, double y) {
        const Point content = spaceToContent(engine_.scenes().currentSpace()).apply({x, y});
        host_.touch(phase, content);
    }
    // The script's one finger, or the finger numbered third, which plays
    // as a platform's finger does.
    void touchAt(TouchPhase phase, const Command& c) {
        const double x = number(c, 0, "x"), y = number(c, 1, "y");
        if (c.args.size() < 3) {
            touchAt(phase, x, y);
            return;
        }
        const double finger = number(c, 2, "finger");
        // Any spelling of a whole number will do, so "2e0" is finger 2 while "1.5" is refused. The
        // upper limit also keeps the cast to a 64-bit integer exact.
        if (finger < 0 || finger > 1e9 || finger != std::floor(finger))
            throw ScriptError{c.line,
                              "a finger is a whole number from 0 to 1000000000, got " + c.args[2]};
        const Point content = spaceToContent(engine_.scenes().currentSpace()).apply({x, y});
        host_.touch(static_cast<std::int64_t>(finger), phase, content);
    }
    double number(const Command& command, std::size_t index, const char* what) const {
        return parseNumber(command.args[index], command.line, what);
    }
    // A time in ms that the run plays through frame by frame: not negative,
    // and at most a day, so that a slip of the exponent cannot run for hours.
    double duration(const Command& command, std::size_t index, const char* doing) const {
        // 24 x 60 x 60 x 1000 = 86,400,000 ms; exactly a day is still allowed.
        static constexpr double longestMs = 24 * 60 * 60 * 1000.0;
        const double ms = number(command, index, "milliseconds");
        if (ms < 0)
            throw ScriptError{command.line, std::string("cannot ") + doing + " a negative time"};
        if (ms > longestMs)
            throw ScriptError{command.line, std::string("cannot ") + doing +
                                                " longer than a day (" + numberText(longestMs) +
                                                " ms), got " + command.args[index]};
        return ms;
    }

    Host& host_;
    Engine& engine_;
    FixedAccelerometer& tilt_;
    bool render_;
    std::optional<std::pair<int, int>> screen_;
    // A monkey's run types where nothing asks for text: a line, not a stop.
    bool monkey_;
    // Made by the first shot that is rendered, so a script without shots needs no GL context.
    std::unique_ptr<ShotMaker> shots_;
    // Kept apart from shots_, since a null there may mean not yet tried or tried and failed; a
    // failure is not tried again.
    bool shotsTried_ = false;
};

// The names have to match those in the parser's table: one missing here parses well and then fails
// in execute.
const Runner::Row Runner::rows[] = {
    {"wait", &Runner::wait}, {"down", &Runner::down},     {"move", &Runner::move},
    {"up", &Runner::up},     {"cancel", &Runner::cancel}, {"tap", &Runner::tap},
    {"drag", &Runner::drag}, {"tilt", &Runner::tilt},     {"key", &Runner::key},
    {"goto", &Runner::go},   {"scene", &Runner::scene},   {"dump", &Runner::dump},
    {"type", &Runner::type}, {"top", &Runner::top},       {"shot", &Runner::shot},
};

void Runner::execute(const Command& c) {
    for (const Row& row : rows) {
        if (c.name != row.name) continue;
        (this->*row.run)(c);
        // Handlers print without flushing, so this sends out a command's lines before the next one
        // runs. A handler that throws skips it, and run flushes instead.
        std::fflush(stdout);
        return;
    }
    // The parser knows no command without a row here.
    throw ScriptError{c.line, "the simulator cannot run '" + c.name + "'"};
}

// Without a callback the host is taken to the target in one call. With one, the clock stops at
// each frame due up to the target, and the last call covers what remains after the final frame.
void Runner::waitUntil(double target, const std::function<void()>& afterFrame) {
    if (afterFrame) {
        // Frame by frame, for what happens after each (a drag's moves).
        while (host_.nextFrameMs() <= target + 1e-9) {
            host_.advanceTo(host_.nextFrameMs());
            afterFrame();
        }
    }
    host_.advanceTo(target);
}

// All numbers are read before the first touch, so a bad argument throws without leaving a finger
// down. Without a hold time, press and release fall at the same moment.
void Runner::tap(const Command& c) {
    const double x = number(c, 0, "x"), y = number(c, 1, "y");
    const double ms = c.args.size() > 2 ? duration(c, 2, "hold") : 0;
    touchAt(TouchPhase::Began, x, y);
    waitUntil(host_.nowMs() + ms);
    touchAt(TouchPhase::Ended, x, y);
}

// As in tap, the arguments are read first. The finger goes down at the start, moves in a straight
// line after each frame, and is lifted at the end point.
void Runner::drag(const Command& c) {
    const double x1 = number(c, 0, "x1"), y1 = number(c, 1, "y1");
    const double x2 = number(c, 2, "x2"), y2 = number(c, 3, "y2");
    const double ms = duration(c, 4, "drag for");
    const double begin = host_.nowMs();
    touchAt(TouchPhase::Began, x1, y1);
    waitUntil(begin + ms, [&] {
        // The share of the time gone by: from x 100 to 200 over 400 ms, a frame at 100 ms gives t
        // = 0.25 and x = 125. A drag of 0 ms takes t = 1 rather than divide by zero.
        const double t = ms > 0 ? (host_.nowMs() - begin) / ms : 1;
        touchAt(TouchPhase::Moved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    });
    // The last frame may fall short of the end time, so the exact end point is sent once more
    // before the release.
    touchAt(TouchPhase::Moved, x2, y2);
    touchAt(TouchPhase::Ended, x2, y2);
}

void Runner::key(const Command& c) {
    if (c.args[0] != "back")
        throw ScriptError{c.line, "unknown key '" + c.args[0] + "' (known: back)"};
    host_.back();
}

void Runner::go(const Command& c) {
    Effect effect = Effect::None;
    double ms = 0;
    // The parser lets through one argument or three, never two; with one, the change has no effect
    // and takes 0 ms.
    if (c.args.size() == 3) {
        const auto named = effectNamed(c.args[1]);
        if (!named)
            throw ScriptError{c.line, "unknown effect '" + c.args[1] +
                                          "' (known: none, fade, crossFade, slideLeft, slideUp)"};
        effect = *named;
        ms = duration(c, 2, "change over");
    }
    host_.gotoScene(c.args[0], effect, ms);
}

// Without a name the current view is printed, or nothing if there is none. A name is looked for in
// the view first and then in the top layer, so the scene's own object wins when both have one so
// named.
void Runner::dump(const Command& c) {
    std::string out;
    const Group* view = engine_.scenes().currentView();
    if (c.args.empty()) {
        if (view) dumpObject(*view, 0, out);
    } else {
        const DisplayObject* found = view ? findNamed(*view, c.args[0]) : nullptr;
        // Not the stage: the scenes left behind lie there too, hidden.
        if (!found) found = findNamed(host_.topLayer(), c.args[0]);
        if (!found) throw ScriptError{c.line, "no object named '" + c.args[0] + "'"};
        dumpObject(*found, 0, out);
    }
    std::fputs(out.c_str(), stdout);
}

// The text comes from rest and not from args, which would have lost its blanks and anything after
// a "#".
void Runner::type(const Command& c) {
    if (engine_.textAsked())
        host_.typeText(c.rest);
    else if (monkey_)
        std::printf("@ type: nothing asks for text\n");
    else
        throw ScriptError{c.line, "nothing asks for text to type"};
}

void Runner::top(const Command&) {
    // What lies above every scene, each frame's group and all it holds.
    std::string out;
    // Starts at the children, so the top layer itself gets no line and its groups stand at depth
    // 0.
    for (const auto& spaceGroup : host_.topLayer().children())
        dumpObject(*spaceGroup, 0, out);
    std::fputs(out.c_str(), stdout);
}

// With rendering off, a shot is a note on stderr and the script goes on; a missing renderer or a
// failed shot ends the run.
void Runner::shot(const Command& c) {
    if (!render_) {
        std::fprintf(stderr,
                     "korvella-sim: line %d: shot skipped, rendering is off (--no-render)\n",
                     c.line);
        return;
    }
    if (!shotsTried_) {
        shotsTried_ = true;
        shots_ = makeOffscreenShotMaker();
    }
    if (!shots_) throw ScriptError{c.line, "no headless renderer for shot"};
    // Worked out for each shot, as the default window depends on the host's landscape state at
    // that moment. The host and the renderer are given the same value, so that layout and picture
    // agree.
    const Presentation shown = presentation();
    host_.setScreen(shown);
    if (!shots_->shot(host_.stage(), shown, c.args[0]))
        throw ScriptError{c.line, "cannot write '" + c.args[0] + "'"};
}

} // namespace

// Returns 0 when the script ends or the game quits, 1 for a script error and 2 for a script that
// cannot be opened. The locals are built in order of need: the host refers to those above it and
// is destroyed before them.
int run(int argc, char** argv, const GameStart& start, const std::string& defaultAssetDir) {
    const Options options = parseOptions(argc, argv, defaultAssetDir);

    std::ifstream file;
    std::istream* in = &std::cin;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "korvella-sim: cannot open script '%s'\n", options.script.c_str());
            return 2;
        }
        in = &file;
    }

    StdoutConsole console;
    // A given seed makes the random numbers repeat from run to run; without one they differ with
    // the clock.
    Random random;
    if (options.seed)
        random.fixSeed(*options.seed);
    else
        random.seedFromWallClock();
    SimAudio audio(options.assetDir);
    FixedAccelerometer tilt;
    // Done at once rather than by a thread, so that a run reads the same
    // every time; before the host, so that it outlives the game.
    std::unique_ptr<SaveBackend> saveBackend;
    if (options.saveDir.empty())
        saveBackend = std::make_unique<NoSaveBackend>();
    else
        saveBackend =
            std::make_unique<FileSaveBackend>(options.saveDir, FileSaveBackend::Mode::AtOnce);
    Saves saves(std::move(saveBackend));
    Host host({console, random, audio, tilt, options.assetDir, {}, {}, &saves});
    // Pumped from the frame callback, so saves are attended to only while script commands let
    // frames run.
    host.engine().onFrame([&saves] { saves.pump(); });
    host.setVibrator([](int ms) {
        std::printf("@ vibrate %d\n", ms);
        std::fflush(stdout);
    });
    Runner runner(host, tilt, options.render, options.screen, options.monkey);
    // Shots are taken in the default window, two pixels a unit (the sharp
    // set), or in the screen given.
    host.setScreen(runner.presentation());
    // The screen, the pixel density and the arriving state are all set before start, so the game's
    // first code already finds them in place.
    host.engine().images().setDevicePixelsPerUnit(runner.presentation().devicePixelsPerUnit());
    if (options.arriving) host.setAssetsArriving(0);
    host.start(start);

    std::string text;
    int lineNumber = 0;
    try {
        while (std::getline(*in, text)) {
            // Blank and comment lines are counted too, so the number in an error is the line's
            // place in the script.
            ++lineNumber;
            // Each line is parsed just before it runs, so the commands above a bad line have
            // already taken effect when it is reported.
            if (const auto command = parseLine(text, lineNumber)) runner.execute(*command);
            // Looked at between commands only: a quit asked for during a long wait is acted on
            // once that wait is over, and the lines after it are not read.
            if (host.quitRequested()) {
                std::printf("@ quit\n");
                break;
            }
        }
    } catch (const ScriptError& error) {
        // Flushed first, so that where both streams share a terminal the output leading up to the
        // error stands above it.
        std::fflush(stdout);
        std::fprintf(stderr, "korvella-sim: line %d: %s\n", error.line, error.message.c_str());
        return 1;
    }
    return 0;
}

} // namespace kv::sim
