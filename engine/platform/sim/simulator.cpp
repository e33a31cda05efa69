#include "engine/platform/sim/simulator.hpp"

#include "engine/core/number_text.hpp"
#include "engine/host.hpp"
#include "engine/platform/sim/script.hpp"
#include "engine/platform/sim/shot_maker.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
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
    std::string script;
};

[[noreturn]] void usage(const char* message) {
    std::fprintf(
        stderr,
        "korvella-sim: %s\nusage: korvella-sim [--seed N] [--no-render] [--monkey] [--assets DIR] "
        "SCRIPT|-\n",
        message);
    std::exit(2);
}

Options parseOptions(int argc, char** argv, const std::string& defaultAssetDir) {
    Options options;
    options.assetDir = defaultAssetDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed") {
            if (++i >= argc) usage("--seed needs a number");
            char* end = nullptr;
            const unsigned long value = std::strtoul(argv[i], &end, 10);
            if (!end || *end != '\0' || argv[i][0] == '\0' || argv[i][0] == '-')
                usage("--seed needs a whole number");
            if (value > std::numeric_limits<std::uint32_t>::max())
                usage("--seed needs a whole number below 4294967296");
            options.seed = static_cast<std::uint32_t>(value);
        } else if (arg == "--no-render") {
            options.render = false;
        } else if (arg == "--monkey") {
            options.monkey = true;
        } else if (arg == "--assets") {
            if (++i >= argc) usage("--assets needs a folder");
            options.assetDir = argv[i];
        } else if (!options.script.empty()) {
            usage("only one script");
        } else if (arg.size() > 1 && arg[0] == '-') {
            usage(("unknown option " + arg).c_str());
        } else {
            options.script = arg;
        }
    }
    if (options.script.empty()) usage("no script given");
    return options;
}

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
    object.dumpExtra(line);
    out += line;
    out += '\n';
    if (object.kind() == ObjectKind::Group)
        for (const auto& child : static_cast<const Group&>(object).children())
            dumpObject(*child, depth + 1, out);
}

const DisplayObject* findNamed(const Group& group, const std::string& name) {
    if (group.name == name) return &group;
    return group.find(name);
}

class Runner {
  public:
    Runner(Host& host, FixedAccelerometer& tilt, bool render, bool monkey)
        : host_(host), engine_(host.engine()), tilt_(tilt), render_(render), monkey_(monkey) {}

    void execute(const Command& command);

  private:
    void waitUntil(double target, const std::function<void()>& afterFrame = {});
    void touchAt(TouchPhase phase, double x, double y) {
        const Point content = spaceToContent(host_.scenes().currentSpace()).apply({x, y});
        host_.touch(phase, content);
    }
    double number(const Command& command, std::size_t index, const char* what) const {
        return parseNumber(command.args[index], command.line, what);
    }
    // A time in ms that the run plays through frame by frame: not negative,
    // and at most a day, so that a slip of the exponent cannot run for hours.
    double duration(const Command& command, std::size_t index, const char* doing) const {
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
    bool monkey_;
    std::unique_ptr<ShotMaker> shots_;
    bool shotsTried_ = false;
};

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

void Runner::execute(const Command& c) {
    const std::string& name = c.name;
    if (name == "wait") {
        waitUntil(host_.nowMs() + duration(c, 0, "wait"));
    } else if (name == "down" || name == "move" || name == "up" || name == "cancel") {
        const TouchPhase phase = name == "down"   ? TouchPhase::Began
                                 : name == "move" ? TouchPhase::Moved
                                 : name == "up"   ? TouchPhase::Ended
                                                  : TouchPhase::Cancelled;
        touchAt(phase, number(c, 0, "x"), number(c, 1, "y"));
    } else if (name == "tap") {
        const double x = number(c, 0, "x"), y = number(c, 1, "y");
        const double ms = c.args.size() > 2 ? duration(c, 2, "hold") : 0;
        touchAt(TouchPhase::Began, x, y);
        waitUntil(host_.nowMs() + ms);
        touchAt(TouchPhase::Ended, x, y);
    } else if (name == "drag") {
        const double x1 = number(c, 0, "x1"), y1 = number(c, 1, "y1");
        const double x2 = number(c, 2, "x2"), y2 = number(c, 3, "y2");
        const double ms = duration(c, 4, "drag for");
        const double begin = host_.nowMs();
        touchAt(TouchPhase::Began, x1, y1);
        waitUntil(begin + ms, [&] {
            const double t = ms > 0 ? (host_.nowMs() - begin) / ms : 1;
            touchAt(TouchPhase::Moved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        });
        touchAt(TouchPhase::Moved, x2, y2);
        touchAt(TouchPhase::Ended, x2, y2);
    } else if (name == "tilt") {
        tilt_.value = number(c, 0, "gravity");
    } else if (name == "key") {
        if (c.args[0] != "back")
            throw ScriptError{c.line, "unknown key '" + c.args[0] + "' (known: back)"};
        host_.back();
    } else if (name == "goto") {
        Effect effect = Effect::None;
        double ms = 0;
        if (c.args.size() == 3) {
            const auto named = effectNamed(c.args[1]);
            if (!named)
                throw ScriptError{c.line,
                                  "unknown effect '" + c.args[1] +
                                      "' (known: none, fade, crossFade, slideLeft, slideUp)"};
            effect = *named;
            ms = duration(c, 2, "change over");
        }
        host_.gotoScene(c.args[0], effect, ms);
    } else if (name == "scene") {
        std::printf("@ scene %s\n", host_.scenes().current().c_str());
    } else if (name == "dump") {
        std::string out;
        const Group* view = host_.scenes().currentView();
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
    } else if (name == "type") {
        if (engine_.textAsked())
            host_.typeText(c.rest);
        else if (monkey_)
            std::printf("@ type: nothing asks for text\n");
        else
            throw ScriptError{c.line, "nothing asks for text to type"};
    } else if (name == "top") {
        // What lies above every scene, each frame's group and all it holds.
        std::string out;
        for (const auto& spaceGroup : host_.topLayer().children())
            dumpObject(*spaceGroup, 0, out);
        std::fputs(out.c_str(), stdout);
    } else if (name == "shot") {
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
        const Presentation presentation = Presentation::defaultWindow(host_.landscape());
        if (!shots_->shot(host_.stage(), presentation, c.args[0]))
            throw ScriptError{c.line, "cannot write '" + c.args[0] + "'"};
    }
    std::fflush(stdout);
}

} // namespace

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
    Random random;
    if (options.seed)
        random.fixSeed(*options.seed);
    else
        random.seedFromWallClock();
    RecordingAudio audio;
    FixedAccelerometer tilt;
    Host host({console, random, audio, tilt, options.assetDir, {}});
    Runner runner(host, tilt, options.render, options.monkey);
    // Shots are taken in the default window, two pixels a unit: the sharp set.
    host.engine().images().setDevicePixelsPerUnit(
        Presentation::defaultWindow(false).devicePixelsPerUnit());
    host.start(start);

    std::string text;
    int lineNumber = 0;
    try {
        while (std::getline(*in, text)) {
            ++lineNumber;
            if (const auto command = parseLine(text, lineNumber)) runner.execute(*command);
            if (host.quitRequested()) {
                std::printf("@ quit\n");
                break;
            }
        }
    } catch (const ScriptError& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "korvella-sim: line %d: %s\n", error.line, error.message.c_str());
        return 1;
    }
    return 0;
}

} // namespace kv::sim
