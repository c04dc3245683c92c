#pragma once
// Runs an automation script: timed actions on the real-time clock, pressed through the same input
// paths a person uses.
//
//   # seconds action args
//   8.6  tap      //StartEngine
//   9.0  key      down up
//   12.5 call     /GameManager GameManager.GamePause
//   13   snapshot //Truck
//   20   quit
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/DataError.h"

namespace gw {

class World;

struct ScriptAction {
    int line = 0;
    double at = 0.0;
    std::string action;
    std::vector<std::string> args;
};

/// A problem in a script: the file and line, and what was wrong.
class ScriptError : public DataError {
public:
    using DataError::DataError;
};

class ScriptRunner {
public:
    /// A script file is at most this large.
    static constexpr std::size_t kMaxScriptBytes = 1u << 20;

    /// Parses the whole file first; a bad line throws ScriptError "FILE:LINE: ...".
    static std::vector<ScriptAction> parse(const std::string& text, const std::string& fileName);
    static ScriptRunner fromFile(const std::string& path);

    ScriptRunner(std::vector<ScriptAction> actions, std::string fileName);
    /// Hooks into the world's input phase. Runtime failures (a path that matches nothing) are logged
    /// with the line and stop the run with a failure status.
    void attach(World& world);
    bool failed() const { return failed_; }
    bool finished() const { return next_ >= actions_.size(); }

private:
    void runDue(World& world);
    void run(World& world, const ScriptAction& a);
    std::vector<ScriptAction> actions_;
    std::string fileName_;
    std::size_t next_ = 0;
    bool failed_ = false;
};

} // namespace gw
