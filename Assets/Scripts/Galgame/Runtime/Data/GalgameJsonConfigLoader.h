#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/RecordJson.h"

namespace GalgameFramework {

// What one JSON presentation config says when it loads: where it lives by default and its two warnings.
// In the warnings "{0}" is the resolved path; in `parseFailedMessage` "{1}" is the reader's error.
struct GalgameJsonConfigFile {
    std::string_view defaultPath;
    std::string_view missingMessage;
    std::string_view parseFailedMessage;
};

// A config record that can be read from record JSON, built from its built-in defaults and repaired.
template <class T>
concept GalgameJsonConfigRecord = Engine::RecordType<T> && requires(T config) {
    { T::CreateDefault() } -> std::same_as<T>;
    config.WithDefaults();
};

// The resource path a config is loaded from: `defaultPath` for a blank path, else the path trimmed and
// with every ".json" removed.
std::string ResolveJsonConfigPath(std::string_view resourcePath, std::string_view defaultPath);

namespace Detail {

// The JSON text of the config at `path`, or nullopt after logging the missing-file warning.
std::optional<std::string> LoadJsonConfigText(std::string_view path, const GalgameJsonConfigFile& file);
void LogJsonConfigParseFailure(std::string_view path, const GalgameJsonConfigFile& file,
                               std::string_view error);

}  // namespace Detail

// Loads a config from the resource store; never fails. A missing or blank file, or one that does not read,
// gives the built-in defaults with one warning; a file holding only `null` gives them silently. A record
// that reads is repaired by its `WithDefaults`.
template <GalgameJsonConfigRecord Config>
Config LoadJsonConfig(std::string_view resourcePath, const GalgameJsonConfigFile& file) {
    std::string path = ResolveJsonConfigPath(resourcePath, file.defaultPath);
    std::optional<std::string> text = Detail::LoadJsonConfigText(path, file);
    if (!text) return Config::CreateDefault();
    try {
        Engine::Json json = Engine::Json::parse(*text);
        if (json.is_null()) return Config::CreateDefault();
        Config config{};
        Engine::FromJson(json, config);
        config.WithDefaults();
        return config;
    } catch (const std::exception& error) {
        Detail::LogJsonConfigParseFailure(path, file, error.what());
        return Config::CreateDefault();
    }
}

}  // namespace GalgameFramework
