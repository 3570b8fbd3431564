#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// What the command line asks of the client.
struct ClientOptions {
  bool help = false;
  std::optional<std::filesystem::path> resources;
  std::optional<std::filesystem::path> data;
  int64_t headlessFrames = 0;   // > 0: run that many frames off-screen and exit
  int64_t quitAfterFrames = 0;  // > 0: after that many frames, close as the window's button does
  std::string topUpHost;        // the operator's web host of the top-up page; empty: none
};

struct ParsedOptions {
  ClientOptions options;
  std::string error;  // one line for the player; empty when the command line is good
};

// Accepts "--name value" and "--name=value". The program name is not part of args.
ParsedOptions parseClientOptions(const std::vector<std::string>& args);

// A host name alone ("pay.example", "10.0.0.7"): dot-separated labels of letters, digits and
// inner hyphens. Nothing that could carry a path, a query, a user or a port into the address
// the host is put in.
bool isBareHostName(std::string_view host);

// The --help text.
std::string clientUsage();

// A picture of the client's own, inside the resource folder, that every start draws (the
// corner of every frame and dialog). The pictures are made and shipped together: a folder
// without this one has none of them.
inline constexpr const char* kAlwaysNeededPicture = "x4/mainImage/myTexture2dbd0.png";

// Why the client cannot start on this resource folder, as one line for the player; empty when
// it can: the folder is missing, or it lacks kAlwaysNeededPicture (an empty folder, or one
// that holds something else).
std::string resourceFolderProblem(const std::filesystem::path& folder);

}  // namespace game
