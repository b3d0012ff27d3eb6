/*
 * Starts a game binary as a child process with a controlled environment and waits for it to end.
 * startGame builds the environment and arguments, sets up where the child's output goes and spawns
 * it; the caller then owns the process id, to pass to waitFor, and the reading end of the pipe if
 * it asked for one.
 */
#include "bench/game_process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

extern char** environ;

namespace vh {

std::filesystem::path binaryBeside(const std::string& name) {
  // Follows the link to the running binary, so the working directory does not matter.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

bool haveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

pid_t startGame(const std::filesystem::path& program, const std::filesystem::path& dataHome,
                const std::vector<std::string>& args, bool window, const std::vector<std::string>& extraEnv,
                int* output, const std::filesystem::path& errorFile) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view v = *e;
    if (v.starts_with("XDG_DATA_HOME=") || v.starts_with("SDL_VIDEODRIVER=") || v.starts_with("SDL_AUDIODRIVER=")) {
      continue;
    }
    const bool replaced = std::any_of(extraEnv.begin(), extraEnv.end(), [v](const std::string& x) {
      // The name is compared with its '=' included, so an extra "FOO=1" does not drop an inherited
      // "FOOBAR=2".
      return v.starts_with(std::string_view(x).substr(0, x.find('=') + 1));
    });
    if (!replaced) env.emplace_back(v);
  }
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  env.push_back("XDG_DATA_HOME=" + dataHome.string());
  env.push_back(window ? "SDL_VIDEODRIVER=x11" : "SDL_VIDEODRIVER=dummy");
  env.push_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> envp;
  // These pointers reach into the strings of env, which must not grow or change from here until
  // the spawn.
  for (std::string& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);

  std::vector<std::string> argStore{program.string()};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : argStore) argv.push_back(s.data());
  argv.push_back(nullptr);

  int pipeEnds[2] = {-1, -1};
  // Close-on-exec keeps the pipe's own descriptors out of the child; the copy made onto its
  // standard output stays open.
  if (output != nullptr && pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output != nullptr) {
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  const std::string errors = errorFile.empty() ? std::string("/dev/null") : errorFile.string();
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argStore.front().c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (output != nullptr) {
    // Were the parent to keep this end, a reader would never see the end of the output.
    close(pipeEnds[1]);
    if (failed != 0) {
      close(pipeEnds[0]);
    } else {
      *output = pipeEnds[0];
    }
  }
  return failed == 0 ? pid : -1;
}

int waitFor(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vh
