// groundwork-manpage TEMPLATE OUTPUT VERSION DATE: writes the manual page from its template, with the
// options from the table --help prints, so the two cannot drift apart.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/CommandLine.h"

namespace {

/// Text as roff reads it literally: backslashes and hyphens escaped, no line taken for a request.
std::string roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

std::string options() {
    std::string out;
    for (const gw::CommandLine::OptionHelp& o : gw::CommandLine::options()) {
        out += ".TP\n\\fB" + roff(o.names) + "\\fR";
        if (*o.argument) out += " \\fI" + roff(o.argument) + "\\fR";
        out += "\n";
        // The help breaks its lines to fit a terminal; the manual page fills its own.
        std::string text = o.text;
        for (char& c : text)
            if (c == '\n') c = ' ';
        out += roff(text) + "\n";
    }
    return out;
}

void replace(std::string& s, const std::string& key, const std::string& value) {
    for (std::size_t at = s.find(key); at != std::string::npos; at = s.find(key, at + value.size()))
        s.replace(at, key.size(), value);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: groundwork-manpage TEMPLATE OUTPUT VERSION DATE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "groundwork-manpage: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    std::string page = buf.str();
    replace(page, "@OPTIONS@\n", options());
    replace(page, "@SUMMARY@", roff(gw::CommandLine::summary()));
    replace(page, "@VERSION@", argv[3]);
    replace(page, "@DATE@", argv[4]);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << page;
    if (!out.flush()) {
        std::fprintf(stderr, "groundwork-manpage: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
