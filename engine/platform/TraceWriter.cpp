/*
 * Writes JSON events to a file one line at a time and builds the event that describes an object's
 * state. A failed write does not throw: the first error is kept under the mutex, later lines are
 * dropped, and the owner learns of it by asking error().
 */
#include "engine/platform/TraceWriter.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace gw {

TraceWriter::TraceWriter(const std::string& path) : path_(path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) throw std::runtime_error("cannot create trace file '" + path + "'");
}

TraceWriter::~TraceWriter() {
    if (file_) std::fclose(file_);
}

void TraceWriter::write(const nlohmann::json& line) {
    // Invalid UTF-8 is replaced, since dump() would otherwise throw. Formatting happens before the
    // lock, so threads wait only for the file.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard<std::mutex> lock(mutex_);
    if (!error_.empty()) return; // one broken line is enough; the rest would only add to it
    errno = 0;
    // Flushing each line brings a full disk to light at once. errno was cleared so that a stale
    // code is not reported.
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0)
        error_ = "cannot write the trace file " + path_ + " (" +
                 (errno ? std::strerror(errno) : "write failed") + ")";
}

std::string TraceWriter::error() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

nlohmann::json TraceWriter::snapshot(World& world, GameObject& object) {
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& c : object.components()) {
        const TypeInfo* t = c->typeInfo();
        // Components without type information are left out.
        if (!t) continue;
        nlohmann::json f = nlohmann::json::object();
        const void* target = t->fromComponent(*c);
        for (const auto& fi : t->fields)
            f[fi.name] = fi.write(target, world.types());
        fields[t->name] = f;
    }
    Vec3 p = object.transform().position();
    Vec3 e = object.transform().eulerAngles();
    // The scale is relative to the parent.
    Vec3 s = object.transform().localScale();
    return {{"ev", "snapshot"},
            {"path", object.path()},
            {"active", object.activeInHierarchy()},
            {"position", {p.x, p.y, p.z}},
            {"euler", {e.x, e.y, e.z}},
            {"scale", {s.x, s.y, s.z}},
            {"fields", fields}};
}

} // namespace gw
