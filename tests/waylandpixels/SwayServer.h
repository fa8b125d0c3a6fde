// A private Wayland compositor for the tests that look at what real surfaces show: a
// headless sway with two outputs side by side (HEADLESS-1 at 0,0 and HEADLESS-2 right of
// it), its own runtime folder, stopped with the object. sway refuses to run as root, so as
// root it runs as the user nobody.
#pragma once
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace vortisma::testing {

class SwayServer {
 public:
  SwayServer() {
    std::string dir = (std::filesystem::temp_directory_path() / "vortisma-sway-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) return;
    dir_ = dir;
    const bool root = geteuid() == 0;
    const uid_t uid = root ? 65534 : geteuid();
    const gid_t gid = root ? 65534 : getegid();
    chmod(dir_.c_str(), 0755);
    runtime_ = dir_ + "/runtime";
    mkdir(runtime_.c_str(), 0700);
    if (root && chown(runtime_.c_str(), uid, gid) != 0) return;
    const std::string config = dir_ + "/sway.conf";
    std::ofstream(config) << "xwayland disable\n"
                             "output HEADLESS-1 resolution 640x360 position 0 0\n"
                             "output HEADLESS-2 resolution 480x360 position 640 0\n";
    pid_ = fork();
    if (pid_ == 0) {
      if (root && (setgid(gid) != 0 || setuid(uid) != 0)) _exit(126);
      setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
      setenv("HOME", dir_.c_str(), 1);
      setenv("WLR_BACKENDS", "headless", 1);
      setenv("WLR_HEADLESS_OUTPUTS", "2", 1);
      setenv("WLR_RENDERER", "pixman", 1);
      setenv("WLR_LIBINPUT_NO_DEVICES", "1", 1);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      const std::string log = dir_ + "/sway.log";
      if (std::FILE* f = std::freopen(log.c_str(), "w", stderr)) (void)f;
      // Composited as on real outputs (a headless output would scan a full-screen window out).
      execlp("sway", "sway", "-D", "noscanout", "-c", config.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // The socket appears once sway listens; the outputs are laid out just before.
    for (int i = 0; i < 200 && socket_.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      std::error_code ec;
      for (const auto& e : std::filesystem::directory_iterator(runtime_, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("wayland-", 0) == 0 && name.find(".lock") == std::string::npos) {
          socket_ = e.path().string();
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  ~SwayServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  SwayServer(const SwayServer&) = delete;
  SwayServer& operator=(const SwayServer&) = delete;

  // The compositor's socket, as an absolute path for WAYLAND_DISPLAY; empty when sway did
  // not start.
  const std::string& Socket() const { return socket_; }
  const std::string& Dir() const { return dir_; }

  // Runs a sway command (`output HEADLESS-1 scale 2`) through sway's IPC socket; true when
  // sway took it.
  bool Command(const std::string& command) const {
    std::string ipc;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(runtime_, ec)) {
      if (e.path().filename().string().rfind("sway-ipc.", 0) == 0) ipc = e.path().string();
    }
    if (ipc.empty()) return false;
    const std::string line = "SWAYSOCK='" + ipc + "' swaymsg " + command + " >/dev/null";
    return std::system(line.c_str()) == 0;
  }

 private:
  pid_t pid_ = -1;
  std::string dir_, runtime_, socket_;
};

}  // namespace vortisma::testing
