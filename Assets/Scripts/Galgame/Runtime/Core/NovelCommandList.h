#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "Galgame/Runtime/Core/NovelCommand.h"

namespace GalgameFramework {

// The commands of a parsed script, stored compactly: per command a small record of its kind, line, number
// fields and which of its text fields are set, the set texts in one character arena, and the options of
// choice and hotspot commands in two shared tables. Reading a command gives a NovelCommand equal to the one
// appended, field for field; nothing changes after appending.
class NovelCommandList {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = NovelCommand;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = NovelCommand;

        Iterator() = default;
        Iterator(const NovelCommandList* list, std::size_t index) : list(list), index(index) {}
        NovelCommand operator*() const { return list->At(index); }
        Iterator& operator++() {
            ++index;
            return *this;
        }
        Iterator operator++(int) { return Iterator(list, index++); }
        bool operator==(const Iterator& other) const { return index == other.index; }

    private:
        const NovelCommandList* list = nullptr;
        std::size_t index = 0;
    };
    using value_type = NovelCommand;
    using const_iterator = Iterator;

    // The text fields of a command, in NovelCommand's order.
    enum class Field : std::uint8_t {
        Label,
        Speaker,
        Text,
        ResourceKey,
        Actor,
        Position,
        VariableName,
        VariableValue,
        CompareOperator,
        CompareValue,
        TargetLabel,
        FailureLabel,
    };
    struct FieldText {
        Field field;
        std::string_view value;  // empty leaves the field empty
    };
    // What a command holds besides its texts and options.
    struct Numbers {
        float duration = 0;
        bool inlineInput = false;
    };

    NovelCommandList() = default;
    explicit NovelCommandList(const std::vector<NovelCommand>& commands);

    void Append(const NovelCommand& command);
    void Append(NovelCommand&& command);  // moves the options out
    // Appends a command without options straight from its texts, given in Field order, without building a
    // NovelCommand first.
    void AppendTexts(NovelCommandType type, std::int32_t lineNumber, std::initializer_list<FieldText> fields,
                     Numbers numbers);
    void AppendTexts(NovelCommandType type, std::int32_t lineNumber,
                     std::initializer_list<FieldText> fields) {
        AppendTexts(type, lineNumber, fields, Numbers{});
    }
    // Room for `count` commands with about `textBytes` of text in all, so appending them moves nothing.
    void Reserve(std::size_t count, std::size_t textBytes);
    // Gives back room reserved but not used.
    void ShrinkToFit();

    std::size_t size() const { return records.size(); }
    bool empty() const { return records.empty(); }
    NovelCommand At(std::size_t index) const;
    NovelCommand operator[](std::size_t index) const { return At(index); }
    NovelCommand front() const { return At(0); }
    NovelCommand back() const { return At(size() - 1); }
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, size()); }

    // Reads of one field without building the command, for walks over the whole script.
    NovelCommandType TypeAt(std::size_t index) const { return records[index].type; }
    std::int32_t LineNumberAt(std::size_t index) const { return records[index].lineNumber; }
    std::string_view LabelAt(std::size_t index) const;
    std::string_view TextAt(std::size_t index) const;

    // Bytes of the tables (the options' own long texts not counted), for measurements.
    std::size_t HeldBytes() const;

private:
    // The text fields, in NovelCommand's order; bit i of a record's mask says field i is set.
    static constexpr std::string NovelCommand::*TextFields[] = {
        &NovelCommand::label,        &NovelCommand::speaker,       &NovelCommand::text,
        &NovelCommand::resourceKey,  &NovelCommand::actor,         &NovelCommand::position,
        &NovelCommand::variableName, &NovelCommand::variableValue, &NovelCommand::compareOperator,
        &NovelCommand::compareValue, &NovelCommand::targetLabel,   &NovelCommand::failureLabel,
    };

    struct Record {
        NovelCommandType type = NovelCommandType::Label;
        std::int32_t lineNumber = 0;
        float duration = 0;
        std::uint32_t firstText = 0;    // into texts
        std::uint32_t firstChoice = 0;  // into choices; the next record's (or the table's end) closes the run
        std::uint32_t firstHotspot = 0;
        std::uint16_t textMask = 0;
        bool inlineInput = false;
    };
    struct TextSpan {
        std::uint32_t offset = 0;  // into characters
        std::uint32_t length = 0;
    };

    void AppendRecordAndTexts(const NovelCommand& command);
    Record StartRecord(NovelCommandType type, std::int32_t lineNumber) const;
    void AddText(Record& record, int field, std::string_view value);
    std::string_view TextOf(const Record& record, int field) const;
    std::uint32_t ChoicesEnd(std::size_t index) const;
    std::uint32_t HotspotsEnd(std::size_t index) const;

    std::vector<Record> records;
    std::vector<TextSpan> texts;
    std::string characters;
    std::vector<NovelChoice> choices;
    std::vector<NovelHotspot> hotspots;
};

}  // namespace GalgameFramework
