#pragma once
// A scratch folder for one fuzzing process, in memory when the machine has /dev/shm: the readers
// under test take paths, and the inputs must not touch the disk or the player's data.
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace gw::fuzz {

inline const std::filesystem::path& scratchFolder(const char* name) {
    static const std::filesystem::path dir = [name] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? "/dev/shm"
                                         : std::filesystem::temp_directory_path();
        auto d = base / ("gw-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(d, ec);
        std::filesystem::create_directories(d, ec);
        return d;
    }();
    return dir;
}

} // namespace gw::fuzz
