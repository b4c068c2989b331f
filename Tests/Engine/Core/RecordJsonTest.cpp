/*
 * Checks how plain structs are written to and read from JSON. A record lists its members in a
 * static Fields function that pairs each JSON key with a member pointer, and WriteRecord and
 * ParseRecord both work from that list. Enums travel by the names given in EnumNames. A failed
 * parse returns an error text that says where the trouble lies.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/RecordJson.h"

using namespace Engine;

namespace {

enum class Mood { Calm = 0, Angry = 1 };

// Having its own Fields makes this a nested record, so a vector of it becomes an array of objects.
struct Entry {
    std::string key;
    std::string value;
    static constexpr auto Fields() {
        return std::tuple{Field("key", &Entry::key), Field("value", &Entry::value)};
    }
};

// The defaults of name, count, ratio and flag are neither zero nor empty, so a test can tell a
// member left alone from one that was reset.
struct Sample {
    std::string name = "default";
    int count = 3;
    float ratio = 0.1f;
    bool flag = true;
    Mood mood = Mood::Calm;
    std::optional<std::string> note;
    std::vector<Entry> entries;
    std::vector<std::string> tags;

    static constexpr auto Fields() {
        return std::tuple{Field("name", &Sample::name),       Field("count", &Sample::count),
                          Field("ratio", &Sample::ratio),     Field("flag", &Sample::flag),
                          Field("mood", &Sample::mood),       Field("note", &Sample::note),
                          Field("entries", &Sample::entries), Field("tags", &Sample::tags)};
    }
};

}  // namespace

// A specialization must be declared in a namespace that encloses the template's own, which the
// unnamed one above does not, and before the first use that would instantiate it.
template <>
struct Engine::EnumNames<Mood> {
    static constexpr std::array<std::pair<Mood, std::string_view>, 2> values{
        {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}}};
};

TEST(RecordJsonTest, WritesEveryFieldInDeclarationOrder) {
    Sample sample;
    sample.entries.push_back({"好感", "3"});
    // An indent of -1 gives compact text on one line. The unset note is written as "", and since
    // "" reads back as a set but empty string, an unset optional does not survive a round trip.
    EXPECT_EQ(WriteRecord(sample, -1),
              R"({"name":"default","count":3,"ratio":0.1,"flag":true,"mood":"Calm","note":"",)"
              R"("entries":[{"key":"好感","value":"3"}],"tags":[]})");
}

TEST(RecordJsonTest, ReadsByNameKeepingDefaultsForMissingKeys) {
    // Keys may come in any order, unknown ones are ignored, enum names match regardless of case,
    // and null leaves the optional unset.
    auto read = ParseRecord<Sample>(R"({"tags":["a"],"unknown":5,"count":7,"mood":"angry","note":null})");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->name, "default");
    EXPECT_EQ(read->count, 7);
    EXPECT_EQ(read->mood, Mood::Angry);
    EXPECT_FALSE(read->note.has_value());
    EXPECT_EQ(read->tags, std::vector<std::string>{"a"});

    auto empty = ParseRecord<Sample>(R"({"note":""})");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->note, std::optional<std::string>(""));
}

TEST(RecordJsonTest, RefusesWrongTypesNamingTheKey) {
    // The second text must occur in the error. Nested trouble is named by its path, as in
    // entries[0].key, and 1.5 is refused for an int instead of being rounded.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"count":"3"})", "count"},    {R"({"count":1.5})", "count"},
        {R"({"flag":1})", "flag"},        {R"({"entries":[{"key":1}]})", "entries[0].key"},
        {R"({"entries":{}})", "entries"}, {R"([1,2])", "record"},
        {R"({"name":)", "parse"},
    };
    for (const auto& [text, where] : cases) {
        auto read = ParseRecord<Sample>(text);
        EXPECT_FALSE(read) << text;
        EXPECT_NE(read.error().find(where), std::string::npos) << text << " -> " << read.error();
    }
}

TEST(RecordJsonTest, FloatsRoundTripAsShortestDecimal) {
    Sample sample;
    sample.ratio = 0.3f;
    auto read = ParseRecord<Sample>(WriteRecord(sample));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ratio, 0.3f);
    // 0.3f widened to double is 0.30000001192..., so this text appears only if the digits are
    // chosen for float precision.
    EXPECT_NE(WriteRecord(sample).find("\"ratio\": 0.3,"), std::string::npos);

    sample.ratio = -45.0f;
    EXPECT_NE(WriteRecord(sample).find("\"ratio\": -45,"), std::string::npos);
    read = ParseRecord<Sample>(WriteRecord(sample));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ratio, -45.0f);
}
