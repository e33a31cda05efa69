/*
 * Turns the run state into a JSON document and back, and decides when to save it. start() hooks
 * step() to the frame and asks for the earlier save; step() compares a hash of the kept state with
 * saved_, the hash last loaded or handed over for saving, and builds a document only when they
 * differ. keptDocument(), readKept() and keptFingerprint() walk the same fields, so a new field
 * belongs in all three: left out of the hash, a change to it alone would not be saved.
 */
#include "game/keeper.hpp"

#include "engine/storage/saves.hpp"
#include "game/music.hpp"

#include <string>
#include <string_view>

namespace korvella {

namespace {

// Bounds of what a save may hold, well past what the game itself makes.
constexpr std::size_t nameCharacters = 12;
constexpr std::size_t promptCharacters = 300;
constexpr std::size_t mostOwnPrompts = 500;
constexpr std::size_t mostDeckPrompts = 5000;
constexpr int mostPoints = 1000000;

// These words go into the save and topicOf() compares against them, so rewording one makes older
// saves read as the fallback.
const char* topicKey(Topic topic) {
    switch (topic) {
    case Topic::TruthOrDare:
        return "truth or dare";
    case Topic::Random:
        return "random";
    case Topic::TruthOnly:
        return "truth only";
    case Topic::DareOnly:
        return "dare only";
    }
    return "truth or dare";
}

Topic topicOf(const std::string& key, Topic fallback) {
    // A topic missing from this list would be written by topicKey() but never read back.
    for (const Topic topic : {Topic::TruthOrDare, Topic::Random, Topic::TruthOnly, Topic::DareOnly})
        if (key == topicKey(topic)) return topic;
    return fallback;
}

// The two words have to agree with what kindName() gives, since keptDocument() writes kinds
// through it.
Kind kindOf(const std::string& key, Kind fallback) {
    if (key == "truth") return Kind::Truth;
    if (key == "dare") return Kind::Dare;
    return fallback;
}

// FNV-1a over what is kept, value by value.
struct Fingerprint {
    std::uint64_t hash = 1469598103934665603ull;
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
        // The length marks where a text ends; without it the names "ab", "c" would hash the same
        // as "a", "bc".
        add(static_cast<long long>(bytes.size()));
    }
    void add(long long value) {
        // Eight bytes, lowest first, whatever the value's size, so small numbers take as many
        // steps as large ones.
        for (int i = 0; i < 8; ++i) {
            hash ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xff;
            hash *= 1099511628211ull;
        }
    }
};

} // namespace

nlohmann::json keptDocument(const RunState& run) {
    using nlohmann::json;
    const Settings& s = run.settings;
    json doc;
    doc["settings"] = {
        {"sound", s.sound}, {"music", s.music}, {"vibration", s.vibration}, {"keep", s.keep}};
    doc["names"] = json::array();
    // Empty names are written too, because readKept() puts names back by their position.
    for (const std::string& name : run.party.names)
        doc["names"].push_back(name);
    doc["own"] = json::array();
    for (const OwnPrompt& own : run.party.ownPrompts)
        doc["own"].push_back(
            {{"pack", own.pack}, {"kind", kindName(own.kind)}, {"text", own.text}});
    doc["finds"] = json::array();
    // Finds are kept by view name, so the order of the treasures may change without spoiling a
    // save.
    for (const Treasure& treasure : run.hunt.treasures)
        if (treasure.found) doc["finds"].push_back(treasure.view);
    doc["digTip"] = run.hunt.digTipShown;
    doc["finale"] = run.hunt.finalePlayed;
    doc["decks"] = json::array();
    for (int pack = 1; pack <= packCount; ++pack) {
        for (const Kind kind : {Kind::Truth, Kind::Dare}) {
            // Decks are indexed by pack less one, then 0 for truths and 1 for dares: pack 3's
            // dares are at [2][1].
            const DeckPlace& place =
                run.party.decks[static_cast<std::size_t>(pack - 1)][kind == Kind::Truth ? 0 : 1];
            if (!place.dealt) continue;
            doc["decks"].push_back({{"pack", pack},
                                    {"kind", kindName(kind)},
                                    {"free", place.free},
                                    {"ownDealt", place.ownDealt}});
        }
    }
    if (const auto& round = run.party.round) {
        json seats = json::array();
        for (const SeatRecord& seat : round->seats)
            seats.push_back({{"points", seat.points},
                             {"skipsLeft", seat.skipsLeft},
                             {"truths", seat.truths},
                             {"dares", seat.dares},
                             {"skips", seat.skips}});
        json kept = {{"pack", round->setup.pack},     {"topic", topicKey(round->setup.topic)},
                     {"bottle", round->setup.bottle}, {"picked", round->picked},
                     {"ended", round->ended},         {"seats", seats}};
        if (round->card)
            kept["card"] = {{"kind", kindName(round->card->kind)},
                            {"text", round->card->text},
                            {"seconds", round->card->seconds}};
        doc["round"] = kept;
    }
    return doc;
}

