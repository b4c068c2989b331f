#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "Engine/Core/RecordJson.h"

namespace GalgameFramework {

// The kind of a script command. The numbers are fixed: the executor routes by them and messages print the
// name.
enum class NovelCommandType : std::int32_t {
    Label = 0,
    Say = 1,
    Background = 2,
    Character = 3,
    HideCharacter = 4,
    ClearCharacters = 5,
    Cg = 6,
    OpeningAnimation = 7,
    Bgm = 8,
    StopBgm = 9,
    Sfx = 10,
    Choice = 11,
    Hotspot = 12,
    Jump = 13,
    SetVariable = 14,
    IfJump = 15,
    Input = 16,
    Objective = 17,
    Progress = 18,
    Wait = 19,
    EndingCard = 20,
    LoadScene = 21,
    End = 22,
};

// "Say" for NovelCommandType::Say; the decimal number for a value outside the enumeration.
std::string NovelCommandTypeName(NovelCommandType type);

}  // namespace GalgameFramework

template <>
struct Engine::EnumNames<GalgameFramework::NovelCommandType> {
    using T = GalgameFramework::NovelCommandType;
    static constexpr std::array<std::pair<T, std::string_view>, 23> values{{
        {T::Label, "Label"},
        {T::Say, "Say"},
        {T::Background, "Background"},
        {T::Character, "Character"},
        {T::HideCharacter, "HideCharacter"},
        {T::ClearCharacters, "ClearCharacters"},
        {T::Cg, "Cg"},
        {T::OpeningAnimation, "OpeningAnimation"},
        {T::Bgm, "Bgm"},
        {T::StopBgm, "StopBgm"},
        {T::Sfx, "Sfx"},
        {T::Choice, "Choice"},
        {T::Hotspot, "Hotspot"},
        {T::Jump, "Jump"},
        {T::SetVariable, "SetVariable"},
        {T::IfJump, "IfJump"},
        {T::Input, "Input"},
        {T::Objective, "Objective"},
        {T::Progress, "Progress"},
        {T::Wait, "Wait"},
        {T::EndingCard, "EndingCard"},
        {T::LoadScene, "LoadScene"},
        {T::End, "End"},
    }};
};
