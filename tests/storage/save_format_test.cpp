// The save's bytes: whole saves read back as written; every way a save can
// be damaged is refused with its own reason before the body is believed; and
// the field readers drop one bad field at a time, naming it.
#include "engine/assets/sha256.hpp"
#include "engine/storage/save_format.hpp"
#include "engine/storage/save_reader.hpp"
#include "tests/storage/sample_save.hpp"
#include "tests/storage/storage_support.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace korvella::saves;
using nlohmann::json;

// A header and body as a writer of our format would make them, with the
// digest worked out again, so that the body alone is what is wrong.
std::string sealed(int version, const std::string& body) {
    // The digest covers the header line without its own sha256 part, then the body, so sealed(3,
    // "{}") hashes "korvella-save v3 length 2", a newline and "{}". Version and length are thus
    // sealed along with the body.
    const std::string covered = "korvella-save v" + std::to_string(version) + " length " +
                                std::to_string(body.size()) + "\n" + body;
    const kv::Sha256Digest digest =
        kv::sha256(reinterpret_cast<const std::uint8_t*>(covered.data()), covered.size());
    // The written header differs from the hashed one: the digest goes in between the length and
    // the newline. The two strings must otherwise stay alike, or the rows built here would be
    // refused for their checksum instead of for the reason they name.
    return "korvella-save v" + std::to_string(version) + " length " + std::to_string(body.size()) +
           " sha256 " + kv::hexOf(digest) + "\n" + body;
}

TEST(SaveFormat, AWholeSaveReadsBackAsWritten) {
    const json body = sampleBody(sampleState());
    const std::string bytes = kv::encodeSave(sampleVersion, body);
    // rfind from position 0 can only match at the very start, so this asks whether the bytes begin
    // with the header.
    EXPECT_EQ(bytes.rfind("korvella-save v2 length ", 0), 0u) << bytes;
    const kv::DecodedSave decoded = kv::decodeSave(bytes, sampleVersion);
    // Asserted rather than expected, since the next line dereferences the body.
    ASSERT_TRUE(decoded.body) << decoded.refusal;
    EXPECT_EQ(*decoded.body, body);
    EXPECT_EQ(decoded.version, sampleVersion);
    // An older save is read by a newer game.
    EXPECT_TRUE(kv::decodeSave(kv::encodeSave(1, body), 5).body);
}

TEST(SaveFormat, TextsThatAreNotUtf8AreWrittenNotThrown) {
    // A lone 0xEB is a letter in Latin-1, but in UTF-8 it opens a three-byte sequence that never
    // comes. By default nlohmann's dump throws on such a text.
    const json body = {{"name", std::string("Zo\xeb")}};
    const kv::DecodedSave decoded = kv::decodeSave(kv::encodeSave(1, body), 1);
    ASSERT_TRUE(decoded.body) << decoded.refusal;
    // The three bytes are U+FFFD, the replacement character, so the name loses one letter and the
    // rest of the save survives.
    EXPECT_EQ((*decoded.body)["name"], "Zo\xef\xbf\xbd");
}

