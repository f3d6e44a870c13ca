/*
 * Turns the words of the command line into RunOptions, or into a text and an exit status when
 * there is nothing to run. The parser writes straight into a local RunOptions and applies the
 * checks attached to single options. What those checks do not cover, the form of --size and an
 * empty --check-levels folder, is tested afterwards. The options reach the result only at the very
 * end, so every early return leaves result.options empty.
 */
#include "platform/app/CommandLine.h"

#include "platform/app/ScriptCondition.h"

#include <CLI/CLI.hpp>

#include <sstream>

namespace cr {
namespace {

// Numbers of seconds must be ordinary numbers: "nan" would never be reached and "inf" or "1e999"
// never end a run. Runs before the option's range check, so the message is this one.
CLI::Validator FiniteNumber() {
    // A validator answers with an empty string to accept the word, and any other text is the
    // reason for refusing it.
    return CLI::Validator(
        [](std::string& input) -> std::string {
            return ParseNumber(input) ? std::string() : "\"" + input + "\" is not a finite number";
        },
        "FINITE");
}

} // namespace

// The first problem found is the only one reported: parse errors come first, then --size, then
// --check-levels. argv must hold argc readable strings, because the last test reads the words
// again.
CommandLineResult ParseCommandLine(int argc, const char* const* argv, const std::string& version) {
    // The options below are bound to these fields by reference, so this object has to live until
    // parse has returned. A std::optional field stays empty when its option is not given, which
    // keeps "not given" apart from any value.
    RunOptions options;
    CLI::App app{"Cab Ride: drive a train from station to station against the clock.", "cab-ride"};
    app.set_version_flag("--version", version);
    app.add_flag("--headless", options.headless, "no window, no GL context, null audio; 1/60 s of game time per frame");
    app.add_flag("--offscreen", options.offscreen, "render without a visible window");
    app.add_option("--scene", options.scene, "start in this scene instead of the start-up scene");
    // Both ends of the range are allowed: 1 and 50 pass, 0 and 51 are parse errors.
    app.add_option("--level", options.level, "the level to play (1 … 50)")->check(CLI::Range(1, 50));
    app.add_option("--train", options.train, "the train to drive (1 … 20)")->check(CLI::Range(1, 20));
    app.add_flag("--autopilot", options.autopilot, "the built-in driver plays every gameplay scene it meets");
    app.add_option("--script", options.script, "run an automation script (- reads standard input)");
    app.add_option("--trace", options.trace, "write trace events as JSON lines (- for standard output)");
    app.add_option("--record", options.record,
                   "write the player's input as a script that replays this run frame for frame")
        ->type_name("FILE");
    app.add_flag("--trace-log", options.traceLog, "also write debug log lines into the trace");
    app.add_option("--prefs", options.prefs, "the preference store file; :memory: for a throwaway store");
    app.add_option("--settings", options.settings, "a settings file over the defaults");
    app.add_option("--seed", options.seed, "seed of every random source");
    // Zero is refused here, while --at accepts it: a run needs some length, but a screenshot may
    // be asked for at second 0.
    app.add_option("--max-seconds", options.maxSeconds,
                   "stop after this many seconds of game time (headless default 1800)")
        ->check(FiniteNumber())
        ->check(CLI::PositiveNumber);
    app.add_option("--screenshot", options.screenshot, "save a PNG of the frame at --at seconds, then quit");
    app.add_option("--at", options.at, "game time of the screenshot (default 5)")
        ->check(FiniteNumber())
        ->check(CLI::NonNegativeNumber);
    // Taken as plain text; its form is checked after the parse.
    app.add_option("--size", options.size, "window or offscreen size (default 1280x720)");
    app.add_option("--draw-every", options.drawEvery,
                   "offscreen: draw one frame in N (the first included); the others run every rule but draw nothing")
        ->type_name("N")
        ->check(CLI::Range(1, 3600));
    app.add_flag("--verbose", options.verbose, "print info log lines on standard error");
    app.add_option("--levels", options.levels, "play the level files of this folder instead of the shipped ones")
        ->type_name("DIR");
    // Kept apart from options.checkLevels, which must stay empty unless the option was given:
    // there, an empty string already means the shipped levels.
    std::string checkFolder;
    // expected(0, 1) lets the option stand without a folder. "--check-levels" leaves checkFolder
    // empty, "--check-levels mine" sets it to "mine".
    CLI::Option* check = app.add_option("--check-levels", checkFolder,
                                        "check every level file (of DIR, or the shipped ones) and drive each valid "
                                        "level with the built-in driver; exit 1 when any is broken or unfair")
                             ->expected(0, 1)
                             ->type_name("[DIR]");

    CommandLineResult result;
    // The parser reports help and version requests as exceptions too. Their types derive from
    // ParseError, so their handlers must come before it, or --help would end with status 2 instead
    // of 0.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.output = app.help();
        return result;
    } catch (const CLI::CallForVersion&) {
        result.output = version + "\n";
        return result;
    } catch (const CLI::ParseError& error) {
        result.output = std::string("cab-ride: ") + error.what() + "\nRun with --help for the options.\n";
        result.exitStatus = 2;
        return result;
    }
    if (options.size) {
        unsigned width = 0;
        unsigned height = 0;
        char x = 0;
        // For "1280x720" the three reads take 1280, 'x' and 720, and the last one runs into the
        // end of the text.
        std::istringstream in(*options.size);
        in >> width >> x >> height;
        // The end-of-text test refuses leftovers: "1280x720p" reads three good values but stops
        // before the p. "1280x" fails on the missing height. Each side may be 64 to 16384, both
        // included.
        if (!in || x != 'x' || !in.eof() || width < 64 || height < 64 || width > 16384 || height > 16384) {
            result.output = "cab-ride: --size: \"" + *options.size + "\" is not WIDTHxHEIGHT (e.g. 1280x720)\n";
            result.exitStatus = 2;
            return result;
        }
    }
    if (check->count() > 0) {
        // An empty DIR (an unset shell variable, a test's folder that could not be made) names no
        // folder: it must not fall back on checking the shipped levels, which takes minutes.
        // (The parser hands an empty value for a bare --check-levels too: the words decide.)
        bool emptyFolder = false;
        for (int i = 1; i < argc; ++i) {
            const std::string word = argv[i];
            // Covers both spellings of an empty folder: the joined "--check-levels=" and the
            // option followed by an empty word. The test of i + 1 against argc comes first, so a
            // bare option at the end of the line reads no further word and is not taken for an
            // empty folder.
            emptyFolder = emptyFolder || word == "--check-levels=" ||
                          (word == "--check-levels" && i + 1 < argc && argv[i + 1][0] == '\0');
        }
        if (emptyFolder) {
            result.output = "cab-ride: --check-levels: \"\" is not a folder\n";
            result.exitStatus = 2;
            return result;
        }
        // Reached only when the option was given, so a set but empty value can only come from the
        // bare form.
        options.checkLevels = checkFolder;
    }
    result.options = options;
    return result;
}

} // namespace cr
