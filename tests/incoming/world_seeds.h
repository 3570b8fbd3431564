#pragma once

// The dispatcher fuzz target's seeds of the fake server's world scenario: every frame its
// scripts hold, served as tests/tools/fake_server_main.cpp serves the scenario (both tabs play
// on sessions of the same scripts), in the fuzz input's form, packed into seeds that fit the
// fuzz runs' input length.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "net/message.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/fuzz/dispatch_input.h"
#include "tests/incoming/demo_world.h"

namespace incomingtest {

// Each distinct message the scenario sends, once, in the order of its scripts and then of its
// sessions' answers (the payload of the zoom the client draws at on an 800x600 window).
inline std::vector<net::Message> worldScenarioMessages() {
  fixtures::FakeGameServer server;
  const std::shared_ptr<DemoWorldState> state = serveDemoWorld(server);
  std::vector<fixtures::FakeGameServer::Frame> frames = server.scriptedFrames();
  // The answers of the session's own state too.
  frames.insert(frames.end(), state->answerSamples().begin(), state->answerSamples().end());
  std::set<std::pair<int8_t, fixtures::FakeGameServer::Bytes>> seen;
  std::vector<net::Message> out;
  for (const auto& frame : frames) {
    const auto it = frame.payloadAtZoom.find(2);
    const auto& payload = it != frame.payloadAtZoom.end() ? it->second : frame.payload;
    if (!seen.insert({frame.command, payload}).second) continue;
    out.emplace_back(frame.command, net::Bytes(payload.begin(), payload.end()));
  }
  return out;
}

// The fuzz runs take inputs of at most 4096 bytes (and the seed tests hold seeds below that).
inline constexpr std::size_t kWorldSeedLimit = 4094;

// The messages in seeds of at most kWorldSeedLimit bytes (and a byte to make the length even), in
// order, named world-served-NN; a message too long for a seed of its own goes into `tooLong`.
inline std::vector<std::pair<std::string, std::vector<uint8_t>>> worldScenarioSeeds(
    std::vector<net::Message>* tooLong = nullptr) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
  std::vector<uint8_t> current;
  const auto close = [&] {
    if (current.empty()) return;
    // The fuzz target reads an input of odd length with long amounts, and these are written
    // with ints: a last byte that makes no message keeps the length even.
    if (current.size() % 2 != 0) current.push_back(0);
    const int n = static_cast<int>(seeds.size()) + 1;
    seeds.emplace_back(std::string("world-served-") + (n < 10 ? "0" : "") + std::to_string(n),
                       std::move(current));
    current.clear();
  };
  for (net::Message& m : worldScenarioMessages()) {
    std::vector<uint8_t> one;
    fuzzinput::appendDispatchInput(one, m);
    if (one.size() > kWorldSeedLimit) {
      if (tooLong) tooLong->push_back(std::move(m));
      continue;
    }
    if (current.size() + one.size() > kWorldSeedLimit) close();
    current.insert(current.end(), one.begin(), one.end());
  }
  close();
  return seeds;
}

}  // namespace incomingtest
