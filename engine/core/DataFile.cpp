#include "engine/core/DataFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gw {

DataFileError::DataFileError(std::string file, std::string place, std::string expected)
    : DataError(file + (place.empty() ? "" : ": " + place) + ": expected " + expected),
      file_(std::move(file)), place_(std::move(place)), expected_(std::move(expected)) {}

std::string DataFile::read(const std::filesystem::path& file, std::size_t maxBytes) {
    const std::string name = file.string();
    // O_NONBLOCK: opening a FIFO for reading must not wait for a writer that never comes.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        throw DataFileError(name, "", std::string("a readable file (") + std::strerror(err) + ")");
    }
    struct stat st {};
    // Checks the opened descriptor rather than the path, so the file examined is the one read. st
    // starts zeroed, so a failed fstat gives the "regular file" message.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool dir = S_ISDIR(st.st_mode);
        ::close(fd);
        throw DataFileError(name, "",
                            dir ? "a file, but this is a folder" : "a regular file, not a device or pipe");
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        throw DataFileError(name, "",
                            "a file of at most " + std::to_string(maxBytes) + " bytes, not " +
                                std::to_string(st.st_size));
    }
    std::string text;
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // Read one byte past the size seen: a file that grows while read must still respect the limit.
    char extra = 0;
    for (;;) {
        // With the buffer full, reads go to the spare byte. A 10-byte file is filled first, then
        // one more read must return 0 to show the end.
        char* into = got < text.size() ? text.data() + got : &extra;
        std::size_t want = got < text.size() ? text.size() - got : 1;
        ssize_t n = ::read(fd, into, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            throw DataFileError(name, "", std::string("a readable file (") + std::strerror(err) + ")");
        }
        if (n == 0) break;
        if (got >= text.size()) {
            ::close(fd);
            throw DataFileError(name, "", "a file of at most " + std::to_string(maxBytes) + " bytes");
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // A file that shrank while being read leaves unused zero bytes at the end; this cuts them off.
    text.resize(got);
    return text;
}

std::string DataFile::lineAndColumn(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1 + static_cast<std::size_t>(
                               std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
    std::size_t lastNl = offset == 0 ? std::string::npos : text.rfind('\n', offset - 1);
    std::size_t column = lastNl == std::string::npos ? offset + 1 : offset - lastNl;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

namespace {
/// The byte where nesting first goes deeper than `maxDepth`, or npos. Strings are skipped, so
/// brackets inside them do not count.
std::size_t tooDeepAt(const std::string& text, int maxDepth) {
    // Closers are not matched to openers, and stray ones can take the depth below zero; such text
    // is left for the parser to reject.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[[" returns 2, the offset of the third bracket.
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}')
            --depth;
    }
    return std::string::npos;
}

std::string reason(const std::string& what) {
    // nlohmann's messages start "[json.exception.parse_error.101] parse error at line 1, column 2: "
    auto at = what.find("syntax error");
    std::string r = at != std::string::npos ? what.substr(at) : what;
    if (at == std::string::npos && (at = what.find("] ")) != std::string::npos) r = what.substr(at + 2);
    // The library quotes what it last read ("; last read: '...'", "parsing '1e999'"): the file's own
    // content, which an error must never show (the file may be a link to someone else's).
    if (auto cut = r.find("; last read"); cut != std::string::npos) r.erase(cut);
    // The grammar's own tokens ("expected '}'") stay; anything else in quotes goes.
    for (auto open = r.find(" '"); open != std::string::npos; open = r.find(" '", open + 1)) {
        auto close = r.find('\'', open + 2);
        if (close == std::string::npos) close = r.size() - 1;
        const std::string inside = r.substr(open + 2, close - open - 2);
        if (inside.size() == 1 && std::string("[]{}:,").find(inside) != std::string::npos) continue;
        r.erase(open, close - open + 1);
    }
    return r;
}
} // namespace

nlohmann::json DataFile::parse(const std::string& text, const std::string& file, int maxDepth) {
    // Runs first so that text nested too deeply never reaches the library.
    if (std::size_t at = tooDeepAt(text, maxDepth); at != std::string::npos)
        throw DataFileError(file, lineAndColumn(text, at),
                            "arrays and objects nested at most " + std::to_string(maxDepth) + " deep");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The library counts bytes from 1 and offsets start at 0. A count of 0 stays 0, as
        // subtracting would wrap round.
        std::size_t byte = e.byte > 0 ? e.byte - 1 : 0;
        throw DataFileError(file, lineAndColumn(text, byte), "valid JSON (" + reason(e.what()) + ")");
    } catch (const nlohmann::json::exception& e) {
        // A number too large for any type ("1e999") is reported by the library without a place.
        std::string where;
        // The message quotes the number, as in '1e999', so the place is found by searching the
        // text for its first occurrence. If nothing is quoted or found, the error carries no
        // place.
        if (auto pos = std::string(e.what()).find('\''); pos != std::string::npos) {
            std::string what = e.what();
            auto end = what.find('\'', pos + 1);
            std::string token =
                what.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1);
            if (auto found = text.find(token); !token.empty() && found != std::string::npos)
                where = lineAndColumn(text, found);
        }
        throw DataFileError(file, where, "valid JSON with numbers in range (" + reason(e.what()) + ")");
    }
}

nlohmann::json DataFile::load(const std::filesystem::path& file, const std::string& name) {
    const std::string text = read(file);
    // name replaces the path only in parse errors; errors from read still show the real path.
    return parse(text, name.empty() ? file.string() : name);
}

namespace {
/// Length of the well-formed UTF-8 sequence at `i`, or 0.
std::size_t sequenceAt(const std::string& s, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    char32_t cp = 0;
    // n counts the bytes that must follow the lead byte, and cp starts with the lead's payload
    // bits. For E2 82 AC, cp goes from 2 to 0x82 to 0x20AC, and the result is 3.
    if ((c & 0xE0) == 0xC0) {
        n = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 3;
        cp = c & 0x07;
    } else {
        // A continuation byte cannot begin a sequence, nor can F8 and above.
        return 0;
    }
    for (std::size_t k = 1; k <= n; ++k) {
        // A sequence cut off by the end of the string is malformed.
        if (i + k >= s.size()) return 0;
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n + 1;
}
} // namespace

bool DataFile::validUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = sequenceAt(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string DataFile::repairUtf8(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = sequenceAt(s, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Moves on by one byte only, so valid text right after a broken sequence survives: E2
            // 82 41 becomes two replacements and then "A".
            ++i;
        } else {
            out.append(s, i, n);
            i += n;
        }
    }
    return out;
}

} // namespace gw
