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

    /// The "snapshot" event of an object: pose and every reflected field of every component.
    static nlohmann::json snapshot(World& world, GameObject& object);

private:
    std::FILE* file_ = nullptr;
    std::mutex mutex_;
};

} // namespace gw
