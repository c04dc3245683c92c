#include "engine/prefs/PrefsStore.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unistd.h>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataFile.h"

namespace gw {

namespace fs = std::filesystem;

PrefsStore::PrefsStore(fs::path file, std::function<void(const std::string&)> warn)
    : file_(std::move(file)), warn_(std::move(warn)) {
    // Temporary files of a write that a kill interrupted are of no use to anyone.
    AtomicFile::removeStaleTemporaries(file_);
    load(warn_);
}

namespace {
std::string describe(fs::file_type type) {
    switch (type) {
    case fs::file_type::directory:
        return "a folder";
    case fs::file_type::fifo:
        return "a pipe";
    case fs::file_type::socket:
        return "a socket";
    case fs::file_type::block:
    case fs::file_type::character:
        return "a device";
    default:
        return "not a regular file";
    }
}
/// Entries are {"int": 3}, {"float": 0.5} or {"string": "player"}: the type survives a restart.
std::map<std::string, PrefsStore::Entry> parseEntries(const nlohmann::json& j) {
    using Entry = PrefsStore::Entry;
    if (!j.is_object()) throw std::runtime_error("expected a JSON object of entries at the top level");
    std::map<std::string, Entry> loaded;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        const std::string expected =
            "entry \"" + it.key() + "\": expected {\"int\"|\"float\"|\"string\": value}";
        if (!v.is_object() || v.size() != 1) throw std::runtime_error(expected);
        if (v.contains("int") && v["int"].is_number_integer()) {
            // A wider number would be cut to some other value without a word.
            const bool fits =
                v["int"].is_number_unsigned()
                    ? v["int"].get<std::uint64_t>() <= std::uint64_t(INT_MAX)
                    : v["int"].get<std::int64_t>() >= INT_MIN && v["int"].get<std::int64_t>() <= INT_MAX;
            if (!fits)
                throw std::runtime_error("entry \"" + it.key() + "\": expected an int from " +
                                         std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX));
            loaded[it.key()] = v["int"].get<int>();
        } else if (v.contains("float") && v["float"].is_number()) {
            // Beyond float's range it would turn into infinity, which JSON cannot write back.
            const double d = v["float"].get<double>();
            if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX))
                throw std::runtime_error("entry \"" + it.key() + "\": expected a float within float range");
            loaded[it.key()] = static_cast<float>(d);
        } else if (v.contains("string") && v["string"].is_string())
            loaded[it.key()] = v["string"].get<std::string>();
        else
            throw std::runtime_error(expected);
    }
    return loaded;
}
} // namespace

void PrefsStore::load(const std::function<void(const std::string&)>& warn) {
    auto say = [&](const std::string& msg) {
        if (warn)
            warn(msg);
        else
            std::fprintf(stderr, "warning: %s\n", msg.c_str());
    };
    std::error_code ec;
    const auto status = fs::status(file_, ec);
    if (!fs::exists(status)) return;
    if (status.type() != fs::file_type::regular) {
        // Not ours to move or replace: keep playing on defaults and leave it where it is.
        say("preferences file " + file_.string() + " is " + describe(status.type()) +
            ", not a file; starting from defaults, not saving");
        file_.clear();
        return;
    }
    // A file the player made read-only is honoured rather than replaced at the next save (a rename
    // needs only the folder's permission, so nothing else would stop it).
    const fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    readOnly_ = (status.permissions() & anyWrite) == fs::perms::none || ::access(file_.c_str(), W_OK) != 0;
    std::string problem;
    try {
        entries_ = parseEntries(DataFile::load(file_));
        base_ = entries_;
        if (readOnly_)
            say("preferences file " + file_.string() +
                " is read-only; playing with what it holds and saving nothing, leaving it as it is");
        return;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (readOnly_) {
        say("preferences file " + file_.string() + " is unreadable (" + problem +
            ") and read-only; starting from defaults and saving nothing, leaving it as it is");
        file_.clear();
        return;
    }
    // Never overwrite what we could not read: keep it beside the new file for the player to recover.
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = file_;
        aside += ".corrupt-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(aside, ec))) break;
    }
    fs::rename(file_, aside, ec);
    std::string msg = "preferences file " + file_.string() + " is unreadable (" + problem + "); moved to " +
                      aside.string() + ", starting from defaults";
    if (ec)
        msg = "preferences file " + file_.string() + " is unreadable (" + problem +
              ") and could not be moved aside (" + ec.message() + "); starting from defaults, not saving";
    if (ec) file_.clear();
    say(msg);
}