TEST(SaveFormat, EachDamageIsRefusedWithItsReason) {
    const std::string good = kv::encodeSave(sampleVersion, sampleBody(sampleState()));
    // One past the newline that ends the header, which makes it both the header's length and the
    // index of the body's first byte.
    const std::size_t header = good.find('\n') + 1;
    const std::size_t bodyLength = good.size() - header;
    std::string flipped = good;
    // Changes one bit of the body's sixth byte. The length still agrees with the header, so only
    // the checksum can notice.
    flipped[header + 5] ^= 0x20;
    std::string futureDigest = good;
    // Swaps the version for one of equal width and keeps the old digest. The table turns v9 into
    // v1 before use: v1 is a version this reader accepts, so the refusal has to come from the
    // checksum and not from the version.
    futureDigest.replace(futureDigest.find(" v2 "), 4, " v9 ");
    // Bytes are held as std::string because the random row has a zero byte inside, and its
    // explicit length keeps what follows it. Rows made with sealed() carry a right digest, so
    // their refusal comes from the version or the body. The row of 99999999 bytes has a body of 2
    // and a digest of zeros, yet must be refused as too long, so that limit is reported ahead of
    // the other two faults.
    const struct {
        const char* what;
        std::string bytes;
        std::string refusal;
    } cases[] = {
        {"empty", "", "empty"},
        {"random bytes", std::string("\x8f\x01\xfe junk \x00\x13 more", 17),
         "not a save of this game"},
        {"some other file", "{\"names\": []}", "not a save of this game"},
        {"cut in its body", good.substr(0, header + 10),
         "cut short (10 of " + std::to_string(bodyLength) + " bytes)"},
        {"cut in its header", good.substr(0, 40), "cut short (in its header)"},
        {"cut in its magic word", good.substr(0, 6), "cut short (in its header)"},
        {"cut after its header", good.substr(0, header),
         "cut short (0 of " + std::to_string(bodyLength) + " bytes)"},
        {"bytes after its end", good + "xyz", "has 3 bytes after its end"},
        {"a byte changed", flipped, "damaged (its checksum does not match)"},
        {"its version changed", futureDigest.replace(futureDigest.find(" v9 "), 4, " v1 "),
         "damaged (its checksum does not match)"},
        {"from a newer game", sealed(3, "{}"),
         "from a newer version of the game (v3; this one reads up to v2)"},
        {"a version of zero", sealed(0, "{}"), "its header is damaged"},
        {"a huge version", "korvella-save v99999999999 length 2 sha256 0\n{}",
         "its header is damaged"},
        {"too long", "korvella-save v1 length 99999999 sha256 " + std::string(64, '0') + "\n{}",
         "too long (99999999 bytes, at most 1048576)"},
        {"a digest not in hex", "korvella-save v1 length 2 sha256 " + std::string(64, 'X') + "\n{}",
         "its header is damaged"},
        {"a body that is not JSON", sealed(1, "{\"names\": [\"Ana\",}"), "its body is not JSON"},
        {"a body that is a list", sealed(1, "[1, 2]"), "its body is not a JSON object"},
        {"a body that is not UTF-8", sealed(1, "{\"name\": \"Zo\xeb\"}"), "its body is not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const kv::DecodedSave decoded = kv::decodeSave(c.bytes, sampleVersion);
        EXPECT_FALSE(decoded.body);
        EXPECT_EQ(decoded.refusal, c.refusal);
    }
}

TEST(SaveFormat, DeeplyNestedBodiesAreReadWithoutRunningOutOfStack) {
    // Balanced and valid JSON of 400006 bytes, under the limit of 1048576, so its depth is all
    // that is unusual. A parser that called itself for each bracket would go 200000 calls deep.
    // The value is also destroyed within this test, so taking it apart must not recurse either.
    const std::string deep = "{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    const kv::DecodedSave decoded = kv::decodeSave(sealed(1, deep), 1);
    ASSERT_TRUE(decoded.body);
    // The body holds none of the sample's fields, so each one falls back to its default; the log
    // discards its lines.
    const SampleState read = readSample(kv::SaveReader(*decoded.body, kv::Log([](auto) {}), "x"));
    EXPECT_EQ(read, SampleState{});
}

// One row: the body to read, the state it must give, and the log lines in order. The number of
// lines also serves as the expected count of dropped fields.
struct ReaderCase {
    const char* what;
    json body;
    SampleState expected;
    std::vector<std::string> lines;
};

TEST(SaveReader, OneBadFieldCostsThatFieldAndIsNamed) {
    const SampleState whole = sampleState();
    // Builds a fresh body for each row and changes one thing in it, so no row sees another's
    // damage.
    const auto with = [&](auto change) {
        json body = sampleBody(whole);
        change(body);
        return body;
    };
    // The counterpart for the expected state: a row states only how the result differs from the
    // whole sample.
    const auto but = [&](auto change) {
        SampleState s = whole;
        change(s);
        return s;
    };
    const std::string where = "/home/x/korvella.save";
    // Spells out the full log line, for example: save "/home/x/korvella.save": "names[1]" dropped:
    // a number, not a text; its default is used.
    const auto line = [&](const std::string& path, const std::string& why,
                          const std::string& instead = "its default is used") {
        return "save \"" + where + "\": \"" + path + "\" dropped: " + why + "; " + instead;
    };
    // Rows that expect `whole` despite a change rely on the sample's values: its turn is 2, so 2.0
    // reads back the same, and its points[1] already equals the default that replaces -5. The name
    // of umlauts has 16 characters in 32 bytes and passes, so the limit counts characters. Of 15
    // names the first 12 stay, and that still counts as one drop.
    const ReaderCase cases[] = {
        {"whole", sampleBody(whole), whole, {}},
        {"an older save without a field",
         with([](json& b) { b["round"].erase("topic"); }),
         but([](SampleState& s) { s.topic = "party"; }),
         {}},
        {"a true or false that is a text",
         with([](json& b) { b["settings"]["sound"] = "no"; }),
         but([](SampleState& s) { s.sound = true; }),
         {line("settings.sound", "a text, not a true or false")}},
        {"a list that is a number",
         with([](json& b) { b["names"] = 5; }),
         but([](SampleState& s) { s.names.clear(); }),
         {line("names", "a number, not a list")}},
        {"an object that is a list",
         with([](json& b) {
             b["settings"] = json::array({1, 2});
         }),
         but([](SampleState& s) { s.sound = s.vibrate = true; }),
         {line("settings", "a list, not an object", "its fields' defaults are used")}},
        {"a name that is a number",
         with([](json& b) { b["names"][1] = 42; }),
         but([](SampleState& s) { s.names[1] = ""; }),
         {line("names[1]", "a number, not a text")}},
        {"a whole number out of bounds",
         with([](json& b) { b["round"]["turn"] = 40; }),
         but([](SampleState& s) { s.turn = 0; }),
         {line("round.turn", "40 is out of bounds (0 to 11)")}},
        {"a negative number of points",
         with([](json& b) { b["round"]["points"][1] = -5; }),
         whole,
         {line("round.points[1]", "-5 is out of bounds (0 to 999)")}},
        {"a number too big for any integer",
         with([](json& b) { b["round"]["turn"] = 18446744073709551615ull; }),
         but([](SampleState& s) { s.turn = 0; }),
         {line("round.turn", "18446744073709551615 is out of bounds (0 to 11)")}},
        {"a fraction for a whole number",
         with([](json& b) { b["round"]["turn"] = 2.5; }),
         but([](SampleState& s) { s.turn = 0; }),
         {line("round.turn", "2.500000 is not a whole number (0 to 11)")}},
        {"a whole number written as a fraction",
         with([](json& b) { b["round"]["turn"] = 2.0; }),
         whole,
         {}},
        {"a name too long",
         with([](json& b) { b["names"][0] = "Anastasia Konstantinopoulou"; }),
         but([](SampleState& s) { s.names[0] = ""; }),
         {line("names[0]", "too long (27 characters, at most 16)")}},
        {"a name of 16 characters, some of two bytes",
         with([](json& b) { b["names"][0] = "ÄÖÜäöüÄÖÜäöüÄÖÜä"; }),
         but([](SampleState& s) { s.names[0] = "ÄÖÜäöüÄÖÜäöüÄÖÜä"; }),
         {}},
        {"too many names",
         with([](json& b) { b["names"] = json(std::vector<std::string>(15, "N")); }),
         but([](SampleState& s) { s.names = std::vector<std::string>(12, "N"); }),
         {line("names", "a list of 15 items, at most 12", "the first ones are kept")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the reader, because the log handed over points back into this object and
        // must not outlive it.
        RecordedLog log;
        const kv::SaveReader reader(c.body, log.log(), where);
        // Reading comes first: the lines and the count compared below are produced by it.
        EXPECT_EQ(readSample(reader), c.expected);
        EXPECT_EQ(log.lines, c.lines);
        EXPECT_EQ(reader.dropped(), static_cast<int>(c.lines.size()));
    }
}

TEST(SaveReader, ManyBadFieldsAreCountedPastTheFirstLines) {
    json body = sampleBody(sampleState());
    // Twelve is the most names a save may have, so the list itself passes and each of its 12
    // numbers is dropped as an item.
    body["names"] = json(std::vector<int>(12, 1));
    RecordedLog log;
    const kv::SaveReader reader(body, log.log(), "s");
    readSample(reader);
    EXPECT_EQ(reader.dropped(), 12);
    // The count goes on to 12 while the lines stop at the cap, so mostDropLines has to stay below
    // 12 for this test to tell the two apart.
    EXPECT_EQ(log.lines.size(), static_cast<std::size_t>(kv::SaveReader::mostDropLines));
}

TEST(SaveReader, AReaderOfNoSaveReadsDefaults) {
    // A reader made without a body, log or place must still answer each read with the default and
    // count nothing as dropped.
    const kv::SaveReader none;
    EXPECT_EQ(readSample(none), SampleState{});
    EXPECT_EQ(none.dropped(), 0);
    EXPECT_FALSE(none.has("names"));
}

} // namespace
