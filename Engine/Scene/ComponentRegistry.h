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

    std::string name;
    std::type_index type = typeid(void);
    std::function<Component*(Node&)> add;
    // Throws SceneFieldError naming the field.
    std::function<void(Component&, const Json& fields, SceneReferenceResolver&)> readFields;
    std::function<bool(const Component&)> isInstance;
    std::vector<NamedOperation> operations;

    const NamedOperation* FindOperation(std::string_view operationName) const;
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
    type.readFields = [](Component& component, const Json& fields, SceneReferenceResolver& references) {
        ReadComponentFields(static_cast<T&>(component), fields, references);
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
