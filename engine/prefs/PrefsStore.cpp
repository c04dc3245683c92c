#include "engine/prefs/PrefsStore.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace gw {

namespace fs = std::filesystem;

PrefsStore::PrefsStore(fs::path file, std::function<void(const std::string&)> warn)
    : file_(std::move(file)), warn_(std::move(warn)) {
    load(warn_);
}

void PrefsStore::load(const std::function<void(const std::string&)>& warn) {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::string problem;
    try {
        std::ifstream in(file_, std::ios::binary);
        if (!in) throw std::runtime_error("cannot be read");
        std::stringstream buf;
        buf << in.rdbuf();
        auto j = nlohmann::json::parse(buf.str());
        if (!j.is_object()) throw std::runtime_error("expected a JSON object of entries at the top level");
        std::map<std::string, Entry> loaded;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const auto& v = it.value();
            // Entries are {"int": 3}, {"float": 0.5} or {"string": "player"}: the type survives a restart.
            if (!v.is_object() || v.size() != 1)
                throw std::runtime_error("entry \"" + it.key() +
                                         "\": expected {\"int\"|\"float\"|\"string\": value}");
            if (v.contains("int") && v["int"].is_number_integer())
                loaded[it.key()] = v["int"].get<int>();
            else if (v.contains("float") && v["float"].is_number())
                loaded[it.key()] = v["float"].get<float>();
            else if (v.contains("string") && v["string"].is_string())
                loaded[it.key()] = v["string"].get<std::string>();
            else
                throw std::runtime_error("entry \"" + it.key() +
                                         "\": expected {\"int\"|\"float\"|\"string\": value}");
        }
        entries_ = std::move(loaded);
        return;
    } catch (const nlohmann::json::parse_error& e) {
        problem = e.what();
    } catch (const std::exception& e) {
        problem = e.what();
    }
    // Never overwrite what we could not read: keep it beside the new file for the player to recover.
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = file_;
        aside += ".corrupt-" + std::to_string(n);
        if (!fs::exists(aside, ec)) break;
    }
    fs::rename(file_, aside, ec);
    std::string msg = "preferences file " + file_.string() + " is unreadable (" + problem + "); moved to " +
                      aside.string() + ", starting from defaults";
    if (ec)
        msg = "preferences file " + file_.string() + " is unreadable (" + problem +
              ") and could not be moved aside (" + ec.message() + "); starting from defaults, not saving";
    if (ec) file_.clear();
    if (warn)
        warn(msg);
    else
        std::fprintf(stderr, "warning: %s\n", msg.c_str());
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

void PrefsStore::set(const std::string& key, Entry value) {
    auto it = entries_.find(key);
    bool same = it != entries_.end() && it->second == value;
    entries_[key] = value;
    if (observer_) observer_(key, value);
    if (!same) persist();
}

void PrefsStore::deleteKey(const std::string& key) {
    if (entries_.erase(key)) persist();
}

void PrefsStore::persist() {
    if (file_.empty()) return;
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : entries_) {
        if (auto* i = std::get_if<int>(&v)) j[k] = {{"int", *i}};
        if (auto* f = std::get_if<float>(&v)) j[k] = {{"float", *f}};
        if (auto* s = std::get_if<std::string>(&v)) j[k] = {{"string", *s}};
    }
    std::string text = j.dump(2) + "\n";
    fs::path tmp = file_;
    tmp += ".tmp";
    lastWriteOk_ = false;
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (warn_) warn_("could not save preferences to " + tmp.string());
        return;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    bool ok = written == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        fs::remove(tmp, ec);
        if (warn_) warn_("could not save preferences to " + tmp.string());
        return;
    }
    if (beforeCommit_) beforeCommit_(tmp);
    fs::rename(tmp, file_, ec);
    if (ec) {
        if (warn_) warn_("could not save preferences to " + file_.string() + ": " + ec.message());
        return;
    }
    // Make the rename itself durable.
    int dir = ::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    lastWriteOk_ = true;
}

} // namespace gw
