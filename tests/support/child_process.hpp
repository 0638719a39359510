#pragma once

// Runs a built program with its standard output and standard error on pipes,
// for tests that drive the engine from outside. Every wait has a deadline,
// and a program still running at it is killed, so that a test that starts
// one ends on its own.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace pawforge_test {

class ChildProcess {
 public:
  // `unset` names environment variables the child does not inherit; `set`
  // holds "NAME=value" entries added to its environment.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& set = {}, const std::vector<std::string>& unset = {})
      : program_(program) {
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0) {
      ADD_FAILURE() << "pipe: " << std::strerror(errno);
      return;
    }
    std::vector<std::string> argv_text = {program};
    argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : argv_text) {
      argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    std::vector<std::string> env_text;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string text(*entry);
      const std::string name = text.substr(0, text.find('='));
      bool dropped = false;
      for (const std::string& removed : unset) {
        dropped = dropped || removed == name;
      }
      for (const std::string& added : set) {
        dropped = dropped || added.substr(0, added.find('=')) == name;
      }
      if (!dropped) {
        env_text.push_back(text);
      }
    }
    env_text.insert(env_text.end(), set.begin(), set.end());
    std::vector<char*> envp;
    for (std::string& text : env_text) {
      envp.push_back(text.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    // SIGINT and SIGTERM reach the program as they would from a service
    // manager, even where this test was started with them ignored (a
    // background job of a shell ignores SIGINT) or blocked.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &stop_signals);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    out_fd_ = out[0];
    err_fd_ = err[0];
    if (spawned != 0) {
      ADD_FAILURE() << "posix_spawn " << program << ": " << std::strerror(spawned);
      pid_ = -1;
    }
  }

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  ~ChildProcess() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(out_fd_);
    close(err_fd_);
  }

  // Reads until standard output holds `text` at or after the offset `from`,
  // or the program closes it; `limit` only bounds the wait for a program
  // that hangs.
  bool read_until(const std::string& text, std::size_t from = 0,
                  std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (out_.find(text, from) == std::string::npos) {
      if (out_closed_ || !read_some(deadline)) {
        return false;
      }
    }
    return true;
  }

  // Reads both outputs to their end and reaps the program; false when it
  // was still running after `limit`, and was killed then, for a caller that
  // says what hung.
  bool ends_within(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool in_time = true;
    while (in_time && (!out_closed_ || err_open_)) {
      in_time = read_some(deadline);
    }
    if (!in_time && pid_ > 0) {
      kill(pid_, SIGKILL);
    }
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) {
      reaped_ = true;
      exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return in_time;
  }

  // ends_within with a failure of its own for a program that had to be
  // killed; returns exit_code().
  int wait_for_exit(std::chrono::seconds limit = std::chrono::seconds(60)) {
    if (!ends_within(limit)) {
      ADD_FAILURE() << program_ << " did not end within " << limit.count() << " s; killed";
    }
    return exit_code_;
  }

  // The exit status once the program has ended; -1 before that, when it
  // did not exit normally, or when it had to be killed.
  int exit_code() const { return exit_code_; }

  pid_t pid() const { return pid_; }
  const std::string& standard_output() const { return out_; }
  const std::string& standard_error() const { return err_; }

 private:
  // Takes in what either output has; false when nothing came before the
  // deadline.
  bool read_some(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return false;
    }
    pollfd polled[2] = {{out_closed_ ? -1 : out_fd_, POLLIN, 0}, {err_open_ ? err_fd_ : -1, POLLIN, 0}};
    if (poll(polled, 2, static_cast<int>(left.count())) <= 0) {
      return false;
    }
    if (polled[0].revents != 0 && !read_into(out_fd_, out_)) {
      out_closed_ = true;
    }
    if (polled[1].revents != 0 && !read_into(err_fd_, err_)) {
      err_open_ = false;
    }
    return true;
  }

  // Appends what one read of `fd` gives; false at its end or on an error.
  static bool read_into(int fd, std::string& text) {
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) {
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  std::string program_;
  pid_t pid_ = -1;
  int out_fd_ = -1;
  int err_fd_ = -1;
  bool reaped_ = false;
  int exit_code_ = -1;
  bool out_closed_ = false;
  bool err_open_ = true;
  std::string out_;
  std::string err_;
};

}  // namespace pawforge_test
