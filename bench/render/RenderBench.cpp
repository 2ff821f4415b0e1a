// The desktop front end with the city chooser: from process start to the
// first painted frame and the peak resident memory (each in a fresh process,
// FirstFrameProbe), and recording plus painting one frame (in this process),
// on the shipped database and on a synthetic table of 30,000 cities.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScopedMainBundle.h"
#include "ScopedScriptedLocation.h"
#include "ScopedShareLocation.h"
#include "SyntheticCities.h"
#include "city/ChooseCityViewController.h"
#include "platform/render/DesktopSession.h"
#include "platform/render/DisplayListPainter.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"

extern char** environ;

namespace {

std::filesystem::path folderFor(int which) {
  return which == 0 ? std::filesystem::path(WEATHER_BUILD_RESOURCES_DIR) : syntheticCityFolder();
}

const char* label(int which) {
  return which == 0 ? "shipped" : "synthetic30000";
}

bool hasDatabase(int which) {
  return std::filesystem::exists(folderFor(which) / "vorlund_cities.db");
}

// A started probe and the lines it writes.
class Probe {
 public:
  explicit Probe(const std::filesystem::path& folder) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string program = FIRST_FRAME_PROBE;
    std::string argument = folder.string();
    char* argv[] = {program.data(), argument.data(), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fds[0];
  }
  ~Probe() {
    close(out_);
    if (pid_ > 0) {
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  // The next line, or empty after 30 s or at the end.
  std::string readLine() {
    while (buffer_.find('\n') == std::string::npos) {
      pollfd p{out_, POLLIN, 0};
      char chunk[256];
      if (poll(&p, 1, 30000) <= 0) {
        return {};
      }
      const ssize_t n = read(out_, chunk, sizeof chunk);
      if (n <= 0) {
        return {};
      }
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
    const auto end = buffer_.find('\n');
    std::string line = buffer_.substr(0, end);
    buffer_.erase(0, end + 1);
    return line;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
};

void BM_StartToFirstFrame(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  if (!hasDatabase(which)) {
    state.SkipWithError("no city database; build target city_resources");
    return;
  }
  const auto folder = folderFor(which);
  double peakKilobytes = 0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    Probe probe(folder);
    if (probe.readLine() != "first-frame") {
      state.SkipWithError("the probe painted no frame");
      return;
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    const std::string rss = probe.readLine();
    if (rss.rfind("peak-rss-kb ", 0) == 0) {
      peakKilobytes = std::max(peakKilobytes, std::stod(rss.substr(12)));
    }
  }
  state.counters["peak_rss_MB"] = peakKilobytes / 1024;
  state.SetLabel(label(which));
}

// The chooser in a phone-sized key window over the given database.
class ChooserWindow {
 public:
  explicit ChooserWindow(int which) : bundle_({folderFor(which)}) {
    window_->setRootViewController(navigation_);
    window_->makeKeyAndVisible();
    chooser_->setSelectCity([](const std::shared_ptr<const ChooseCityModel>&) {});
    navigation_->pushViewControllerAnimated(chooser_, false);
    window_->layoutIfNeeded();
  }
  UIWindow& window() { return *window_; }
  ChooseCityViewController& chooser() { return *chooser_; }

 private:
  platform::ScopedMainBundle bundle_;
  platform::ScopedScriptedLocation location_;
  ScopedShareLocation share_;
  std::shared_ptr<ChooseCityViewController> chooser_ = std::make_shared<ChooseCityViewController>();
  std::shared_ptr<UINavigationController> navigation_ =
      UINavigationController::initWithRootViewController(std::make_shared<UIViewController>());
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRectMake(0, 0, 375, 667));
};

// One frame as the window makes it: record the key window, then paint the
// list over white into a buffer of a 2x screen. With range(1) set, the table
// scrolls by a screenful of rows first, so new cells are laid out too.
void BM_RecordAndPaintFrame(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  if (!hasDatabase(which)) {
    state.SkipWithError("no city database; build target city_resources");
    return;
  }
  platform::render::DesktopSession session;
  ChooserWindow screen(which);
  platform::render::ResourceImages images;
  QImage buffer(750, 1334, QImage::Format_ARGB32_Premultiplied);
  buffer.setDevicePixelRatio(2);
  const bool scrolling = state.range(1) != 0;
  auto table = screen.chooser().myTabeleView();
  for (auto _ : state) {
    if (scrolling) {
      const double next = table->contentOffset().y + 437;
      table->setContentOffset(CGPoint{0, next < table->contentSize().height - 437 ? next : 0});
    }
    const auto list = screen.window().recordDisplayList();
    QPainter painter(&buffer);
    painter.fillRect(QRectF(0, 0, 375, 667), Qt::white);
    platform::render::DisplayListPainter(painter, *session.fonts(), images).play(list);
    painter.end();
    benchmark::DoNotOptimize(buffer.constBits());
  }
  state.SetLabel(std::string(label(which)) + (scrolling ? " scrolling" : " still"));
}

}  // namespace

BENCHMARK(BM_StartToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordAndPaintFrame)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  // Offscreen unless the caller chose a platform: the numbers are the
  // front end's own, not a window system's.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
