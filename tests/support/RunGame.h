#pragma once
// Runs the real groundwork binary for scenario tests and reads back what it wrote.
#include <filesystem>
#include <fstream>
#include <functional>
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
GameRun runGame(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {},
                const std::function<void(int pid)>& started = {}, const std::string& cwd = {});

/// A fresh temporary directory, removed when the object goes.
struct TempDir {
    std::filesystem::path path;
    TempDir();
    ~TempDir();
    std::string file(const std::string& name) const { return (path / name).string(); }
    void write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
};

/// Runs the game headless for `seconds` on `script` (written into `dir`), tracing into `dir`, with its
/// data folder `dir`/data and no ad ever filled, `extra` arguments last. Fails the test (with the
/// game's error output) unless the game exits cleanly; returns the trace.
std::vector<nlohmann::json> runScripted(const TempDir& dir, const std::string& script,
                                        const std::vector<std::string>& extra, double seconds);

std::vector<nlohmann::json> readTrace(const std::string& file);
std::vector<nlohmann::json> eventsOf(const std::vector<nlohmann::json>& trace, const std::string& ev);
/// The names of the trace's analytics events, in order.
std::vector<std::string> analyticsNames(const std::vector<nlohmann::json>& trace);
/// Error-level log lines the game writes by design, not as faults: the ad stand-in's events (as the
/// real service reports them) and a walking pedestrian's reaction ("Triggered", then the number of
/// the shout it picked). `previous` is the error line logged before this one.
bool expectedErrorLine(const std::string& text, const std::string& previous);

} // namespace gw::test
