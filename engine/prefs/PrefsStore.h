#pragma once
// The persistent key-value preferences store: typed entries (int, float, string) kept in memory and
// written to one JSON file atomically on every change. Reads never touch the disk. Two copies of the
// game may share the file: a write takes the lock, reads the file as it is then and applies only the
// keys this store changed since it last read it, so neither copy undoes the other's progress.
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace gw {

class PrefsStore {
public:
    using Entry = std::variant<int, float, std::string>;
    /// How a key this store changed meets the value another writer left in the file.
    enum class Merge {
        Mine,   ///< this store's value replaces the file's
        Larger, ///< the larger of the two ints (an unlocked level stays unlocked)
        Sum,    ///< the file's value plus what this store added since it last read (a balance)
    };

    /// An in-memory store that persists nothing (tests, check runs).
    PrefsStore() = default;
    /// Loads `file` if it exists. A corrupt or unreadable file is moved aside (its name gets
    /// ".corrupt-<n>") with a warning through `warn`, and the store starts empty.
    explicit PrefsStore(std::filesystem::path file, std::function<void(const std::string&)> warn = {});

    /// An absent key reads 0 (or `fallback`); an entry of another type reads as absent.
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    /// An absent key reads "" (or `fallback`).
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool hasKey(const std::string& key) const { return entries_.count(key) > 0; }

    void setInt(const std::string& key, int value) { set(key, value); }
    void setFloat(const std::string& key, float value) { set(key, value); }
    void setString(const std::string& key, const std::string& value) { set(key, value); }
    void deleteKey(const std::string& key);

    /// Progress keys merge by their rule; every other key is Merge::Mine.
    void setMergeRule(const std::string& key, Merge rule) { rules_[key] = rule; }

    const std::map<std::string, Entry>& entries() const { return entries_; }
    const std::filesystem::path& file() const { return file_; }
    /// False after a write that could not be persisted (the value still holds in memory).
    bool lastWriteSucceeded() const { return lastWriteOk_; }
    /// True when the file was found read-only: it is read and left as it is, and nothing is saved.
    bool readOnly() const { return readOnly_; }
    /// Hears every change (the trace's "pref" event).
    void setObserver(std::function<void(const std::string& key, const Entry& value)> observer) {
        observer_ = std::move(observer);
    }
    /// Test seam: called after the temporary file is written and before it replaces the real one;
    /// throwing from it simulates a crash in the middle of a write.
    void setBeforeCommitHook(std::function<void(const std::filesystem::path& tmp)> hook) {
        beforeCommit_ = std::move(hook);
    }

private:
    void set(const std::string& key, Entry value);
    void persist();
    void load(const std::function<void(const std::string&)>& warn);
    /// The entries of the file as it is now; empty when it is absent or cannot be read.
    std::map<std::string, Entry> readCurrent() const;
    std::map<std::string, Entry> merged(std::map<std::string, Entry> current) const;

    std::filesystem::path file_;
    std::map<std::string, Entry> entries_;
    /// The entries as this store last read (or wrote) them, and the keys it changed since.
    std::map<std::string, Entry> base_;
    std::set<std::string> changed_;
    std::map<std::string, Merge> rules_;
    bool readOnly_ = false;
    std::function<void(const std::string&, const Entry&)> observer_;
    std::function<void(const std::filesystem::path&)> beforeCommit_;
    std::function<void(const std::string&)> warn_;
    bool lastWriteOk_ = true;
};

} // namespace gw
