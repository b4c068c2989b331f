#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Engine/Scene/ComponentOperations.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/SceneFieldReader.h"

namespace Engine {

// What a scene file can do with one kind of component: add it to a node by its type name, set the fields it
// lists in `Fields()`, and call the operations it lists in `Operations()`.
struct ComponentType {
    struct NamedOperation {
        std::string name;
        std::function<void(Component&)> invoke;
    };

    // A field set from scene files beyond those the type lists in `Fields()` (a button's click event).
    struct ExtraField {
        std::string name;
        std::function<void(Component&, const Json& value, SceneReferenceResolver&)> read;
    };

    std::string name;
    std::type_index type = typeid(void);
    std::function<Component*(Node&)> add;
    // Reads one field the type lists in `Fields()`; false when it lists none of that name.
    std::function<bool(Component&, std::string_view key, const Json& value, SceneReferenceResolver&)>
        readListedField;
    std::function<bool(const Component&)> isInstance;
    std::vector<NamedOperation> operations;
    std::vector<ExtraField> extraFields;

    const NamedOperation* FindOperation(std::string_view operationName) const;
    const ExtraField* FindExtraField(std::string_view fieldName) const;

    // Sets every field of the object `fields` on `component`. Throws SceneFieldError naming the first key
    // that is no field of the type or holds a value of the wrong type.
    void ReadFields(Component& component, const Json& fields, SceneReferenceResolver& references) const;

    // Lets scene files set `member` under `fieldName`:
    //     registry.Register<Button>("Button").WithField("onClick", &Button::onClick);
    template <class T, class M>
    ComponentType& WithField(std::string fieldName, M T::*member) {
        std::string path = fieldName;
        extraFields.push_back(
            {std::move(fieldName),
             [member, path](Component& component, const Json& value, SceneReferenceResolver& references) {
                 Detail::ReadSceneValue(value, static_cast<T&>(component).*member, path, references);
             }});
        return *this;
    }
};

// Type name to component type. The engine registers its components (RegisterEngineComponents) and the game
// its own; names compare exactly.
class ComponentRegistry {
public:
    // The registry scene loading uses.
    static ComponentRegistry& Global();

    // Registers T under `name`, replacing an earlier registration of that name.
    template <class T>
    requires std::derived_from<T, Component> && std::default_initializable<T> ComponentType& Register(
        std::string name);

    const ComponentType* Find(std::string_view name) const;
    // The registration of the component's own type (not of a base); nullptr when it has none.
    const ComponentType* TypeOf(const Component& component) const;
    std::vector<std::string> Names() const;

private:
    ComponentType& Insert(ComponentType type);

    std::vector<std::unique_ptr<ComponentType>> types;
};

template <class T>
requires std::derived_from<T, Component> && std::default_initializable<T> ComponentType&
ComponentRegistry::Register(std::string name) {
    ComponentType type;
    type.name = std::move(name);
    type.type = typeid(T);
    type.add = [](Node& node) -> Component* { return node.AddComponent<T>(); };
    type.readListedField = [](Component& component, std::string_view key, const Json& value,
                              SceneReferenceResolver& references) {
        return ReadComponentField(static_cast<T&>(component), key, value, references);
    };
    type.isInstance = [](const Component& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    };
    if constexpr (HasOperations<T>) {
        std::apply(
            [&](const auto&... operation) {
                (type.operations.push_back({std::string(operation.name),
                                            [method = operation.method](Component& component) {
                                                (static_cast<T&>(component).*method)();
                                            }}),
                 ...);
            },
            T::Operations());
    }
    return Insert(std::move(type));
}

}  // namespace Engine
