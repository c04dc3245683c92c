/*
 * Launches the game binary as a child process, collects its output and exit status, and turns the
 * trace it writes into JSON events for tests to check. A scripted run writes the script into a
 * temporary directory, has the game trace into the same directory, waits for it to exit and only
 * then parses the trace. The filters work on that parsed list, keeping its order.
 */
#include "tests/support/RunGame.h"

#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace gw::test {

GameRun runGame(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                const std::function<void(int pid)>& started, const std::string& cwd) {
    std::vector<std::string> argStore = {GROUNDWORK_BINARY};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers are taken only once argStore is complete, since a later insertion could move
    // the strings and leave them dangling.
    for (auto& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        // A variable given in `env` replaces the inherited one (an empty value hides it).
        std::string entry = *e;
        if (!env.count(entry.substr(0, entry.find('=')))) envStore.push_back(std::move(entry));
    }
    for (const auto& [k, v] : env)
        envStore.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&fa, errPipe[1], 2);
    posix_spawn_file_actions_addclose(&fa, outPipe[0]);
    posix_spawn_file_actions_addclose(&fa, errPipe[0]);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
    pid_t pid = 0;
    GameRun run;
    int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    // The parent gives up its copies of the write ends; while it held them, the reads below would
    // never see end of file and the loop would not finish.
    close(outPipe[1]);
    close(errPipe[1]);
    // The status keeps its default of -1 here, so a failed start does not pass for a clean exit.
    if (rc != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        run.err = "could not start " + argStore[0];
        return run;
    }
    if (started) started(pid);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int open = 2;
    char buf[4096];
    // Both pipes are drained together: reading one to its end first could leave the child blocked
    // on the other once that one is full.
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            // A finished pipe has its descriptor set to -1, which poll ignores. POLLHUP counts
            // too, because a closed pipe may report it without POLLIN, and the read then returns
            // 0.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            } else {
                (i == 0 ? run.out : run.err).append(buf, static_cast<size_t>(n));
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Exit code 3 gives 3; death by signal 11 gives 139.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

TempDir::TempDir() {
    static std::atomic<int> n{0};
    path = std::filesystem::temp_directory_path() /
           ("gw-run-" + std::to_string(getpid()) + "-" + std::to_string(n++));
    // Process ids get reused, so an earlier process may have left a directory of this name.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::vector<nlohmann::json> runScripted(const TempDir& dir, const std::string& script,
                                        const std::vector<std::string>& extra, double seconds) {
    dir.write("script.txt", script);
    std::vector<std::string> args = {"--headless",
                                     "--quit-after",
                                     std::to_string(seconds),
                                     "--trace",
                                     dir.file("t.jsonl"),
                                     "--data-dir",
                                     dir.file("data"),
                                     "--script",
                                     dir.file("script.txt"),
                                     "--ads",
                                     "nofill"};
    args.insert(args.end(), extra.begin(), extra.end());
    GameRun r = runGame(args);
    // A failed run is recorded but does not stop here, so the caller still gets whatever trace was
    // written.
    EXPECT_EQ(r.status, 0) << r.err;
    return readTrace(dir.file("t.jsonl"));
}

std::vector<nlohmann::json> readTrace(const std::string& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    std::string line;
    // A file that cannot be opened gives an empty list; a line that is not valid JSON throws.
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

std::vector<nlohmann::json> eventsOf(const std::vector<nlohmann::json>& trace, const std::string& ev) {
    std::vector<nlohmann::json> out;
    for (const auto& l : trace)
        if (l.value("ev", "") == ev) out.push_back(l);
    return out;
}

std::vector<std::string> analyticsNames(const std::vector<nlohmann::json>& trace) {
    std::vector<std::string> names;
    for (const auto& e : eventsOf(trace, "analytics"))
        names.push_back(e["name"]);
    return names;
}

bool expectedErrorLine(const std::string& text, const std::string& previous) {
    if (text.find("Ad ") != std::string::npos || text.find("Banner") != std::string::npos) return true;
    if (text == "Triggered") return true;
    // A bare number passes only directly after "Triggered": in the sequence "Triggered", "4", "7"
    // the 7 is unexpected, as its previous line is "4".
    return previous == "Triggered" && !text.empty() &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace gw::test
