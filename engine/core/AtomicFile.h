#pragma once
// Replacing a small file so that a reader, a second instance of the game or a kill at any moment
// sees either the old contents or the new, never a mix: the text goes to a temporary file of a unique
// name beside it (created exclusively, so a planted symlink is never followed), is flushed to disk and
// renamed over the file, all while holding an advisory lock on "<file>.lock" that every writer takes.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace gw {

class AtomicFile {
public:
    /// Temporary files are named "<file>.tmp-XXXXXX".
    static constexpr const char* kTempInfix = ".tmp";
    static constexpr const char* kLockSuffix = ".lock";

    using Hook = std::function<void(const std::filesystem::path& tmp)>;
    /// Writes `text` to `file` atomically. On failure returns false with `error` naming the file and
    /// the reason; the old file is left untouched. `beforeCommit` runs after the temporary file is
    /// complete and before the rename (a test seam: throwing from it is a crash in mid-write).
    static bool write(const std::filesystem::path& file, const std::string& text, std::string& error,
                      const Hook& beforeCommit = {});
    /// As write, with the text made by `compose` while the lock is held: a writer that merges its
    /// changes into the file as it is now sees every write that finished before its own.
    static bool write(const std::filesystem::path& file, const std::function<std::string()>& compose,
                      std::string& error, const Hook& beforeCommit = {});
    /// Removes temporary files of `file` left by a process killed in mid-write (under the lock, so a
    /// write in progress in another instance is never disturbed). Returns how many went.
    static std::size_t removeStaleTemporaries(const std::filesystem::path& file);
    /// True when `name` is the name of one of `file`'s temporary files.
    static bool isTemporaryOf(const std::filesystem::path& file, const std::string& name);
};

} // namespace gw