void readKept(const kv::SaveReader& in, RunState& run) {
    const kv::SaveReader settings = in.field("settings");
    Settings& s = run.settings;
    s.sound = settings.boolean("sound", s.sound);
    s.music = settings.boolean("music", s.music);
    s.vibration = settings.boolean("vibration", s.vibration);
    // Saves are written only while keeping is on, so one without a readable flag counts as on.
    s.keep = settings.boolean("keep", true);

    PartyState& party = run.party;
    const std::vector<kv::SaveReader> names = in.items("names", maxRoundSeats);
    // An unreadable or empty entry leaves the name the run has there, and the names after it keep
    // their places.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (const auto name = names[i].text(nameCharacters); name && !name->empty())
            party.names[i] = *name;

    // A list that is present but empty clears the prompts; a missing list leaves the run's own in
    // place.
    if (in.has("own")) party.ownPrompts.clear();
    for (const kv::SaveReader& own : in.items("own", mostOwnPrompts)) {
        OwnPrompt prompt;
        prompt.pack = own.integer("pack", 1, packCount, 1);
        prompt.kind = kindOf(own.text("kind", 5, "truth"), Kind::Truth);
        prompt.text = own.text("text", promptCharacters, "");
        if (!prompt.text.empty()) party.ownPrompts.push_back(std::move(prompt));
    }

    // markFound() passes over unknown views and repeats, so a stray entry does no more than use up
    // one of the places read.
    for (const kv::SaveReader& view : in.items("finds", run.hunt.treasures.size()))
        if (const auto name = view.text(8)) run.hunt.markFound(*name);
    run.hunt.digTipShown = in.boolean("digTip", run.hunt.digTipShown);
    run.hunt.finalePlayed = in.boolean("finale", run.hunt.finalePlayed);

    for (const kv::SaveReader& deck : in.items("decks", packCount * 2)) {
        // The fallback 0 is no pack, so a deck with an unreadable number is skipped instead of
        // replacing pack 1's.
        const int pack = deck.integer("pack", 1, packCount, 0);
        if (pack == 0) continue;
        const Kind kind = kindOf(deck.text("kind", 5, "truth"), Kind::Truth);
        DeckPlace place;
        place.dealt = true;
        for (const kv::SaveReader& index : deck.items("free", mostDeckPrompts))
            if (const auto n = index.integer(0, static_cast<int>(mostDeckPrompts)))
                place.free.push_back(*n);
        for (const kv::SaveReader& own : deck.items("ownDealt", mostOwnPrompts))
            if (const auto text = own.text(promptCharacters)) place.ownDealt.push_back(*text);
        party.decks[static_cast<std::size_t>(pack - 1)][kind == Kind::Truth ? 0 : 1] =
            std::move(place);
    }

    if (!in.has("round")) return;
    const kv::SaveReader kept = in.field("round");
    const std::vector<kv::SaveReader> seats = kept.items("seats", maxRoundSeats);
    // A round of fewer seats than a round takes is no round to go on with.
    if (static_cast<int>(seats.size()) < minRoundSeats) return;
    // Built apart and handed to the party only at the end, so the early returns above leave the
    // run's round as it was.
    RoundRecord round;
    round.setup.pack = kept.integer("pack", 1, packCount, 1);
    round.setup.topic = topicOf(kept.text("topic", 16, ""), Topic::TruthOrDare);
    round.setup.bottle = kept.integer("bottle", 1, 6, 1);
    // Counted from the seats actually read, so the setup cannot disagree with the list.
    round.setup.seats = static_cast<int>(seats.size());
    for (const kv::SaveReader& seat : seats) {
        SeatRecord record;
        record.points = seat.integer("points", 0, mostPoints, 0);
        record.skipsLeft = seat.integer("skipsLeft", 0, skipsPerGame, skipsPerGame);
        record.truths = seat.integer("truths", 0, mostPoints, 0);
        record.dares = seat.integer("dares", 0, mostPoints, 0);
        record.skips = seat.integer("skips", 0, mostPoints, 0);
        round.seats.push_back(record);
    }
    // The seats must be filled in by now, as their count is the upper bound here; 0 means no seat
    // is picked.
    round.picked = kept.integer("picked", 0, round.seatCount(), 0);
    round.ended = kept.boolean("ended", false);
    // An open card needs a picked seat, so with picked at 0 the card is dropped and the rest of
    // the round stays.
    if (kept.has("card") && round.picked != 0) {
        const kv::SaveReader card = kept.field("card");
        OpenCard open;
        open.kind = kindOf(card.text("kind", 5, "truth"), Kind::Truth);
        open.text = card.text("text", promptCharacters, "");
        open.seconds = card.integer("seconds", 0, 300, 0);
        if (!open.text.empty()) round.card = std::move(open);
    }
    party.round = std::move(round);
}

