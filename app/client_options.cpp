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

bool isBareHostName(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  std::size_t labelStart = 0;
  for (std::size_t i = 0; i <= host.size(); ++i) {
    if (i < host.size() && host[i] != '.') {
      const char c = host[i];
      const bool letterOrDigit =
          (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      if (!letterOrDigit && c != '-') return false;
      continue;
    }
    const std::string_view label = host.substr(labelStart, i - labelStart);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
      return false;
    labelStart = i + 1;
  }
  return true;
}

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
         "                         close button does (for tests)\n"
         "  --top-up-host HOST     the operator's web host of the top-up page that the\n"
         "                         account page's top-up row opens in the second interface\n"
         "                         language (a bare host name; default: none, and the row\n"
         "                         only closes the panel)\n";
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
                            name == "--quit-after-frames" || name == "--top-up-host";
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
    } else if (name == "--top-up-host") {
      if (!isBareHostName(*value)) {
        result.error = name + " needs a bare host name such as pay.example, not \"" + *value + "\"";
        return result;
      }
      o.topUpHost = *value;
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
