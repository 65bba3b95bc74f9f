#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/backend/FileStore.h"
#include "scenes/SceneCatalog.h"

namespace dunk {

std::filesystem::path DefaultDataDir() { return FileStore::DefaultFolder(); }

namespace {
// CLI11's own number checks print their bounds as 300-digit doubles; say it plainly instead.
CLI::Validator AtLeastZero() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            try {
                size_t used = 0;
                const double value = std::stod(text, &used);
                if (used == text.size() && value >= 0.0 && std::isfinite(value)) return {};
            } catch (const std::exception&) {
            }
            return "must be a number of seconds, 0 or more (got \"" + text + "\")";
        },
        "SECONDS>=0");
}

// What a value given on the command line is shown as in a message: cut short, so a huge argument is not
// echoed whole.
std::string Shown(const std::string& text) {
    constexpr size_t kMaxShown = 40;
    return text.size() <= kMaxShown ? text : text.substr(0, kMaxShown) + "...";
}

// Checks that hold for every option of a kind, whoever added it. CLI11 converts NaN and infinities happily
// (and a NaN passes every range check), reads "-1" into an unsigned as its largest value and "010" as octal,
// and takes an empty text; none of these is ever a meaningful setting of ours.
CLI::Validator FiniteNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            errno = 0;
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            const bool whole = !text.empty() && end == text.c_str() + text.size();
            if (whole && std::isfinite(value) && !(errno == ERANGE && std::fabs(value) > 1.0)) return {};
            return "must be a finite number (got \"" + Shown(text) + "\")";
        },
        "");
}

CLI::Validator WholeNumber(bool allowMinus) {
    return CLI::Validator(
        [allowMinus](std::string& text) -> std::string {
            const size_t sign = allowMinus && !text.empty() && text[0] == '-' ? 1 : 0;
            const bool digits = text.size() > sign && text.find_first_not_of("0123456789", sign) == std::string::npos;
            if (digits) {
                // Decimal, always: without the leading zeros CLI11 would read "010" as octal 8.
                const size_t first = std::min(text.find_first_not_of('0', sign), text.size() - 1);
                text.erase(sign, first - sign);
                // CLI11 takes strtoull's and strtoll's saturated value on overflow; narrower types it checks.
                errno = 0;
                if (allowMinus) {
                    (void)std::strtoll(text.c_str(), nullptr, 10);
                } else {
                    (void)std::strtoull(text.c_str(), nullptr, 10);
                }
                if (errno != ERANGE) return {};
                return "too large for this option (got \"" + Shown(text) + "\")";
            }
            return std::string(allowMinus ? "must be a whole number" : "must be a whole number, 0 or more") +
                   " (got \"" + Shown(text) + "\")";
        },
        "");
}

CLI::Validator NotEmpty() {
    return CLI::Validator([](std::string& text) -> std::string { return text.empty() ? "must not be empty" : ""; },
                          "");
}

// An online service's address: empty (no service), or http:// or https:// and of a sane length.
CLI::Validator ServiceAddress() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (text.empty()) return {};
            if (text.size() <= 2048 && (text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0)) return {};
            return "must be an http:// or https:// address, or \"\" for none";
        },
        "URL");
}

void CheckEveryOptionByKind(CLI::App& cli) {
    for (CLI::Option* option : cli.get_options()) {
        if (option->get_type_size() == 0) continue;  // a flag
        const std::string type = option->get_type_name();
        const auto is = [&type](const char* kind) { return type.rfind(kind, 0) == 0; };
        if (is("FLOAT")) {
            option->check(FiniteNumber());
        } else if (is("UINT")) {
            option->check(WholeNumber(false));
        } else if (is("INT")) {
            option->check(WholeNumber(true));
        } else {
            option->check(NotEmpty());
        }
    }
}

