#include "flush_journal.h"

#include <fstream>
#include <stdexcept>
#include <utility>

#include "engine/platform/preferences.h"

namespace {

std::size_t Digest() {
    return std::hash<std::string>()(engine::Preferences::Dump());
}

void Append(const std::string& path) {
    // One short write, which a kill cannot cut in two.
    std::ofstream(path, std::ios::app) << Digest() << '\n';
}

} // namespace

void KeepFlushJournal(const std::string& saveDir) {
    const std::string path = saveDir + "/flushes.txt";
    const std::size_t found = Digest();
    std::size_t previous = found;
    std::size_t last = found;
    std::ifstream journal(path);
    for (std::size_t digest = 0; journal >> digest;) previous = std::exchange(last, digest);

    // The process may have died between the last note and its flush.
    if (found != last && found != previous) throw std::runtime_error("the save is not that of a whole flush");
    Append(path);
    engine::Preferences::WatchFlushes([path] { Append(path); });
}
