/*
 * Builds the options of a run in two layers: the environment supplies defaults, and the command
 * line overwrites those it names. The converters for size, seed and seconds throw the parser
 * library's own error types, so their mistakes reach the same handler in ParseCommandLine as the
 * library's. The options are bound by reference, so the Options object has to stay in place until
 * parsing is done.
 */
#include "app/options.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>

#include "engine/base/build_info.h"
#include "engine/base/text.h"

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr int SmallestSide = 64;
constexpr int LargestSide = 8192;
/// The last second of the year 9999.
constexpr double LargestSeconds = 253'402'300'799;

// An unset variable and an empty one look the same to callers. A std::string cannot be made from
// the null that getenv gives for an unset one.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// Empty for a user without a home.
std::string DefaultSaveDir() {
    const fs::path dataHome = Environment("XDG_DATA_HOME");
    // A relative path is passed over just like an unset one. With HOME at /home/me the folder is
    // then /home/me/.local/share/varn.
    if (dataHome.is_absolute()) return dataHome / "varn";
    const fs::path home = Environment("HOME");
    return home.empty() ? "" : home / ".local/share/varn";
}

engine::RunSettings SettingsOfThisMachine() {
    engine::RunSettings settings;
    settings.contentDir = engine::BuildInfo::SourceDir() + "/content";
    settings.saveDir = DefaultSaveDir();
    settings.seed = std::random_device()();
    settings.headless = false;

    const std::string locale = Environment("LC_ALL");
    // LC_ALL outranks LANG, and counts as unset when it is empty.
    settings.language = engine::LanguageOfLocale(locale.empty() ? Environment("LANG") : locale);

    std::array<char, 256> hostName{};
    // The last byte is held back and stays zero, since gethostname need not terminate a name that
    // it cuts short.
    if (gethostname(hostName.data(), hostName.size() - 1) == 0) settings.deviceName = hostName.data();
    return settings;
}

engine::Vec2 ParseSize(const std::string& text) {
    const engine::List<std::string> sides = engine::Split(text, "x");
    const auto side = [&](int index) {
        // Whatever cannot be read becomes 0, which is below the smallest side, so the one check
        // below also catches "540", "axb" and "1x2x3".
        const int pixels = sides.Count() == 2 ? engine::ParseInt(sides[index]).value_or(0) : 0;
        if (pixels < SmallestSide || pixels > LargestSide) {
            throw CLI::ValidationError("--size", engine::FormatText("expected WxH, each from {0} to {1}",
                                                                    SmallestSide, LargestSide));
        }
        return static_cast<float>(pixels);
    };
    return {side(0), side(1)};
}

/// The forms that the seed has always been read in: decimal, or hexadecimal after "0x", or octal after "0",
/// with blanks and a sign before it. strtoull alone would wrap a negative number and cut one that is too
/// large to the largest.
std::uint64_t ParseSeed(const std::string& text) {
    // The value comes from strtoull and has to fit the seed's type exactly for the limit in the
    // message to be true.
    static_assert(sizeof(unsigned long long) == sizeof(std::uint64_t));
    const std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
    // strtoull sets errno when a number is too large but does not clear it, so an old error would
    // look like a new one.
    errno = 0;
    char* end = nullptr;
    const std::uint64_t seed = std::strtoull(text.c_str(), &end, 0);
    // "-1" would come back as the largest number, so a minus sign is refused, except in "-0",
    // which is still 0. The blanks are skipped by hand to find the sign.
    const bool isNegative = start != std::string::npos && text[start] == '-' && seed != 0;
    // Text of blanks alone has no start, and leftovers such as the "a" in "12a" leave end short of
    // the end of the text.
    if (start == std::string::npos || end != text.c_str() + text.size() || errno == ERANGE || isNegative) {
        throw CLI::ValidationError("--seed", engine::FormatText("expected a whole number from 0 to {0}",
                                                                std::numeric_limits<std::uint64_t>::max()));
    }
    return seed;
}

