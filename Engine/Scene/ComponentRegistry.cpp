/*
 * Looks up registered component types by name or by an instance's own type, and sets a component's
 * fields from JSON. Lookups scan in registration order, so the first match wins, and a miss gives
 * nullptr. Each entry sits behind its own pointer, which keeps addresses handed out earlier valid
 * as the list grows.
 */
#include "Engine/Scene/ComponentRegistry.h"

namespace Engine {

const ComponentType::NamedOperation* ComponentType::FindOperation(std::string_view operationName) const {
    for (const auto& operation : operations) {
        if (operation.name == operationName) return &operation;
    }
    return nullptr;
}

const ComponentType::ExtraField* ComponentType::FindExtraField(std::string_view fieldName) const {
    for (const auto& field : extraFields) {
        if (field.name == fieldName) return &field;
    }
    return nullptr;
}

void ComponentType::ReadFields(Component& component, const Json& fields,
                               SceneReferenceResolver& references) const {
    // Extra fields are tried first, so one hides a listed field of the same name. When a key
    // throws, the fields read before it stay set.
    for (const auto& [key, value] : fields.items()) {
        if (const ExtraField* extra = FindExtraField(key)) {
            extra->read(component, value, references);
        } else if (!readListedField(component, key, value, references)) {
            throw SceneFieldError{key + ": no such field"};
        }
    }
}

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Insert(ComponentType type) {
    for (auto& existing : types) {
        // The new registration is moved into the existing object, so pointers to it stay valid and
        // now describe the replacement.
        if (existing->name == type.name) {
            *existing = std::move(type);
            return *existing;
        }
    }
    types.push_back(std::make_unique<ComponentType>(std::move(type)));
    return *types.back();
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    for (const auto& type : types) {
        if (type->name == name) return type.get();
    }
    return nullptr;
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const {
    std::type_index type = typeid(component);
    for (const auto& candidate : types) {
        if (candidate->type == type) return candidate.get();
    }
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& type : types) names.push_back(type->name);
    return names;
}

}  // namespace Engine
