/*
 * Fills a SoakOptions from the command line, plays one soak with it and turns the outcome into the
 * exit status. The parser writes straight into the fields of that struct, so the options are
 * declared before anything is parsed.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "soak.h"

namespace {

void Declare(CLI::App& parser, SoakOptions& options) {
    // The defaults in square brackets are plain text, so a change in SoakOptions must be repeated
    // here.
    parser.add_option("--seed", options.seed, "Seed of the game and of the player [1]")->type_name("N");
    parser.add_option("--minutes", options.minutes, "Minutes of simulated time [1]")->type_name("M");
    parser.add_option("--save-dir", options.saveDir, "Folder of the save [a temporary one]")
        ->type_name("DIR");
    parser.add_option("--clock", options.clock, "The wall clock at the start")->type_name("UNIX_SECONDS");
    parser.add_option("--screenshot", options.screenshot, "Save a PNG of a failure")->type_name("FILE");
    parser.add_flag("--journal", options.journal, "Check at each start that the save is one whole flush");
    parser.add_flag("--allow-faults", options.allowFaults,
                    "Play on after a fault, as a damaged save may cause one");
    parser.add_flag("--verbose", options.verbose, "Print every action");
    // Soak's constructor and Play apply these rules as remainders of the seed, so both places must
    // change together.
    parser.footer(
        "A new save stays empty with seed 1, 4, 7..., is made rich with 2, 5, 8... and late with 3, 6, "
        "9...\nEvery fourth seed begins in Chinese, and every tenth tries the LAN rooms too.");
}

} // namespace

int main(int argc, char** argv) {
    SoakOptions options;
    CLI::App parser("Plays Varn without a window as a restless player would, until something breaks.",
                    "varn_soak");
    Declare(parser, options);
    // Returns from main by itself on --help or a bad argument, before any game starts.
    CLI11_PARSE(parser, argc, argv);

    // What was printed must outlast a crash, and the alarm that ends a hang.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    fmt::print("seed {}\n", options.seed);
    const bool passed = RunSoak(options, [](const std::string& report) { fmt::print("{}\n", report); });
    return passed ? EXIT_SUCCESS : EXIT_FAILURE;
}
