#pragma once

// Reading a component's fields from a scene file, through the field list it declares with `Fields()` (the
// same list as record JSON, Engine/Core/RecordJson.h). On top of what record JSON reads:
// - `Ref<Node>` and `Ref<T>` of a component: a "/"-separated node path from a root of the scene (for a
//   component, the first one of that type on the node), or null;
// - pictures, textures, fonts and audio clips: a resource path, or null or "" for none;
// - `Signal<...>`: a list of bindings {"node": PATH, "component": TYPE, "operation": NAME} ("component" may
//   be left out: the first component of the node that has the operation);
// - records written as arrays, their values in field order ([1, 0, 0, 1] for a colour, [x, y] for a vector).
// Keys that are no field of the component, and values of the wrong type, are errors.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "Engine/Core/Format.h"
#include "Engine/Core/RecordJson.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Signal.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"
#include "Engine/Resources/AudioClip.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Text/Font.h"

namespace Engine {

class Component;
class Node;

// Thrown while a scene is built; the builder turns it into its one-line message.
struct SceneFieldError {
    std::string what;
};

// What field reading needs of the scene being built.
class SceneReferenceResolver {
public:
    virtual ~SceneReferenceResolver() = default;

    // The node at `path` among the nodes of the scene; throws SceneFieldError when there is none.
    virtual Node& ResolveNode(std::string_view path) = 0;
    // A call of the named operation of a component of the node at `nodePath` (of type `componentType`, or
    // the first that has it when that is empty); throws SceneFieldError when there is none.
    virtual std::function<void()> ResolveOperation(std::string_view nodePath, std::string_view componentType,
                                                   std::string_view operation) = 0;
    virtual const ResourceStore& Resources() = 0;
    // A problem that does not stop the build (a missing picture).
    virtual void Warn(std::string what) = 0;
};

namespace Detail {

template <class T>
struct IsSignal : std::false_type {};
template <class... Args>
struct IsSignal<Signal<Args...>> : std::true_type {};

template <class T>
struct IsSharedResource : std::false_type {};
template <>
struct IsSharedResource<SpritePtr> : std::true_type {};
template <>
struct IsSharedResource<TexturePtr> : std::true_type {};
template <>
struct IsSharedResource<FontPtr> : std::true_type {};
template <>
struct IsSharedResource<AudioClipPtr> : std::true_type {};

template <class T>
inline constexpr bool IsPlainValue =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::same_as<T, std::string>;

[[noreturn]] inline void FailField(std::string_view path, std::string_view what) {
    throw SceneFieldError{Format("{0}: {1}", path, what)};
}

template <class V>
void ReadSceneValue(const Json& json, V& out, std::string_view path, SceneReferenceResolver& references);

// Runs a resolver call, naming the field in what it throws.
template <class Resolve>
decltype(auto) ResolveWithin(std::string_view path, Resolve&& resolve) {
    try {
        return resolve();
    } catch (const SceneFieldError& error) {
        FailField(path, error.what);
    }
}

template <class T>
void ReadReference(const Json& json, Ref<T>& out, std::string_view path, SceneReferenceResolver& references) {
    if (json.is_null()) {
        out.Reset();
        return;
    }
    if (!json.is_string()) FailField(path, Format("expected a node path, found {0}", JsonTypeName(json)));
    const std::string target = json.get<std::string>();
    Node& node = ResolveWithin(path, [&]() -> Node& { return references.ResolveNode(target); });
    if constexpr (std::same_as<T, Node>) {
        out = &node;
    } else {
        T* component = node.template GetComponent<T>();
        if (component == nullptr)
            FailField(path, Format("node \"{0}\" has no component of the field's type", target));
        out = component;
    }
}

template <class P>
void ReadResource(const Json& json, P& out, std::string_view path, SceneReferenceResolver& references) {
    if (json.is_null() || (json.is_string() && json.get<std::string>().empty())) {
        out = nullptr;
        return;
    }
    if (!json.is_string()) FailField(path, Format("expected a resource path, found {0}", JsonTypeName(json)));
    const std::string resourcePath = json.get<std::string>();
    const ResourceStore& store = references.Resources();
    if constexpr (std::same_as<P, SpritePtr>) {
        out = store.LoadSprite(resourcePath);
    } else if constexpr (std::same_as<P, TexturePtr>) {
        out = store.LoadTexture(resourcePath);
    } else if constexpr (std::same_as<P, FontPtr>) {
        out = store.LoadFont(resourcePath);
    } else {
        out = store.LoadAudioClip(resourcePath);
    }
    if (out == nullptr) references.Warn(Format("{0}: no resource \"{1}\"", path, resourcePath));
}

template <class... Args>
void ReadBindings(const Json& json, Signal<Args...>& out, std::string_view path,
                  SceneReferenceResolver& references) {
    if (!json.is_array())
        FailField(path, Format("expected a list of bindings, found {0}", JsonTypeName(json)));
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& binding = json[i];
        std::string where = JoinIndex(path, i);
        auto text = [&](const char* key, bool required) {
            auto found = binding.is_object() ? binding.find(key) : binding.end();
            if (binding.is_object() && found != binding.end() && found->is_string())
                return found->get<std::string>();
            if (required || (binding.is_object() && found != binding.end())) {
                FailField(where, Format("a binding needs \"{0}\" as text", key));
            }
            return std::string();
        };
        std::string node = text("node", true);
        std::string operation = text("operation", true);
        std::string component = text("component", false);
        for (const auto& [key, value] : binding.items()) {
            if (key != "node" && key != "operation" && key != "component") {
                FailField(where, Format("unknown key \"{0}\"", key));
            }
        }
        std::function<void()> call =
            ResolveWithin(where, [&] { return references.ResolveOperation(node, component, operation); });
        out.AddListener(std::function<void(Args...)>([call](Args...) { call(); }));
    }
}

template <RecordType R>
void ReadSceneRecord(const Json& json, R& out, std::string_view path, SceneReferenceResolver& references) {
    if (json.is_array()) {
        constexpr std::size_t FieldCount = std::tuple_size_v<decltype(R::Fields())>;
        if (json.size() > FieldCount) FailField(path, Format("expected at most {0} values", FieldCount));
        std::size_t index = 0;
        ForEachField<R>([&](std::string_view name, auto member) {
            if (index < json.size())
                ReadSceneValue(json[index], out.*member, JoinPath(path, name), references);
            ++index;
        });
        return;
    }
    if (!json.is_object())
        FailField(path, Format("expected an object or an array, found {0}", JsonTypeName(json)));
    for (const auto& item : json.items()) {
        // Named, not structured bindings: lambdas may not capture those before clang 16.
        const std::string& key = item.key();
        const Json& value = item.value();
        bool known = false;
        ForEachField<R>([&](std::string_view name, auto member) {
            if (known || name != key) return;
            known = true;
            ReadSceneValue(value, out.*member, JoinPath(path, name), references);
        });
        if (!known) FailField(JoinPath(path, key), "no such field");
    }
}

template <class V>
void ReadSceneValue(const Json& json, V& out, std::string_view path, SceneReferenceResolver& references) {
    if constexpr (RefType<V>) {
        ReadReference(json, out, path, references);
    } else if constexpr (IsSharedResource<V>::value) {
        ReadResource(json, out, path, references);
    } else if constexpr (IsSignal<V>::value) {
        ReadBindings(json, out, path, references);
    } else if constexpr (IsPlainValue<V>) {
        try {
            ReadJsonValue(json, out, path);
        } catch (const RecordJsonError& error) {
            throw SceneFieldError{error.what()};
        }
    } else if constexpr (IsOptional<V>::value) {
        if (json.is_null()) {
            out.reset();
            return;
        }
        typename V::value_type value{};
        ReadSceneValue(json, value, path, references);
        out = std::move(value);
    } else if constexpr (IsVector<V>::value) {
        if (!json.is_array()) FailField(path, Format("expected an array, found {0}", JsonTypeName(json)));
        V values;
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename V::value_type item{};
            ReadSceneValue(json[i], item, JoinIndex(path, i), references);
            values.push_back(std::move(item));
        }
        out = std::move(values);
    } else if constexpr (RecordType<V>) {
        ReadSceneRecord(json, out, path, references);
    } else {
        FailField(path, "this field cannot be set from a scene file");
    }
}

}  // namespace Detail

// Sets the field `key` of `component` from `value`, when T lists a field of that name; false when it does
// not. Throws SceneFieldError when the value is of the wrong type.
template <class T>
bool ReadComponentField(T& component, std::string_view key, const Json& value,
                        SceneReferenceResolver& references) {
    bool known = false;
    if constexpr (RecordType<T>) {
        ForEachField<T>([&](std::string_view name, auto member) {
            if (known || name != key) return;
            known = true;
            Detail::ReadSceneValue(value, component.*member, name, references);
        });
    }
    return known;
}

}  // namespace Engine