int PrefsStore::getInt(const std::string& key, int fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float PrefsStore::getFloat(const std::string& key, float fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string PrefsStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

void PrefsStore::set(const std::string& keyIn, Entry value) {
    // The file is UTF-8 JSON: a broken byte sequence (pasted text, a bad argument) is repaired here so
    // that what is kept in memory is exactly what the file will hold.
    const std::string key = DataFile::validUtf8(keyIn) ? keyIn : DataFile::repairUtf8(keyIn);
    if (auto* s = std::get_if<std::string>(&value); s && !DataFile::validUtf8(*s))
        *s = DataFile::repairUtf8(*s);
    if (auto* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
        // JSON has no infinity or NaN: the file would no longer read back. Keep the old value.
        if (warn_) warn_("preference \"" + key + "\": refused a float that is not a finite number");
        return;
    }
    auto it = entries_.find(key);
    bool same = it != entries_.end() && it->second == value;
    entries_[key] = value;
    if (!same) changed_.insert(key);
    if (observer_) observer_(key, value);
    if (!same) persist();
}

void PrefsStore::deleteKey(const std::string& key) {
    if (!entries_.erase(key)) return;
    changed_.insert(key);
    persist();
}

std::map<std::string, PrefsStore::Entry> PrefsStore::readCurrent() const {
    std::error_code ec;
    if (!fs::is_regular_file(file_, ec)) return {};
    try {
        return parseEntries(DataFile::load(file_));
    } catch (const std::exception&) {
        // Whatever is there now is no one's good data: take it to hold what this store last read.
        return base_;
    }
}

std::map<std::string, PrefsStore::Entry> PrefsStore::merged(std::map<std::string, Entry> current) const {
    for (const std::string& key : changed_) {
        auto mine = entries_.find(key);
        if (mine == entries_.end()) {
            current.erase(key);
            continue;
        }
        auto theirs = current.find(key);
        auto rule = rules_.find(key);
        const int* a = theirs == current.end() ? nullptr : std::get_if<int>(&theirs->second);
        const int* b = std::get_if<int>(&mine->second);
        if (rule == rules_.end() || rule->second == Merge::Mine || !a || !b) {
            current[key] = mine->second;
        } else if (rule->second == Merge::Larger) {
            current[key] = std::max(*a, *b);
        } else {
            auto before = base_.find(key);
            const int* was = before == base_.end() ? nullptr : std::get_if<int>(&before->second);
            const long long sum = static_cast<long long>(*a) + *b - (was ? *was : 0);
            current[key] = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
        }
    }
    return current;
}

void PrefsStore::persist() {
    if (file_.empty() || readOnly_) return;
    auto compose = [this] {
        // Under the lock: what another copy of the game wrote since this one last read is kept.
        std::map<std::string, Entry> current = readCurrent();
        entries_ = merged(current);
        // Until the write is known to have landed, a sum is still owed against what the file held.
        base_ = std::move(current);
        nlohmann::json j = nlohmann::json::object();
        for (const auto& [k, v] : entries_) {
            if (auto* i = std::get_if<int>(&v)) j[k] = {{"int", *i}};
            if (auto* f = std::get_if<float>(&v)) j[k] = {{"float", *f}};
            if (auto* s = std::get_if<std::string>(&v)) j[k] = {{"string", *s}};
        }
        return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    };
    std::string error;
    lastWriteOk_ = AtomicFile::write(file_, compose, error, beforeCommit_);
    if (lastWriteOk_) {
        base_ = entries_;
        changed_.clear();
    }
    if (!lastWriteOk_ && warn_) warn_("could not save preferences: " + error);
}

} // namespace gw