std::uint64_t keptFingerprint(const RunState& run) {
    Fingerprint f;
    const Settings& s = run.settings;
    // One bit a switch: everything on but the music gives 1 + 4 + 8 = 13.
    f.add((s.sound ? 1 : 0) | (s.music ? 2 : 0) | (s.vibration ? 4 : 0) | (s.keep ? 8 : 0));
    for (const std::string& name : run.party.names)
        f.add(name);
    for (const OwnPrompt& own : run.party.ownPrompts) {
        // Pack and kind share one number: pack 3 gives 6 for a truth and 7 for a dare.
        f.add(own.pack * 2 + (own.kind == Kind::Truth ? 0 : 1));
        f.add(own.text);
    }
    for (const Treasure& treasure : run.hunt.treasures)
        f.add(treasure.found ? 1 : 0);
    f.add((run.hunt.digTipShown ? 1 : 0) | (run.hunt.finalePlayed ? 2 : 0));
    for (const auto& pack : run.party.decks) {
        for (const DeckPlace& place : pack) {
            // Marks the start of each deck as well as its state, so a deck just dealt changes the
            // hash even with both lists empty.
            f.add(place.dealt ? -1 : -2);
            for (const int index : place.free)
                f.add(index);
            for (const std::string& own : place.ownDealt)
                f.add(own);
        }
    }
    if (const auto& round = run.party.round) {
        // The bottle, at most 6 when read from a save, keeps to the last digit: pack 2 with bottle
        // 4 gives 204 plus ten times the topic's value.
        f.add(round->setup.pack * 100 + static_cast<int>(round->setup.topic) * 10 +
              round->setup.bottle);
        f.add(round->picked * 2 + (round->ended ? 1 : 0));
        for (const SeatRecord& seat : round->seats) {
            f.add(seat.points);
            // Three counts in one number: 2 skips left, 3 truths and 1 dare give 2003001.
            f.add(seat.skipsLeft * 1000000LL + seat.truths * 1000LL + seat.dares);
            f.add(seat.skips);
        }
        if (round->card) {
            f.add(round->card->seconds * 2 + (round->card->kind == Kind::Truth ? 0 : 1));
            f.add(round->card->text);
        } else {
            // A missing card gets a mark of its own, as a missing round does below, so putting a
            // card away shows in the hash.
            f.add(-3);
        }
    } else {
        f.add(-4);
    }
    return f.hash;
}

bool Keeper::available() const {
    const kv::Saves* saves = engine_.saves();
    return saves && saves->available();
}

void Keeper::start() {
    // A second call would hook step() to the frame twice.
    if (started_) return;
    started_ = true;
    engine_.onFrame([this] { step(); });
    kv::Saves* saves = engine_.saves();
    if (!saves || !saves->available()) return;
    saves->load(saveVersion, [this](kv::LoadedSave& loaded) {
        // With any other status the run keeps its present values, and saved_ stays as it is.
        if (loaded.status != kv::LoadedSave::Status::Read) return;
        readKept(loaded.reader, run_);
        applySettings();
        // Taken after reading, so the state just loaded counts as saved and is not written
        // straight back.
        saved_ = keptFingerprint(run_);
    });
}

void Keeper::step() {
    // Nothing is written, nothing even looked at, while keeping is off.
    if (!run_.settings.keep || !available()) return;
    const std::uint64_t now = keptFingerprint(run_);
    if (now == saved_) return;
    saved_ = now;
    engine_.saves()->save(saveVersion, keptDocument(run_));
}

void Keeper::setKeeping(bool on) {
    if (run_.settings.keep == on) return;
    run_.settings.keep = on;
    // Turning off removes the save but leaves saved_ alone. Off and on again with nothing changed
    // would give the same hash and write nothing, so saved_ is reset to force a difference.
    if (on) {
        // Saved in the frame, as any change is.
        saved_ = 0;
        return;
    }
    if (kv::Saves* saves = engine_.saves(); saves && saves->available()) saves->forget();
}

// Unlike setKeeping(false), this removes the save even when keeping is already off.
void Keeper::forget() {
    run_.settings.keep = false;
    if (kv::Saves* saves = engine_.saves(); saves && saves->available()) saves->forget();
}

void Keeper::applySettings() {
    applySoundSettings(engine_, run_.settings);
}

} // namespace korvella
