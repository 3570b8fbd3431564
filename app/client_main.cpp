#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/client_options.h"
#include "app/client_start.h"
#include "app/main.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"

namespace {

int fail(const std::string& line, int code = 1) {
  std::fprintf(stderr, "client: %s\n", line.c_str());
  return code;
}

// Closes the window through the platform's queue after a number of frames, so that a test
// sees the same quit path as a player who clicks the close button.
class QuitAfterFrames : public engine::Behaviour {
 public:
  explicit QuitAfterFrames(int64_t frames) : frames_(frames) {}
  void update() override {
    if (++seen_ == frames_) engine::Engine::current()->pushQuitEvent();
  }

 private:
  int64_t frames_;
  int64_t seen_ = 0;
};

int runClient(const game::ClientOptions& options) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (options.resources) engine::files::setResourceFolder(fs::absolute(*options.resources, ec));
  if (const std::string problem = game::resourceFolderProblem(engine::files::resourceFolder());
      !problem.empty())
    return fail(problem);

  if (options.data) engine::files::setDataFolder(fs::absolute(*options.data, ec));
  const fs::path data = engine::files::dataFolder();
  // Without its data folder the client still plays, keeping its records in memory; the
  // window tells the player at the first save that fails.
  if (!engine::files::ensureWritableFolder(data)) {
    const int error = errno;
    engine::log::warning("the data folder cannot be written: " + data.string() + " (" +
                         std::generic_category().message(error) +
                         "); nothing is kept after this session");
  } else if (const std::size_t swept = engine::files::removeLeftovers(); swept > 0) {
    // Saves cut short by a crash or a kill leave their temporary files behind; no write of
    // this run can own one yet, and one of another running client keeps its lock.
    engine::log::info("removed " + std::to_string(swept) + " temporary files of interrupted saves");
  }

  const bool headless = options.headlessFrames > 0;
  // Off-screen frames each last exactly one frame of the target rate, so a run of N frames
  // steps the game the same way every time and never sleeps.
  engine::ManualClock stepped;
  engine::Engine::Options engineOptions;
  engineOptions.display =
      headless ? engine::Engine::Display::Headless : engine::Engine::Display::Window;
  engineOptions.title = game::kWindowTitle;
  engineOptions.clock = headless ? &stepped : nullptr;
  if (!headless) engineOptions.designSize = {game::kDesignWidth, game::kDesignHeight};

  try {
    engine::Engine engine(engineOptions);
    game::Main::setTopUpWebHost(options.topUpHost);
    // Tab 1's scene starts; tab 2's is loaded when the player asks for it.
    game::addTabScenes(engine.scenes());
    if (headless) {
      engine.runFrames(options.headlessFrames);
      engine.finishQuit();
    } else {
      if (options.quitAfterFrames > 0) engine.keepAlive<QuitAfterFrames>(options.quitAfterFrames);
      engine.run();
    }
  } catch (const engine::StartError& e) {
    return fail(e.what());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const game::ParsedOptions parsed = game::parseClientOptions(args);
  if (!parsed.error.empty()) return fail(parsed.error, 2);
  if (parsed.options.help) {
    std::fputs(game::clientUsage().c_str(), stdout);
    return 0;
  }
  try {
    return runClient(parsed.options);
  } catch (const std::exception& e) {
    return fail(std::string("stopped by an unexpected failure: ") + e.what());
  }
}
