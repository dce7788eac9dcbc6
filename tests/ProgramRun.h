#pragma once
// The built program run as a user runs it from a shell: its arguments, its environment (this
// process's, less some variables and with others set), its standard output caught in a file
// and its standard error read as it comes, so that a test can act on what it says (press Ctrl+C
// once a transfer shows, say).

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

struct ProgramRun {
    int status = -1; // the exit status; -1 when the program did not exit normally
    int signal = 0;  // the signal that ended it; 0 when it exited
    std::string out;
    std::string err;
};

struct ProgramEnvironment {
    std::vector<std::string> unset;                       // names taken out
    std::vector<std::pair<std::string, std::string>> set; // names given these values
    // Called with standard error so far whenever more of it came, and the child's process id.
    std::function<void(const std::string& err, pid_t child)> watch = {};
};

// Runs `executable` with the arguments; `outFile` is where its standard output is caught.
inline ProgramRun RunProgram(const std::string& executable,
                             const std::vector<std::string>& arguments,
                             const ProgramEnvironment& environment, const std::string& outFile) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view entry(*variable);
        bool dropped = false;
        for (const std::string& name : environment.unset)
            dropped |= entry.substr(0, name.size() + 1) == name + "=";
        for (const auto& [name, value] : environment.set)
            dropped |= entry.substr(0, name.size() + 1) == name + "=";
        if (!dropped)
            variables.emplace_back(entry);
    }
    for (const auto& [name, value] : environment.set)
        variables.push_back(name + "=" + value);
    std::vector<char*> env;
    for (std::string& variable : variables)
        env.push_back(variable.data());
    env.push_back(nullptr);
    std::vector<std::string> words{executable};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    ProgramRun run;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, executable.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return run;
    }
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        run.err.append(buffer, std::size_t(got));
        if (environment.watch)
            environment.watch(run.err, child);
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    const int in = ::open(outFile.c_str(), O_RDONLY | O_CLOEXEC);
    for (ssize_t got; in >= 0 && (got = ::read(in, buffer, sizeof buffer)) > 0;)
        run.out.append(buffer, std::size_t(got));
    if (in >= 0)
        ::close(in);
    return run;
}
