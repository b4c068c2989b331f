/*
 * Checks how the story's runtime state stores variables, characters, unlocked CGs and history, and
 * how conditions read it. Each test fills a fresh state through its setters and compares the
 * result, often flattened to strings so that one comparison covers content and order together. The
 * later tests build on rules the earlier ones pin down: loading a save must drop blanks and merge
 * duplicates just as the setters do, and choices and hotspots must judge a condition as the
 * variable comparison does. Number parsing depends on the current number format, so tests whose
 * texts hold separators install one for their scope.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/NumberFormat.h"
#include "Galgame/Runtime/Core/GalgameRuntimeState.h"
#include "Galgame/Runtime/Core/NovelChoice.h"
#include "Galgame/Runtime/Core/NovelHotspot.h"
#include "Galgame/Runtime/Save/GalgameSaveData.h"

using namespace GalgameFramework;

namespace {

// Flattens the variables to "key=value" in iteration order, so comparing the vectors catches a
// wrong order as well as a wrong value.
std::vector<std::string> VariableKeys(const GalgameRuntimeState& state) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : state.Variables()) keys.push_back(key + "=" + value);
    return keys;
}

// Puts the map key and the actor held inside the character side by side, as in
// "lin:lin/lin_sad/center", so an entry whose two ids disagree would show up.
std::vector<std::string> CharacterLines(const GalgameRuntimeState& state) {
    std::vector<std::string> lines;
    for (const auto& [actor, character] : state.Characters()) {
        lines.push_back(actor + ":" + character.actor + "/" + character.resourceKey + "/" +
                        character.position);
    }
    return lines;
}

std::vector<std::string> Cgs(const GalgameRuntimeState& state) {
    return {state.UnlockedCgs().begin(), state.UnlockedCgs().end()};
}

}  // namespace

TEST(GalgameRuntimeStateTest, VariablesAreTrimmedOnSetAndLookedUpExactly) {
    GalgameRuntimeState state;
    state.SetVariable(" met ", "1");
    // U+3000 is the ideographic space. It has to be trimmed like an ASCII blank, or the lookup of
    // the bare name below would find nothing.
    state.SetVariable("\u3000名字\u3000", "林");
    state.SetVariable("   ", "ignored");
    state.SetVariable("", "ignored");

    EXPECT_EQ(state.GetVariable("met"), "1");
    EXPECT_EQ(state.GetVariable("  met\t"), "1");
    EXPECT_EQ(state.GetVariable("Met"), "");
    EXPECT_EQ(state.GetVariable("名字"), "林");
    EXPECT_EQ(state.GetVariable("missing"), "");
    EXPECT_EQ(state.GetVariable(" "), "");
    // Four sets leave two variables: the keys made of blanks or nothing are dropped rather than
    // stored under an empty key.
    EXPECT_EQ(state.Variables().Size(), 2u);

    // An empty value is stored and does not delete the variable. GetVariable returns "" for a
    // missing key too, so only Contains can tell the two apart.
    state.SetVariable("met", "");
    EXPECT_EQ(state.GetVariable("met"), "");
    EXPECT_TRUE(state.Variables().Contains("met"));
}

TEST(GalgameRuntimeStateTest, VariableMatchesComparesNumbersOrTextsIgnoringCase) {
    // Pins the format in which "." is the decimal point and "," groups digits; "1,000" equals 1000
    // only under it. The format is declared before the scope that refers to it and so is destroyed
    // after it.
    const Engine::NumberFormat invariantFormat = Engine::NumberFormat::Invariant();
    Engine::ScopedCurrent<const Engine::NumberFormat> invariant(invariantFormat);
    struct Case {
        std::optional<std::string> actual;  // nullopt: the variable is not set
        std::string op;
        std::string expected;
        bool result;
    };
    // Both sides are compared as numbers if both parse, otherwise as texts, where only == and !=
    // can hold. Numbers have a small tolerance: 0.00005 counts as equal to 0, while 0.0001 does
    // not. Parsing is bounded by float, whose largest value is about 3.4e38, so 1e39 falls back to
    // text and is not greater than 1.
    const Case cases[] = {
        // A missing variable reads as empty text, which is no number.
        {std::nullopt, "==", "0", false},
        {std::nullopt, "!=", "true", true},
        {std::nullopt, "<", "1", false},
        {std::nullopt, "==", "", true},
        // Numbers.
        {"1.0", "==", "1", true},
        {"01", "==", "1", true},
        {"1e2", "==", "100", true},
        {"0.00005", "==", "0", true},
        {"0.0001", "==", "0", false},
        {"0.0001", "!=", "0", true},
        {"0.00005", "!=", "0", false},
        {"-2", "<", "1", true},
        {"+3", ">", "2.5", true},
        {"2", ">", "2", false},
        {"2", ">=", "2", true},
        {"2", "<=", "2.00001", true},
        {"3", "<=", "2", false},
        {" 5 ", "==", "5", true},
        {"5", "==", " 5 ", true},
        {"1,000", "==", "1000", true},
        {"10", ">", "9", true},        // as text "10" would order before "9"
        {"1e39", "==", "1e39", true},  // too large for a float: compared as text
        {"1e39", ">", "1", false},
        // Texts: case ignored, never ordered, not trimmed.
        {"True", "==", "true", true},
        {"True", "!=", "TRUE", false},
        {"abc", ">", "abb", false},
        {"abc", "<", "abd", false},
        {"a ", "==", "a", false},
        {"Ärger", "==", "äRGER", true},
        {"5", "==", "five", false},
        {"5", "!=", "five", true},
        // Operators: blank means "==", blanks around are dropped, anything else is unknown.
        {"7", "", "7", true},
        {"7", "  ", "7.0", true},
        {"7", " >= ", "6", true},
        {"7", "=", "7", false},
        {"7", "eq", "7", false},
        {"7", "=>", "6", false},
        {"yes", "=", "yes", false},
    };
    for (const auto& c : cases) {
        GalgameRuntimeState state;
        // With nullopt the setter is skipped altogether, so the case tests a key that was never
        // stored and not one holding empty text.
        if (c.actual) state.SetVariable("v", *c.actual);
        EXPECT_EQ(state.VariableMatches("v", c.op, c.expected), c.result)
            << "\"" << c.actual.value_or("<unset>") << "\" " << c.op << " \"" << c.expected << "\"";
    }
}

TEST(GalgameRuntimeStateTest, VariableMatchesReadsNumbersByTheUserNumberFormat) {
    // The decimal separator comes first, then the group separator. Were the comma still a group
    // separator, "1,5" would read as 15 and "1,50" as 150, and the first check would fail.
    const Engine::NumberFormat germanFormat{",", "."};
    Engine::ScopedCurrent<const Engine::NumberFormat> german(germanFormat);
    GalgameRuntimeState state;
    state.SetVariable("v", "1,5");
    EXPECT_TRUE(state.VariableMatches("v", "==", "1,50"));
    EXPECT_TRUE(state.VariableMatches("v", "<", "2"));
    state.SetVariable("v", "1.5");  // a group separator here: the number 15
    EXPECT_TRUE(state.VariableMatches("v", "==", "15"));
}

TEST(GalgameRuntimeStateTest, VariableMatchesLooksUpTheTrimmedKey) {
    GalgameRuntimeState state;
    state.SetVariable("trust", "3");
    EXPECT_TRUE(state.VariableMatches(" trust ", ">", "2"));
    // Case matters in keys: "Trust" is not set, reads as empty text, and no ordering holds for
    // text. The blank key below likewise reads as empty and so equals "".
    EXPECT_FALSE(state.VariableMatches("Trust", ">", "2"));
    EXPECT_TRUE(state.VariableMatches("", "==", ""));
}

TEST(GalgameRuntimeStateTest, CollectionsIterateInFirstInsertionOrder) {
    GalgameRuntimeState state;
    state.SetVariable("b", "1");
    state.SetVariable("a", "2");
    state.SetVariable("c", "3");
    // Trimmed to "a", this overwrites the second entry where it stands; an update does not move a
    // key to the end.
    state.SetVariable(" a ", "4");
    EXPECT_EQ(VariableKeys(state), (std::vector<std::string>{"b=1", "a=4", "c=3"}));

    state.SetCharacter("lin", "lin_smile", "left");
    state.SetCharacter("su", "su_normal", "right");
    state.SetCharacter("lin", "lin_sad", "center");
    EXPECT_EQ(CharacterLines(state),
              (std::vector<std::string>{"lin:lin/lin_sad/center", "su:su/su_normal/right"}));

    // Removal gives up the place: lin, first until now, comes back behind su when set again.
    state.RemoveCharacter("lin");
    state.SetCharacter("lin", "lin_smile", "left");
    state.SetCharacter("su", "su_angry", "right");
    EXPECT_EQ(CharacterLines(state),
              (std::vector<std::string>{"su:su/su_angry/right", "lin:lin/lin_smile/left"}));

    state.UnlockCg("cg_02");
    state.UnlockCg("cg_01");
    state.UnlockCg("cg_02");
    EXPECT_EQ(Cgs(state), (std::vector<std::string>{"cg_02", "cg_01"}));
}

// Unlike variable keys, actor ids are not trimmed: " lin" and "lin" are different characters. An
// id is tested for being blank, and only then ignored.
TEST(GalgameRuntimeStateTest, CharactersKeepTheirIdsAsGivenAndIgnoreBlankOnes) {
    GalgameRuntimeState state;
    state.SetCharacter(" lin", "p", "left");
    state.SetCharacter("", "p", "left");
    state.SetCharacter("\u3000", "p", "left");
    state.UnlockCg("  ");
    state.UnlockCg("");
    EXPECT_EQ(CharacterLines(state), (std::vector<std::string>{" lin: lin/p/left"}));
    EXPECT_TRUE(state.UnlockedCgs().Empty());

    // The id without its leading space matches nothing, so the character stays. Removing an
    // unknown id has no effect.
    state.RemoveCharacter("lin");
    EXPECT_EQ(state.Characters().Size(), 1u);
    state.RemoveCharacter(" lin");
    state.RemoveCharacter("nobody");
    EXPECT_TRUE(state.Characters().Empty());

    state.SetCharacter("a", "", "");
    state.SetCharacter("b", "", "");
    state.ClearCharacters();
    EXPECT_TRUE(state.Characters().Empty());
}

TEST(GalgameRuntimeStateTest, HistoryKeepsTheNewestLines) {
    const std::pair<int, std::size_t> cases[] = {{120, 120}, {121, 121}, {1, 1}, {0, 0}, {-5, 0}};
    for (const auto& [maxLines, kept] : cases) {
        GalgameRuntimeState state;
        for (int i = 1; i <= 121; ++i)
            state.AddHistory(i % 2 == 0 ? "林" : "", "line " + std::to_string(i), maxLines);
        ASSERT_EQ(state.History().size(), kept) << "maxLines " << maxLines;
        // front() and back() are undefined on an empty vector, which is what the limits 0 and -5
        // leave.
        if (kept > 0) {
            EXPECT_EQ(state.History().back(), (GalgameHistoryLine{"", "line 121"}));
            EXPECT_EQ(state.History().front().text, "line " + std::to_string(122 - kept));
        }
    }
}

TEST(GalgameRuntimeStateTest, ClearEmptiesEverything) {
    GalgameRuntimeState state;
    state.SetVariable("a", "1");
    state.SetCharacter("lin", "p", "left");
    state.UnlockCg("cg");
    state.AddHistory("林", "你好", 10);
    state.SetCurrentBackgroundKey("school");
    state.SetCurrentCgKey("cg");
    state.SetCurrentBgmKey("theme");

    state.Clear();
    EXPECT_TRUE(state.Variables().Empty());
    EXPECT_TRUE(state.Characters().Empty());
    EXPECT_TRUE(state.UnlockedCgs().Empty());
    EXPECT_TRUE(state.History().empty());
    EXPECT_EQ(state.CurrentBackgroundKey(), "");
    EXPECT_EQ(state.CurrentCgKey(), "");
    EXPECT_EQ(state.CurrentBgmKey(), "");
    // A cleared state stays usable, and the key set before the clear starts over as a new entry.
    state.SetVariable("a", "2");
    EXPECT_EQ(VariableKeys(state), std::vector<std::string>{"a=2"});
}

TEST(GalgameRuntimeStateTest, LoadFromSaveReplacesTheStateThroughTheSetters) {
    GalgameSaveData data;
    data.backgroundKey = "school";
    data.cgKey = "cg_rain";
    data.bgmKey = "theme";
    // The blank key is dropped. " trust " is trimmed and takes the first place with 2, then the
    // later "trust" overwrites it with 5 in that place, giving trust=5, met=1.
    data.variables = {{"  ", "dropped"}, {" trust ", "2"}, {"met", "1"}, {"trust", "5"}};
    data.characters = {
        {"", "p", "left"}, {"lin", "lin_smile", "left"}, {"su", "s", "right"}, {"lin", "lin_sad", "center"}};
    data.unlockedCgs = {"cg_rain", " ", "cg_rain", "cg_sea"};

    // Filled beforehand so that the load has something to replace: a load that merged would leave
    // "old" entries or the old history line behind.
    GalgameRuntimeState state;
    state.SetVariable("old", "x");
    state.SetCharacter("old", "x", "x");
    state.UnlockCg("old");
    state.AddHistory("", "old line", 10);

    state.LoadFromSave(&data);
    EXPECT_EQ(VariableKeys(state), (std::vector<std::string>{"trust=5", "met=1"}));
    EXPECT_EQ(CharacterLines(state), (std::vector<std::string>{"lin:lin/lin_sad/center", "su:su/s/right"}));
    EXPECT_EQ(Cgs(state), (std::vector<std::string>{"cg_rain", "cg_sea"}));
    EXPECT_TRUE(state.History().empty());
    EXPECT_EQ(state.CurrentBackgroundKey(), "school");
    EXPECT_EQ(state.CurrentCgKey(), "cg_rain");
    EXPECT_EQ(state.CurrentBgmKey(), "theme");

    // A null save still clears the state, leaving it empty instead of keeping what was loaded
    // before.
    state.LoadFromSave(nullptr);
    EXPECT_TRUE(state.Variables().Empty());
    EXPECT_TRUE(state.Characters().Empty());
    EXPECT_EQ(state.CurrentCgKey(), "");
}

TEST(GalgameRuntimeStateTest, OptionsAreAvailableWhenTheirConditionHolds) {
    GalgameRuntimeState state;
    state.SetVariable("trust", "3");
    struct Case {
        std::string variable, op, value;
        const GalgameRuntimeState* state;
        bool available;
    };
    // A blank variable name means there is no condition, so the option is available even without a
    // state, whatever the operator and value say. A named variable without a state is never met.
    // "missing" reads as empty text, which differs from "1", so its != holds.
    const Case cases[] = {
        {"", "==", "", nullptr, true},        {"   ", ">", "9", nullptr, true},
        {"trust", ">=", "3", nullptr, false}, {"trust", ">=", "3", &state, true},
        {"trust", ">", "3", &state, false},   {"trust", "", "3.0", &state, true},
        {"missing", "!=", "1", &state, true},
    };
    for (const auto& c : cases) {
        NovelChoice choice;
        choice.conditionVariable = c.variable;
        choice.conditionOperator = c.op;
        choice.conditionValue = c.value;
        // Gets the same condition as the choice, so the two kinds of option cannot drift apart in
        // how they evaluate it.
        NovelHotspot hotspot;
        hotspot.conditionVariable = c.variable;
        hotspot.conditionOperator = c.op;
        hotspot.conditionValue = c.value;
        EXPECT_EQ(choice.IsAvailable(c.state), c.available) << "choice " << c.variable << c.op << c.value;
        EXPECT_EQ(hotspot.IsAvailable(c.state), c.available) << "hotspot " << c.variable << c.op << c.value;
    }
}
