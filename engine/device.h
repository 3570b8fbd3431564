#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What the game may know of the machine it runs on.
namespace engine::device {

// A stable identifier of this machine for this program: 32 lower-case hex digits, a keyed hash
// of the machine id (so that the system's own id is not handed out), or, where the system has
// none, a random id kept beside the data folder.
std::string identifier();
// The same from given files, for tests.
std::string identifierFrom(const std::filesystem::path& machineIdFile,
                           const std::filesystem::path& fallbackFile);

struct Adapter {
  std::string name;     // "eth0"
  std::string address;  // the hardware address, upper-case hex without separators
};

// Network adapters with a hardware address that is not all zero, loopback left out, in the
// system's order.
std::vector<Adapter> adapters();

}  // namespace engine::device
