#pragma once
// An animation controller as data: bool parameters, named states, the default state and the
// transitions between states that the parameters drive. Loaded from JSON under assets/anim/.
#include "engine/anim/AnimationState.h"
#include "engine/core/DataError.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace gw {

/// A controller file that does not say what the engine expects. The message names the file, the JSON
/// pointer of each problem and what was expected there, one per line.
class AnimationDataError : public DataError {
public:
    struct Problem {
        std::string file;
        std::string place; ///< JSON pointer ("/states/0/tracks/1/keys/2/value")
        std::string expected;
    };
    explicit AnimationDataError(std::vector<Problem> problems);
    const std::vector<Problem>& problems() const { return problems_; }

private:
    std::vector<Problem> problems_;
};

struct AnimatorParameter {
    std::string name;
    bool defaultValue = false;
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

/// Leaves `from` (or any state when `from` is "*") for `to` once every condition holds, and, with
/// `afterEnd`, only after the state has played to its end (a looping state: one full cycle).
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool afterEnd = false;
};

class AnimatorController {
public:
    /// Reads a controller; `source` names the file in error messages. Throws AnimationDataError.
    /// A controller that names a "base" (another controller's asset path) is read on top of `base`,
    /// that controller as read: it has the base's parameters and states, its own ones of the same
    /// name replacing them and new ones added after them, and the base's default state and
    /// transitions unless it gives its own. Without `base`, a "base" in the data is a problem.
    static std::shared_ptr<const AnimatorController>
    parse(const nlohmann::json& data, const std::string& source, const AnimatorController* base = nullptr);
    /// Reads and parses a file. Throws AnimationDataError (also for a missing file or bad JSON).
    static std::shared_ptr<const AnimatorController> load(const std::string& path);

    const std::string& source() const { return source_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimationState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    /// Index of the state played when the controller starts (-1 when it has none).
    int defaultState() const { return defaultState_; }

    /// Index of the named state, or -1.
    int findState(const std::string& name) const;
    /// Index of the named parameter, or -1.
    int findParameter(const std::string& name) const;

private:
    std::string source_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimationState> states_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = -1;
};

} // namespace gw
