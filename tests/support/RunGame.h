#pragma once
// Runs the real groundwork binary for scenario tests and reads back what it wrote.
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gw::test {

struct GameRun {
    int status = -1;
    std::string out;
    std::string err;
};

/// Starts the binary with `args` (no shell involved); `env` adds environment variables.
GameRun runGame(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {});

/// A fresh temporary directory, removed when the object goes.
struct TempDir {
    std::filesystem::path path;
    TempDir();
    ~TempDir();
    std::string file(const std::string& name) const { return (path / name).string(); }
    void write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
};

std::vector<nlohmann::json> readTrace(const std::string& file);
std::vector<nlohmann::json> eventsOf(const std::vector<nlohmann::json>& trace, const std::string& ev);

} // namespace gw::test
