#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/dictionary.h"
#include "engine/base/event.h"
#include "engine/base/log.h"
#include "engine/base/math.h"

namespace engine {

/// The values are stored in preferences.
enum class SystemLanguage {
    Chinese = 6,
    English = 10,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42
};

/// The language of a locale name such as "zh_CN.UTF-8".
SystemLanguage LanguageOfLocale(std::string_view locale);

/// Where a run meets others on the local network. What is left out takes the game's default, except that a
/// headless run stays on loopback. Addresses are dotted IPv4.
struct LanSettings {
    std::optional<std::uint16_t> roomPort;
    std::optional<std::uint16_t> beaconPort;
    std::optional<std::string> beaconAddress;
    std::optional<std::string> listenAddress;
};

/// Everything a run takes from outside. The same settings and input give the same run.
struct RunSettings {
    /// Empty for a run without content.
    std::string contentDir;
    /// Content files by path, with their text. They add to those of the folder or replace them.
    Dictionary<std::string, std::string> extraContent;
    /// Whether the first scene of the build is loaded when the Runtime starts.
    bool loadFirstScene = true;

    std::string saveDir;
    std::uint64_t seed = 0;
    /// Unix seconds at the start. Without it the system's clock is read.
    std::optional<double> wallClock;

    Vec2 screenSize{540, 960};
    SystemLanguage language = SystemLanguage::English;
    std::string deviceName = "Varn";
    LanSettings lan;
    bool debug = false;
    /// Without a window there is no sound device either, and no service calls back from another thread.
    bool headless = true;
    LogSink logSink;
};

namespace Application {

const RunSettings& Settings();
void Configure(RunSettings settings);

std::string Version();
bool IsDebugBuild();

/// In pixels.
Vec2 ScreenSize();
void SetScreenSize(Vec2 size);

/// Raised once when the Runtime ends, while every object is still alive.
Event<>& OnQuit();

} // namespace Application

} // namespace engine
