#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>

namespace dunk {

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "dunkstorm";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "dunkstorm";
    }
    return std::filesystem::current_path() / ".dunkstorm";
}

namespace {
// CLI11's own number checks print their bounds as 300-digit doubles; say it plainly instead.
CLI::Validator AtLeastZero() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            try {
                size_t used = 0;
                const double value = std::stod(text, &used);
                if (used == text.size() && value >= 0.0) return {};
            } catch (const std::exception&) {
            }
            return "must be a number of seconds, 0 or more (got \"" + text + "\")";
        },
        "SECONDS>=0");
}
}  // namespace

ParseResult ParseCommandLine(int argc, char** argv) {
    AppOptions o;
    CLI::App cli{"Dunk Storm: flick the ball through the hoop before the clock runs out."};
    cli.add_flag("--headless", o.headless, "Run without window, GPU or sound device");
    cli.add_option("--scene", o.scene, "Start scene (default: the loading scene)");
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
    cli.add_option("--input", o.inputFile, "Scripted input, JSON lines")->check(CLI::ExistingFile);
    cli.add_option("--record", o.recordFile, "Write what the player did as JSON lines");
    cli.add_flag("--autoplay", o.autoplay, "Let the bot play");
    cli.add_option("--autoplay-skill", o.autoplaySkill, "Share of the bot's throws aimed true, 0 to 1")
        ->check(CLI::Range(0.0, 1.0));
    try {
        cli.parse(argc, argv);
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
        return {std::nullopt, cli.exit(e)};
    }
    return {o, 0};
}

}  // namespace dunk
