#include "app/client_options.h"

#include <charconv>
#include <system_error>

namespace game {
namespace {

constexpr int64_t kMaxFrames = 100000000;

bool parseFrames(const std::string& text, int64_t& out) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 1 || value > kMaxFrames) return false;
  out = value;
  return true;
}

}  // namespace

std::string clientUsage() {
  return "Usage: client [options]\n"
         "  --help                 show this text and exit\n"
         "  --resources DIR        read the game's resources from DIR, which must hold the\n"
         "                         client's pictures (default: $CLIENT_RESOURCES, else the\n"
         "                         assets folder)\n"
         "  --data DIR             keep the game's stored data in DIR and its key in DIR.key\n"
         "                         (default: $XDG_DATA_HOME/game-client, or\n"
         "                         ~/.local/share/game-client when XDG_DATA_HOME is unset);\n"
         "                         a new DIR is a fresh start\n"
         "  --headless-frames N    run N frames without a window, then exit\n"
         "  --quit-after-frames N  open the window and, after N frames, close it as its\n"
         "                         close button does (for tests)\n";
}

ParsedOptions parseClientOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  ClientOptions& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    const bool takesValue = name == "--resources" || name == "--data" || name == "--headless-frames" ||
                            name == "--quit-after-frames";
    if (name == "--help" || name == "-h") {
      if (value) {
        result.error = "--help takes no value";
        return result;
      }
      o.help = true;
      continue;
    }
    if (!takesValue) {
      result.error = "unknown option " + name + " (see --help)";
      return result;
    }
    if (!value) {
      if (i + 1 >= args.size()) {
        result.error = name + " needs a value (see --help)";
        return result;
      }
      value = args[++i];
    }
    if (name == "--resources" || name == "--data") {
      if (value->empty()) {
        result.error = name + " needs a folder";
        return result;
      }
      (name == "--resources" ? o.resources : o.data) = std::filesystem::path(*value);
    } else {
      int64_t& frames = name == "--headless-frames" ? o.headlessFrames : o.quitAfterFrames;
      if (!parseFrames(*value, frames)) {
        result.error = name + " needs a whole number from 1 to " + std::to_string(kMaxFrames) + ", not \"" +
                       *value + "\"";
        return result;
      }
    }
  }
  if (o.headlessFrames > 0 && o.quitAfterFrames > 0) {
    result.error = "--headless-frames and --quit-after-frames cannot be used together";
  }
  return result;
}

std::string resourceFolderProblem(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    return "the resource folder does not exist: " + folder.string();
  if (!std::filesystem::is_regular_file(folder / kAlwaysNeededPicture, ec))
    return "the resource folder holds none of the client's pictures: " + folder.string() + " (no " +
           kAlwaysNeededPicture + ")";
  return {};
}

}  // namespace game
