// Starts a program with its standard output on a pipe and watches it from
// outside, without changing how it runs:
//
//   startup_probe <working dir> <seconds to hold> <key-press seconds> <program> [arguments...]
//
// It prints one line:
//
//   start-gameloop <s> first-think <s> first-frame <s> syscr <n> vmhwm-kb <kB> cpu-share <%>
//
// start-gameloop: exec to the "START GAMELOOP" log line. first-think: exec to
// the moment the last file below <working dir>/data that the program opened is
// closed again, seen in /proc/PID/fd: the title's first think loads the
// package, and a file stays open until its decoder is done with it.
// first-frame: exec to the first time the X screen shows anything but black
// (the root of an Xvfb started with -br is black, and so is the window until
// a frame is presented). syscr: read system calls up to that frame (/proc/PID/io).
// vmhwm-kb: the peak resident set (/proc/PID/status) when the program is
// stopped with SIGTERM after the hold; if a key-press time is given (not 0),
// "xdotool key Return" is sent that many seconds after the first frame.
// cpu-share: the program's CPU time (all its threads) over the wall time from
// two seconds after the first frame to the end of the hold, in percent of one
// core; -1 for a hold of two seconds or less.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace {

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::optional<long long> proc_field(pid_t pid, const char* file, const char* key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) {
      return std::atoll(line.c_str() + std::strlen(key));
    }
  }
  return std::nullopt;
}

// User and system time of all the threads of a process, in seconds.
double cpu_seconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  // Fields 14 and 15 (utime, stime) are the 12th and 13th after the name.
  for (int index = 3; index <= 15 && fields >> field; ++index) {
    if (index >= 14) ticks += std::atof(field.c_str());
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool screen_shows_anything(Display* display) {
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, root, &attributes);
  XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool seen = false;
  for (int y = 0; y < image->height && !seen; y += 2) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
    for (int x = 0; x < image->width; ++x) {
      if ((row[x] & 0x00FFFFFFu) != 0) {
        seen = true;
        break;
      }
    }
  }
  XDestroyImage(image);
  return seen;
}

// Whether the process holds a file open whose path starts with `prefix`.
bool holds_file_below(pid_t pid, const std::string& prefix) {
  const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
  DIR* entries = opendir(folder.c_str());
  if (entries == nullptr) return false;
  bool held = false;
  while (const dirent* entry = readdir(entries)) {
    char target[4096];
    const std::string link = folder + "/" + entry->d_name;
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    if (length > 0 && std::string_view(target, static_cast<std::size_t>(length)).starts_with(prefix)) {
      held = true;
      break;
    }
  }
  closedir(entries);
  return held;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s <working dir> <hold s> <key-press s> <program> [arguments...]\n", argv[0]);
    return 2;
  }
  const char* folder = argv[1];
  const double hold = std::atof(argv[2]);
  const double key_after = std::atof(argv[3]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  int out[2];
  if (pipe(out) != 0) return 1;
  const double start = now();
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    if (chdir(folder) != 0) _exit(126);
    execv(argv[4], argv + 4);
    _exit(127);
  }
  close(out[1]);
  fcntl(out[0], F_SETFL, O_NONBLOCK);

  double start_gameloop = -1, first_frame = -1, first_think = -1;
  char* data_folder = realpath(folder, nullptr);
  const std::string data_prefix = std::string(data_folder != nullptr ? data_folder : folder) + "/data/";
  std::free(data_folder);
  bool data_open = false;
  long long syscr = -1;
  double cpu_from = -1, cpu_at_from = 0;
  bool key_sent = false;
  std::string pending;
  for (;;) {
    const double t = now() - start;
    if (first_frame >= 0 && t > first_frame + hold) break;
    if (cpu_from < 0 && first_frame >= 0 && t > first_frame + 2.0) {
      cpu_from = t;
      cpu_at_from = cpu_seconds(child);
    }
    if (!key_sent && key_after > 0 && first_frame >= 0 && t > first_frame + key_after) {
      key_sent = std::system("xdotool key Return") == 0;
    }
    pollfd watch{out[0], POLLIN, 0};
    poll(&watch, 1, 2);
    char chunk[4096];
    ssize_t count;
    while ((count = read(out[0], chunk, sizeof chunk)) > 0) {
      pending.append(chunk, static_cast<std::size_t>(count));
    }
    if (count == 0 && pending.empty()) break;
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      const std::string line = pending.substr(0, end);
      if (start_gameloop < 0 && line.find("START GAMELOOP") != std::string::npos) start_gameloop = now() - start;
    }
    const bool holds_data = holds_file_below(child, data_prefix);
    if (data_open && !holds_data) first_think = now() - start;
    data_open = holds_data;
    if (first_frame < 0 && start_gameloop >= 0 && screen_shows_anything(display)) {
      first_frame = now() - start;
      syscr = proc_field(child, "io", "syscr: ").value_or(-1);
    }
  }
  const long long hwm = proc_field(child, "status", "VmHWM:").value_or(-1);
  double cpu_share = -1;
  if (cpu_from >= 0) {
    cpu_share = 100.0 * (cpu_seconds(child) - cpu_at_from) / (now() - start - cpu_from);
  }
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  std::printf("start-gameloop %.3f first-think %.3f first-frame %.3f syscr %lld vmhwm-kb %lld cpu-share %.1f\n",
              start_gameloop, first_think, first_frame, syscr, hwm, cpu_share);
  XCloseDisplay(display);
  return 0;
}
