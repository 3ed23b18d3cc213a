/*
 * Captures the running game's screen and saves it as a PNG.
 */
#include "support/screenshot.h"

#include <filesystem>

engine::Picture Screenshot(const std::string& name) {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    // A program at out/bin/tests writes to out/screenshots, whatever the working directory.
    const std::filesystem::path folder = program.parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);

    engine::Picture picture = engine::Drawing::CaptureScreen();
    picture.SavePng(folder / (name + ".png"));
    return picture;
}
