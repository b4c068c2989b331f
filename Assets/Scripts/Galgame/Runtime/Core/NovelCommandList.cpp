/*
 * Packs commands into parallel tables and rebuilds them on demand. Appending notes the current
 * table ends in a new record, then adds the non-empty texts in field order, the record, and
 * finally its options. Reading reverses this: the mask and firstText locate a text, and the next
 * record's start closes a run of options. Records therefore have to stay in append order, and the
 * options of one command must be in place before the next record is started.
 */
#include "Galgame/Runtime/Core/NovelCommandList.h"

#include <bit>
#include <cassert>
#include <iterator>

namespace GalgameFramework {
namespace {

constexpr int TextFieldCount = 12;
// Bit i of the 16-bit textMask stands for field i, so a seventeenth text field would need a wider
// mask.
static_assert(TextFieldCount <= 16, "a record's mask has 16 bits");
static_assert(static_cast<int>(NovelCommandList::Field::FailureLabel) + 1 == TextFieldCount,
              "one Field per text field");
// These mirror Field::Label and Field::Text, and so have to move with them if the enumeration is
// reordered.
constexpr int LabelField = 0;
constexpr int TextField = 2;

}  // namespace

// The total text size is not known here, so zero bytes are reserved and the character arena grows
// as texts arrive.
NovelCommandList::NovelCommandList(const std::vector<NovelCommand>& commands) {
    Reserve(commands.size(), 0);
    for (const NovelCommand& command : commands) Append(command);
}

// The record must be started before the options go in, because firstChoice and firstHotspot are
// the table sizes at that moment.
void NovelCommandList::Append(const NovelCommand& command) {
    AppendRecordAndTexts(command);
    choices.insert(choices.end(), command.choices.begin(), command.choices.end());
    hotspots.insert(hotspots.end(), command.hotspots.begin(), command.hotspots.end());
}

// Texts are copied into the arena here too; only the options gain from the move.
void NovelCommandList::Append(NovelCommand&& command) {
    AppendRecordAndTexts(command);
    choices.insert(choices.end(), std::make_move_iterator(command.choices.begin()),
                   std::make_move_iterator(command.choices.end()));
    hotspots.insert(hotspots.end(), std::make_move_iterator(command.hotspots.begin()),
                    std::make_move_iterator(command.hotspots.end()));
}

// Captures the table ends as the start of the new command's runs, so it must run before any of
// that command's texts or options are added.
NovelCommandList::Record NovelCommandList::StartRecord(NovelCommandType type, std::int32_t lineNumber) const {
    Record record;
    record.type = type;
    record.lineNumber = lineNumber;
    record.firstText = static_cast<std::uint32_t>(texts.size());
    record.firstChoice = static_cast<std::uint32_t>(choices.size());
    record.firstHotspot = static_cast<std::uint32_t>(hotspots.size());
    return record;
}

void NovelCommandList::AddText(Record& record, int field, std::string_view value) {
    // A record's texts are kept in field order, which is how a field finds its text.
    assert((record.textMask >> field) == 0 && "texts are added in field order");
    // An empty text takes no span and no mask bit, so it reads back the same as a field never set.
    if (value.empty()) return;
    record.textMask = static_cast<std::uint16_t>(record.textMask | (1u << field));
    // The offset is taken before the characters are appended, so it marks where this text begins.
    texts.push_back(
        {static_cast<std::uint32_t>(characters.size()), static_cast<std::uint32_t>(value.size())});
    characters.append(value);
}

void NovelCommandList::AppendRecordAndTexts(const NovelCommand& command) {
    Record record = StartRecord(command.type, command.lineNumber);
    record.duration = command.duration;
    record.inlineInput = command.inlineInput;
    for (int field = 0; field < TextFieldCount; ++field) AddText(record, field, command.*TextFields[field]);
    records.push_back(record);
}

// Adds no options, so the record's choice and hotspot runs stay empty. Fields out of order or
// given twice trip the assertion in AddText.
void NovelCommandList::AppendTexts(NovelCommandType type, std::int32_t lineNumber,
                                   std::initializer_list<FieldText> fields, Numbers numbers) {
    Record record = StartRecord(type, lineNumber);
    record.duration = numbers.duration;
    record.inlineInput = numbers.inlineInput;
    for (const FieldText& text : fields) AddText(record, static_cast<int>(text.field), text.value);
    records.push_back(record);
}

void NovelCommandList::Reserve(std::size_t count, std::size_t textBytes) {
    records.reserve(count);
    texts.reserve(count * 2);  // most commands set one or two texts
    characters.reserve(textBytes);
}

void NovelCommandList::ShrinkToFit() {
    records.shrink_to_fit();
    texts.shrink_to_fit();
    characters.shrink_to_fit();
    choices.shrink_to_fit();
    hotspots.shrink_to_fit();
}

// The returned view points into the character arena, so appending to the list or shrinking it can
// leave the view dangling.
std::string_view NovelCommandList::TextOf(const Record& record, int field) const {
    const unsigned bit = 1u << field;
    if ((record.textMask & bit) == 0) return {};
    // Counts the set fields below this one to get its place among the record's spans. With speaker
    // (1) and text (2) set, the mask is 0b110; reading field 2 masks it with 0b011, counts one bit
    // and picks texts[firstText + 1].
    const unsigned before =
        static_cast<unsigned>(std::popcount(static_cast<unsigned>(record.textMask & (bit - 1))));
    const TextSpan span = texts[record.firstText + before];
    return std::string_view(characters).substr(span.offset, span.length);
}

// Commands with 2, 0 and 3 choices start at 0, 2 and 2 and end at 2, 2 and 5, so one without
// choices gets an empty run.
std::uint32_t NovelCommandList::ChoicesEnd(std::size_t index) const {
    return index + 1 < records.size() ? records[index + 1].firstChoice
                                      : static_cast<std::uint32_t>(choices.size());
}

std::uint32_t NovelCommandList::HotspotsEnd(std::size_t index) const {
    return index + 1 < records.size() ? records[index + 1].firstHotspot
                                      : static_cast<std::uint32_t>(hotspots.size());
}

// Builds a fresh command with copied strings and options, so the result outlives the list; the
// index must be below size().
NovelCommand NovelCommandList::At(std::size_t index) const {
    const Record& record = records[index];
    NovelCommand command;
    command.type = record.type;
    command.lineNumber = record.lineNumber;
    command.duration = record.duration;
    command.inlineInput = record.inlineInput;
    for (int field = 0; field < TextFieldCount; ++field) command.*TextFields[field] = TextOf(record, field);
    command.choices.assign(choices.begin() + record.firstChoice, choices.begin() + ChoicesEnd(index));
    command.hotspots.assign(hotspots.begin() + record.firstHotspot, hotspots.begin() + HotspotsEnd(index));
    return command;
}

std::string_view NovelCommandList::LabelAt(std::size_t index) const {
    return TextOf(records[index], LabelField);
}

std::string_view NovelCommandList::TextAt(std::size_t index) const {
    return TextOf(records[index], TextField);
}

// Counts capacity rather than size, so reserved but unused room shows up until ShrinkToFit gives
// it back.
std::size_t NovelCommandList::HeldBytes() const {
    return records.capacity() * sizeof(Record) + texts.capacity() * sizeof(TextSpan) + characters.capacity() +
           choices.capacity() * sizeof(NovelChoice) + hotspots.capacity() * sizeof(NovelHotspot);
}

}  // namespace GalgameFramework