std::string SceneList() {
    std::string names;
    for (const char* name : SceneCatalog::Names()) names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

constexpr const char* kFooter = R"(
Scripted input (--input, --record): one JSON object per line, "t" in seconds since the start:
  {"t": 1.5, "pointer": "down"|"move"|"up", "x": 120, "y": 300}  screen pixels, y from the bottom
  {"t": 1.5, "pointer": "down", "at": "ball"}                     on the waiting ball
  {"t": 1.6, "pointer": "move"|"up", "world": [0.0, 1.0, 0.6]}    where the camera shows that point
  {"t": 9.0, "click": "NextLvlBtn"}                               an overlay button by name
  {"t": 9.5, "key": "back"}
  {"t": 9.516, "dt": 0.016}                                       a frame's length (real frame times)
Exit codes: 0 done; 2 bad usage or input (a bad option, input file or data folder: nothing was run);
3 a failure while running (no window, the screenshot or the record could not be written).)";
}  // namespace

ParseResult ParseCommandLine(int argc, char** argv) {
    AppOptions o;
    CLI::App cli{"Dunk Storm: flick the ball through the hoop before the clock runs out."};
    cli.add_flag("--headless", o.headless, "Run without window, GPU or sound device");
    cli.add_option("--scene", o.scene, "Start scene: " + SceneList() + " (default: " + scene_names::kLoading + ")");
    cli.add_option("--lang", o.language, "Language code instead of the system language (en, es, fr, de, ru, uk, be)");
    cli.add_option("--data-dir", o.dataDir, "Folder of the stored settings");
    cli.add_option("--seed", o.seed, "Seed of the random numbers");
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds of unscaled time")
        ->check(AtLeastZero());
    CLI::Option* frameDt = cli.add_option("--frame-dt", o.frameDt,
                                          "Fixed frame time, seconds (headless runs always use one; a window "
                                          "then uses it instead of the real time)")
                               ->check(CLI::Range(0.0001, 1.0));
    cli.add_flag("--summary", o.summary, "Print one JSON object with the final state on exit");
    cli.add_option("--log-level", o.logLevel, "info, error or off")
        ->check(CLI::IsMember({"info", "error", "off"}));
    std::string window;
    cli.add_option("--window", window, "Window size WxH (default 540x960)");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame on exit");
    cli.add_option("--input", o.inputFile, "Scripted input, JSON lines (below)")->check(CLI::ExistingFile);
    cli.add_option("--record", o.recordFile, "Write what the player did as JSON lines");
    cli.add_flag("--autoplay", o.autoplay, "Let the bot play");
    cli.add_option("--autoplay-skill", o.autoplaySkill, "Share of the bot's throws aimed true, 0 to 1")
        ->check(CLI::Range(0.0, 1.0));
    cli.footer(kFooter);
    CheckEveryOptionByKind(cli);
    // Added after the checks by kind: an empty address is allowed here and turns the service off.
    std::string remoteConfig, adServer;
    CLI::Option* remoteConfigOption =
        cli.add_option("--remote-config", remoteConfig,
                       "Address of the remote configuration (http:// or https://; \"\" for none)")
            ->check(ServiceAddress());
    CLI::Option* adServerOption =
        cli.add_option("--ad-server", adServer, "Address of the house-ad server (http:// or https://; \"\" for none)")
            ->check(ServiceAddress());
    cli.add_option("--leaderboard", o.leaderboardUrl,
                   "Address of the world leaderboard (http:// or https://; \"\" for none, the default" +
                       std::string(*kDefaultLeaderboardUrl != '\0' ? std::string(" is ") + kDefaultLeaderboardUrl : "") + ")")
        ->check(ServiceAddress());
    try {
        cli.parse(argc, argv);
        if (remoteConfigOption->count() > 0) o.remoteConfigUrl = remoteConfig;
        if (adServerOption->count() > 0) o.adServerUrl = adServer;
        o.frameDtGiven = frameDt->count() > 0;
        if (!window.empty()) {
            int w = 0, h = 0;
            char x = 0;
            std::istringstream in(window);
            if (!(in >> w >> x >> h) || (x != 'x' && x != 'X') || w < 64 || h < 64 || w > 16384 || h > 16384 ||
                !in.eof()) {
                throw CLI::ValidationError("--window", "expected WxH with sizes from 64 to 16384, got \"" + window + "\"");
            }
            o.windowWidth = w;
            o.windowHeight = h;
        }
    } catch (const CLI::ParseError& e) {
        // CLI11 has a code of its own for every kind of mistake; ours are 0 (help) and 2.
        return {std::nullopt, cli.exit(e) == 0 ? 0 : kExitBadUsage};
    }
    return {o, 0};
}

}  // namespace dunk
