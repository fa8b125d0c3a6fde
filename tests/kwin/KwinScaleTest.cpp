// The screen saver's layer surfaces on a compositor that scales by fractions and says so per
// surface (wp_fractional_scale_v1, KWin 5.27): a private headless KWin whose one output is
// 960x540 logical pixels at 1.5, a mode of 1440x810. The surface takes the scale KWin prefers for it and has buffers of the
// output's device size shown through a viewport, and KWin takes frames of it. (KWin offers no
// screenshots to a client without the session bus and its effects, so the pixels themselves
// are looked at on sway.)
//
// /usr/bin/kwin_wayland carries a file capability (cap_sys_resource, for its real-time
// thread) that a container may refuse to run; a copy without it runs the same.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/FrameBuffer.h"
#include "platform/wayland/SurfacePresenter.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandLayerScreens.h"
#include "platform/wayland/WaylandOutput.h"

namespace {

class KwinServer {
 public:
  KwinServer() {
    std::string dir = (std::filesystem::temp_directory_path() / "vortisma-kwin-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) return;
    dir_ = dir;
    const bool root = geteuid() == 0;
    const uid_t uid = root ? 65534 : geteuid();
    const gid_t gid = root ? 65534 : getegid();
    chmod(dir_.c_str(), 0755);
    const std::string runtime = dir_ + "/runtime", home = dir_ + "/home", binary = dir_ + "/kwin_wayland";
    mkdir(runtime.c_str(), 0700);
    mkdir(home.c_str(), 0755);
    std::error_code ec;
    std::filesystem::copy_file("/usr/bin/kwin_wayland", binary, ec);
    if (ec) return;
    chmod(binary.c_str(), 0755);
    if (root && (chown(runtime.c_str(), uid, gid) != 0 || chown(home.c_str(), uid, gid) != 0)) return;
    pid_ = fork();
    if (pid_ == 0) {
      if (root && (setgid(gid) != 0 || setuid(uid) != 0)) _exit(126);
      clearenv();
      setenv("PATH", "/usr/bin:/bin", 1);
      setenv("HOME", home.c_str(), 1);
      setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
      setenv("KWIN_COMPOSE", "Q", 1);  // the software painter: no GL to set up
      const std::string log = dir_ + "/kwin.log";
      if (std::FILE* f = std::freopen(log.c_str(), "w", stderr)) (void)f;
      execl(binary.c_str(), "kwin_wayland", "--virtual", "--socket", "vortisma-kwin", "--width",
            "960", "--height", "540", "--scale", "1.5", "--no-lockscreen", "--no-global-shortcuts",
            "--no-kactivities", static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 400 && socket_.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      if (std::filesystem::exists(runtime + "/vortisma-kwin")) socket_ = runtime + "/vortisma-kwin";
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
    }
  }
  ~KwinServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  KwinServer(const KwinServer&) = delete;
  KwinServer& operator=(const KwinServer&) = delete;

  const std::string& Socket() const { return socket_; }
  std::string Log() const {
    std::string text;
    if (std::FILE* f = std::fopen((dir_ + "/kwin.log").c_str(), "r")) {
      char buffer[4096];
      std::size_t n = 0;
      while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
      std::fclose(f);
    }
    return text;
  }

 private:
  pid_t pid_ = -1;
  std::string dir_, socket_;
};

KwinServer* g_kwin = nullptr;

template <typename Ready>
bool WaitFor(Ready ready, int ms = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// KWin opens its socket before it has scaled its output: waits until a client sees the
// output at 1.5.
bool OutputScaled() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < end) {
    std::string reason;
    if (auto c = vortisma::WaylandConnection::Connect(reason)) {
      const auto outputs = c->ReadyOutputs();
      if (outputs.size() == 1 && outputs[0]->DeviceScale() == 1.5) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(KwinFractionalScale, TheSaversSurfaceTakesThePreferredScaleThroughAViewport) {
  ASSERT_TRUE(OutputScaled()) << "KWin's output is not at 1.5";
  std::string reason;
  std::unique_ptr<vortisma::WaylandLayerScreens> screens = vortisma::WaylandLayerScreens::Open(reason);
  ASSERT_TRUE(screens) << reason;
  ASSERT_TRUE(screens->Arrange());
  ASSERT_EQ(screens->SurfaceCount(), 1u);
  // 960x540 logical pixels at 1.5: the output's 1440x810 device pixels.
  ASSERT_EQ(screens->Areas().size(), 1u);
  EXPECT_EQ(screens->Areas()[0].scale, 1.5);
  EXPECT_EQ(screens->Areas()[0].rect, (vortisma::PixelRect{0, 0, 1440, 810}));
  EXPECT_EQ(screens->Bounds(), (vortisma::PixelRect{0, 0, 1440, 810}));
  const vortisma::SurfacePresenter& p = screens->Presenter(0);
  EXPECT_TRUE(p.UsesViewport());
  EXPECT_EQ(p.BufferScale(), 1);

  vortisma::FrameBuffer frame(1440, 810);
  for (int i = 0; i < 500; ++i) frame.SetPixel((i * 37) % 1440, (i * 53) % 810, 0xFFFFFFu);
  const vortisma::Picture picture{frame.Data(), frame.Width(), frame.Width(), frame.Height(), nullptr};
  screens->ChangedAll();
  // KWin takes the frame and asks for the next one: the buffer and viewport were accepted
  // (a wrong size would be a protocol error that breaks the connection).
  ASSERT_TRUE(WaitFor([&] {
    screens->Dispatch();
    screens->Show(picture);
    return screens->Commits() >= 1;
  }));
  ASSERT_TRUE(WaitFor([&] { return !screens->Dispatch() || !screens->Pending(); }));
  EXPECT_TRUE(screens->Dispatch()) << "KWin closed the connection";
  EXPECT_EQ(p.BufferWidth(), 1440);
  EXPECT_EQ(p.BufferHeight(), 810);
  // The scale KWin prefers for the surface shown on the output is the one it was laid out at
  // (before it showed, KWin said 1): nothing to lay out again.
  EXPECT_FALSE(screens->OutputsChanged());
}

}  // namespace

int main(int argc, char** argv) {
  if (access("/usr/bin/kwin_wayland", X_OK) != 0) {
    std::printf("skipped: kwin_wayland is not installed\n");
    return 77;
  }
  KwinServer kwin;
  if (kwin.Socket().empty()) {
    std::fprintf(stderr, "KWin did not start:\n%s\n", kwin.Log().c_str());
    return 1;
  }
  g_kwin = &kwin;
  setenv("WAYLAND_DISPLAY", kwin.Socket().c_str(), 1);
  unsetenv("DISPLAY");
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  if (result != 0) std::fprintf(stderr, "KWin's log:\n%s\n", kwin.Log().c_str());
  return result;
}
