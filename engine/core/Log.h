#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace gw {

enum class LogLevel { Debug, Info, Warning, Error };
const char* toString(LogLevel level);

/// The engine log. Switching it off (as the game does once its services start) silences standard
/// error, but observers such as the trace still hear every line.
class Log {
public:
    void debug(std::string_view text) { write(LogLevel::Debug, text); }
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    /// An error about the game's input (a data file, a script, a player's file): printed even while
    /// the log is switched off, because only the player or the data's author can fix it.
    void dataError(std::string_view text) { write(LogLevel::Error, text, true); }
    void write(LogLevel level, std::string_view text, bool evenWhenOff = false);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    /// Lines below this level are not printed (they still reach the observer).
    void setMinimumLevel(LogLevel level) { minimum_ = level; }
    void setObserver(std::function<void(LogLevel, std::string_view)> observer) {
        observer_ = std::move(observer);
    }

private:
    bool enabled_ = true;
    LogLevel minimum_ = LogLevel::Info;
    std::function<void(LogLevel, std::string_view)> observer_;
};

} // namespace gw
