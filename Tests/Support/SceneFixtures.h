#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Signal.h"
#include "Engine/Math/Color.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/ComponentOperations.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/Node.h"

namespace TestSupport {

// Small components for scene files of the tests' own. Each notes its lifecycle calls in `Journal()` as
// "NodeName.Type.Hook".
std::vector<std::string>& SceneJournal();

enum class LabelStyle { Plain, Bold };

struct Margin {
    float left = 0;
    float right = 0;
    static constexpr auto Fields() {
        return std::tuple{Engine::Field("left", &Margin::left), Engine::Field("right", &Margin::right)};
    }
};

class Label : public Engine::Component {
public:
    std::string text;
    Engine::Color color;
    int count = 0;
    LabelStyle style = LabelStyle::Plain;
    std::vector<std::string> tags;
    std::optional<std::string> note;
    Margin margin;
    Engine::SpritePtr sprite;

    static constexpr auto Fields() {
        return std::tuple{Engine::Field("text", &Label::text),     Engine::Field("color", &Label::color),
                          Engine::Field("count", &Label::count),   Engine::Field("style", &Label::style),
                          Engine::Field("tags", &Label::tags),     Engine::Field("note", &Label::note),
                          Engine::Field("margin", &Label::margin), Engine::Field("sprite", &Label::sprite)};
    }

protected:
    void Awake() override;
    void OnDestroy() override;
};

class Clicker : public Engine::Component {
public:
    Engine::Signal<> onClick;
    Engine::Signal<int> onValue;

    static constexpr auto Fields() {
        return std::tuple{Engine::Field("onClick", &Clicker::onClick),
                          Engine::Field("onValue", &Clicker::onValue)};
    }
};

// Notes in Awake what its references show, so a test sees whether fields were set before it woke.
class Controller : public Engine::Component {
public:
    Engine::Ref<Label> label;
    Engine::Ref<Engine::Node> target;
    std::vector<Engine::Ref<Label>> labels;
    int clicks = 0;
    std::string seenInAwake;
    int controllersSeenInAwake = 0;  // every controller in the world, this one included

    void Count() { ++clicks; }
    void Reset() { clicks = 0; }

    static constexpr auto Fields() {
        return std::tuple{Engine::Field("label", &Controller::label),
                          Engine::Field("target", &Controller::target),
                          Engine::Field("labels", &Controller::labels)};
    }
    static constexpr auto Operations() {
        return std::tuple{Engine::Operation("Count", &Controller::Count),
                          Engine::Operation("Reset", &Controller::Reset)};
    }

protected:
    void Awake() override;
    void OnDestroy() override;
};

// A registry holding the three under their own names; Controller's `clicks` is settable beyond its Fields().
Engine::ComponentRegistry FixtureRegistry();

}  // namespace TestSupport

template <>
struct Engine::EnumNames<TestSupport::LabelStyle> {
    static constexpr std::array values{std::pair{TestSupport::LabelStyle::Plain, std::string_view("Plain")},
                                       std::pair{TestSupport::LabelStyle::Bold, std::string_view("Bold")}};
};
