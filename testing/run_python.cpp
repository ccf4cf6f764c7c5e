/*
 * Writes the script into a temporary folder, starts the interpreter on it with standard output on
 * a pipe, reads that pipe to its end and only then collects the exit status.
 */
#include "run_python.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "temp_folder.h"

extern char** environ;

namespace testing_support {

PythonResult RunPython(const std::string& script, const std::vector<std::string>& arguments) {
    TempFolder folder("python");
    const std::string scriptPath = folder.path() + "/script.py";
    std::ofstream(scriptPath, std::ios::binary) << script;

    std::vector<std::string> words{"/usr/bin/python3", scriptPath};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `words`, which must not change or grow until the
    // spawn is done.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    PythonResult result;
    if (pipe(pipeFds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's own write end has to go before the read loop: while it is open, read never
    // reports the end and the loop hangs.
    close(pipeFds[1]);
    char buffer[4096];
    // Reading comes before waitpid, since a child that fills the pipe blocks until someone empties
    // it.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) result.output.append(buffer, n);
    close(pipeFds[0]);
    if (spawned != 0) return result;
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

}  // namespace testing_support
