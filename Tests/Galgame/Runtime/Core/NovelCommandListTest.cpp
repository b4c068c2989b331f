/*
 * Checks that NovelCommandList gives back the commands put into it, whether it is built from a
 * vector or filled through AppendTexts. Commands are compared as JSON, so a difference in any
 * field written there shows up with its name. The first test also holds the single-field accessors
 * against the same commands, which Sample makes deliberately uneven.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Galgame/Runtime/Core/NovelCommandList.h"

using namespace GalgameFramework;

namespace {

// Leaves the other fields at their defaults, so a test sets just the ones it is about.
NovelCommand Command(NovelCommandType type, std::int32_t line) {
    NovelCommand command;
    command.type = type;
    command.lineNumber = line;
    return command;
}

// Commands that set every field in turn, options on neighbours, long and Chinese texts, and empty ones.
std::vector<NovelCommand> Sample() {
    std::vector<NovelCommand> commands;
    commands.push_back(Command(NovelCommandType::Label, 1));
    commands.back().label = "start";
    // Each of these references is finished with before the next command is added, because growth
    // of the vector would leave it dangling.
    NovelCommand& full = commands.emplace_back(Command(NovelCommandType::Input, 2));
    full.label = "l";
    full.speaker = "林晓";
    full.text = std::string(300, 'x');
    full.resourceKey = "k";
    full.actor = "a";
    full.position = "left";
    full.variableName = "v";
    full.variableValue = "1";
    full.compareOperator = ">=";
    full.compareValue = "3";
    full.targetLabel = "t";
    full.failureLabel = "f";
    full.inlineInput = true;
    full.duration = 0.25f;
    NovelCommand& choice = commands.emplace_back(Command(NovelCommandType::Choice, 3));
    choice.choices = {{"去图书馆", "library", "", "==", ""}, {"回家", "home", "visited", "!=", "true"}};
    NovelCommand& hotspot = commands.emplace_back(Command(NovelCommandType::Hotspot, 4));
    // The first hotspot keeps its defaults and the second is filled, so options read from the
    // wrong index would differ.
    hotspot.hotspots.resize(2);
    hotspot.hotspots[1].text = "门";
    hotspot.hotspots[1].x = 0.5f;
    // A command without options stands between two that have them, so a neighbour's options must
    // not leak into it.
    commands.push_back(Command(NovelCommandType::End, 5));
    NovelCommand& last = commands.emplace_back(Command(NovelCommandType::Choice, 6));
    last.choices.resize(1);
    last.choices[0].text = "最后";
    return commands;
}

}  // namespace

TEST(NovelCommandListTest, ReadsBackEveryCommandAsAppended) {
    const std::vector<NovelCommand> commands = Sample();
    const NovelCommandList list(commands);
    ASSERT_EQ(list.size(), commands.size());
    std::size_t index = 0;
    for (const NovelCommand& read : list) {
        EXPECT_EQ(Engine::ToJson(read), Engine::ToJson(commands[index])) << "command " << index;
        EXPECT_EQ(list.TypeAt(index), commands[index].type);
        EXPECT_EQ(list.LabelAt(index), commands[index].label);
        EXPECT_EQ(list.TextAt(index), commands[index].text);
        ++index;
    }
    // Shows that the iteration reached the end; a loop that stopped early would pass the checks
    // inside it.
    EXPECT_EQ(index, commands.size());
    EXPECT_EQ(list.back().choices[0].text, "最后");
    EXPECT_TRUE(NovelCommandList().empty());
}

TEST(NovelCommandListTest, AppendTextsReadsBackLikeTheSameCommandAppended) {
    using F = NovelCommandList::Field;
    NovelCommandList list;
    // CompareValue is given as an empty text but is not set in the expected command, so an empty
    // text must read back like a field that was never given.
    list.AppendTexts(
        NovelCommandType::Input, 7,
        {{F::Text, "口令?"}, {F::CompareValue, ""}, {F::TargetLabel, "ok"}, {F::FailureLabel, "bad"}},
        {.duration = 1.5f, .inlineInput = true});
    // With no texts and no further values the result must equal a bare command.
    list.AppendTexts(NovelCommandType::End, 8, {});
    NovelCommand input = Command(NovelCommandType::Input, 7);
    input.text = "口令?";
    input.targetLabel = "ok";
    input.failureLabel = "bad";
    input.duration = 1.5f;
    input.inlineInput = true;
    EXPECT_EQ(Engine::ToJson(list[0]), Engine::ToJson(input));
    EXPECT_EQ(Engine::ToJson(list[1]), Engine::ToJson(Command(NovelCommandType::End, 8)));
}
