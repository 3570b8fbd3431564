#pragma once

// The dispatcher fuzz target's committed seeds: recorded runs of messages in the fuzz input's
// form. A seed test builds them from its sessions, compares them with the committed files
// (tests/fixtures/fuzz_corpus.h) and replays them as the fuzz target does.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "incoming/controller.h"
#include "net/message.h"
#include "tests/fixtures/fuzz_corpus.h"
#include "tests/fuzz/dispatch_input.h"

namespace fuzzseeds {

using Session = std::vector<net::Message> (*)();
using Seeds = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

// Each named session's messages, one after another, as one seed.
inline Seeds build(std::span<const std::pair<const char*, Session>> sessions) {
  Seeds out;
  for (const auto& [name, session] : sessions) {
    std::vector<uint8_t> bytes;
    for (net::Message& m : session()) fuzzinput::appendDispatchInput(bytes, m);
    out.emplace_back(name, std::move(bytes));
  }
  return out;
}

inline std::filesystem::path corpusFolder() { return fixtures::corpusFolder("fuzz_dispatch"); }

// The committed file of a seed, written from its bytes first when asked; empty when missing.
inline std::vector<uint8_t> committed(const std::string& name, const std::vector<uint8_t>& bytes) {
  return fixtures::committedSeed("fuzz_dispatch", name, bytes);
}

// The messages through the tab's dispatcher, in order, as the fuzz target hands them on.
inline void dispatch(std::vector<net::Message> messages) {
  for (net::Message& m : messages) game::Controller::instance().onMessage(m);
}

}  // namespace fuzzseeds
