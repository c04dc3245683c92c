/*
 * Saving and cleaning up both run under one exclusive flock per target file, so they never overlap
 * between cooperating processes. A save composes its text, fills and syncs a temporary file in the
 * target's folder, renames it over the target, then syncs the folder. The lock sits on a separate
 * file because the rename gives the target a new inode, and a lock on the old one would not stop a
 * writer opening the new one.
 */
#include "engine/core/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace gw {

namespace fs = std::filesystem;

namespace {

/// Holds the writers' lock of one file for as long as it lives.
class WriteLock {
public:
    // Failure leaves held() false and the reason in error(), so callers must test held() before
    // touching the target. The lock file stays on disk after release: deleting it could let two
    // writers lock different inodes under the same name.
    explicit WriteLock(const fs::path& file) {
        fs::path lock = file;
        lock += AtomicFile::kLockSuffix;
        fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        if (fd_ < 0) {
            error_ = lock.string() + ": " + std::strerror(errno);
            return;
        }
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
            error_ = lock.string() + ": not a regular file";
            release();
            return;
        }
        // Blocks until the current holder closes its descriptor; a signal can interrupt the wait,
        // which then starts again.
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            error_ = lock.string() + ": cannot lock (" + std::strerror(errno) + ")";
            release();
            return;
        }
    }
    ~WriteLock() { release(); }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    bool held() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

private:
    void release() {
        if (fd_ >= 0) ::close(fd_); // closing drops the lock
        fd_ = -1;
    }
    int fd_ = -1;
    std::string error_;
};

// One write may take only part of the text, so the loop continues from the first unwritten byte.
// Empty text succeeds without a write.
bool writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Best effort: the rename has already happened, so a failure here is not reported. A bare file
// name has no parent path and means the current folder.
void syncFolder(const fs::path& file) {
    const fs::path parent = file.parent_path();
    int dir = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace

// For "save.json" the prefix has 13 characters, so "save.json.tmp-ab12CD" matches with 20 and a
// dash at index 13.
bool AtomicFile::isTemporaryOf(const fs::path& file, const std::string& name) {
    const std::string prefix = file.filename().string() + kTempInfix;
    // "<file>.tmp" is the fixed name older builds used; "<file>.tmp-XXXXXX" the unique ones.
    return name == prefix || (name.size() == prefix.size() + 7 &&
                              name.compare(0, prefix.size(), prefix) == 0 && name[prefix.size()] == '-');
}

bool AtomicFile::write(const fs::path& file, const std::string& text, std::string& error,
                       const Hook& beforeCommit) {
    return write(
        file, [&text] { return text; }, error, beforeCommit);
}

bool AtomicFile::write(const fs::path& file, const std::function<std::string()>& compose, std::string& error,
                       const Hook& beforeCommit) {
    // The result is not checked: if the folder is still missing, opening the lock file fails and
    // reports it.
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    WriteLock lock(file);
    if (!lock.held()) {
        error = "cannot save " + file.string() + " (" + lock.error() + ")";
        return false;
    }
    // No temporary file exists yet, so if compose throws, only the lock has to be released, which
    // its destructor does.
    const std::string text = compose();
    std::string name = file.string() + kTempInfix + "-XXXXXX";
    std::vector<char> tmpl(name.begin(), name.end());
    tmpl.push_back('\0');
    // mkostemp creates the file exclusively: a symlink or file planted under the name makes it pick another.
    int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot save " + file.string() + " (cannot create a temporary file: " + std::strerror(errno) +
                ")";
        return false;
    }
    const fs::path tmp(tmpl.data());
    ::fchmod(fd, 0644);
    const bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    // Kept now because close and remove may overwrite errno before the message is built.
    const int writeErrno = errno;
    ::close(fd);
    if (!ok) {
        fs::remove(tmp, ec);
        error = "cannot save " + file.string() + " (" + std::strerror(writeErrno) + ")";
        return false;
    }
    if (beforeCommit) beforeCommit(tmp);
    // Both names share a folder, so the rename stays within one file system and replaces the
    // target in one step.
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        error = "cannot save " + file.string() + " (" + std::strerror(errno) + ")";
        fs::remove(tmp, ec);
        return false;
    }
    // Make the rename itself durable.
    syncFolder(file);
    return true;
}

std::size_t AtomicFile::removeStaleTemporaries(const fs::path& file) {
    std::error_code ec;
    const fs::path parent = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (!fs::is_directory(parent, ec)) return 0;
    // Writers keep their temporary file only while holding this lock, so a match found under it is
    // a leftover.
    WriteLock lock(file);
    if (!lock.held()) return 0;
    std::size_t removed = 0;
    for (auto it = fs::directory_iterator(parent, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        if (!isTemporaryOf(file, it->path().filename().string())) continue;
        // Only files (or links) we could have made; a folder of that name is not ours to delete.
        auto type = it->symlink_status(ec).type();
        // symlink_status looks at the link itself, and remove deletes the link, not its target.
        if (type != fs::file_type::regular && type != fs::file_type::symlink) continue;
        if (fs::remove(it->path(), ec)) ++removed;
    }
    return removed;
}

} // namespace gw