void AddSecondsOption(CLI::App& parser, const std::string& name, std::optional<double>& value,
                      const std::string& placeholder, const std::string& description) {
    // The parser keeps this function and calls it after AddSecondsOption has returned, so the name
    // is copied, and the value it refers to has to live on.
    const auto store = [name, &value](const std::string& text) {
        value = engine::ParseDouble(text);
        // NaN fails both comparisons and is refused too.
        const bool valid = value && *value >= 0 && *value <= LargestSeconds;
        if (!valid) {
            throw CLI::ValidationError(
                name, engine::FormatText("expected a number of seconds from 0 to {0}", LargestSeconds));
        }
    };
    parser.add_option_function<std::string>(name, store, description)->type_name(placeholder);
}

void DeclareLan(CLI::App& parser, engine::LanSettings& lan) {
    const auto add = [&parser](const char* name, auto& value, const char* description) {
        return parser.add_option(name, value, description)->group("LAN rooms");
    };
    // The empty descriptions keep the validators' own wording out of the help.
    const CLI::Validator port = CLI::Range(1, UINT16_MAX).description("");
    const CLI::Validator address = CLI::ValidIPV4.description("");
    // The defaults in brackets are only text here, as are those of the other options, so a change
    // to a real default has to be repeated by hand.
    add("--room-port", lan.roomPort, "TCP port of a room [3928]")->type_name("PORT")->check(port);
    add("--beacon-port", lan.beaconPort, "UDP port of the beacons [6677]")->type_name("PORT")->check(port);
    add("--beacon-address", lan.beaconAddress, "Where beacons go [255.255.255.255, headless 127.0.0.1]")
        ->type_name("IP")
        ->check(address);
    add("--listen-address", lan.listenAddress,
        "Where a room and a search listen [0.0.0.0, headless 127.0.0.1]")
        ->type_name("IP")
        ->check(address);
}

void Declare(CLI::App& parser, Options& options) {
    engine::RunSettings& settings = options.settings;
    const auto storeSize = [&settings](const std::string& text) { settings.screenSize = ParseSize(text); };
    const auto storeSeed = [&settings](const std::string& text) { settings.seed = ParseSeed(text); };

    parser.add_option("--save-dir", settings.saveDir, "Folder of the save and the log [$XDG_DATA_HOME/varn]")
        ->type_name("DIR");
    parser.add_option("--content", settings.contentDir, "Another content folder")->type_name("DIR");
    parser.add_option_function<std::string>("--size", storeSize, "Window size [540x960]")->type_name("WxH");
    parser.add_flag("--headless", settings.headless,
                    "No window: steps of 1/60 s at full speed, then a summary");
    AddSecondsOption(parser, "--seconds", options.seconds, "N", "Quit after this much time");
    parser.add_option("--screenshot", options.screenshot, "Save a PNG of the last frame")->type_name("FILE");
    parser.add_option_function<std::string>("--seed", storeSeed, "Seed of the random numbers")
        ->type_name("N");
    AddSecondsOption(parser, "--clock", settings.wallClock, "UNIX_SECONDS", "The wall clock at the start");
    parser.add_flag("--debug", settings.debug, "Count as a debug build and pass keyboard keys to the game");
    parser.add_flag("--verbose", options.verbose, "Write the log to the terminal too");
    DeclareLan(parser, settings.lan);
    parser.set_version_flag("--version", "varn " + engine::Application::Version(),
                            "Print the version and exit");
}

} // namespace

std::variant<Options, ExitStatus> ParseCommandLine(int argc, const char* const* argv) {
    Options options{.settings = SettingsOfThisMachine()};
    CLI::App parser("Varn: lead a squad, gather, fight and grow your tribe.", "varn");
    Declare(parser, options);
    try {
        parser.parse(argc, argv);
        // The default is empty for a user without a home, which makes the option required for that
        // user alone. Throwing inside the try block gives this the same handling as a parse error.
        if (options.settings.saveDir.empty()) throw CLI::RequiredError("--save-dir");
        if (options.settings.contentDir.empty()) throw CLI::ValidationError("--content", "expected a folder");
    } catch (const CLI::ParseError& outcome) {
        // Help and version also arrive as exceptions. exit prints what is due and gives 0 for
        // those two, and the library's various error codes become a single status.
        return parser.exit(outcome) == 0 ? ExitStatus::Success : ExitStatus::BadCommandLine;
    }
    return options;
}

} // namespace app
