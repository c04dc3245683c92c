#pragma once
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace gw {

class GameObject;
class World;

/// Writes the trace as JSON lines, one flushed line per event, from any thread.
class TraceWriter {
public:
    /// Throws std::runtime_error when the file cannot be created.
    explicit TraceWriter(const std::string& path);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;
    void write(const nlohmann::json& line);
    /// The first write that failed (a full disk, /dev/full), or empty: the run then ends with status 1
    /// rather than pass for one whose trace is whole.
    std::string error() const;

    /// The "snapshot" event of an object: pose and every reflected field of every component.
    static nlohmann::json snapshot(World& world, GameObject& object);

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    mutable std::mutex mutex_;
    std::string error_;
};

} // namespace gw
