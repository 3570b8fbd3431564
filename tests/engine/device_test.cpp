/*
 * Checks the device identifier and the adapter list, partly with files in a temporary folder and
 * partly on the running machine. The identifier comes from a machine-id file when that holds a
 * usable id, and otherwise from a fallback file that is written once and read back afterwards. The
 * tests look at the form, the stability and the source of the id, not at an exact value.
 */
#include "engine/device.h"

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/fixtures/temp_dir.h"

namespace {
namespace fs = std::filesystem;

bool isId(const std::string& id) {
  return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

TEST(DeviceTest, IdentifierIsAStableHashOfTheMachineId) {
  fixtures::TempDir temp;
  const fs::path machineId = temp.path() / "machine-id";
  std::ofstream(machineId) << "0123456789abcdef0123456789abcdef\n";
  const std::string id = engine::device::identifierFrom(machineId, temp.path() / "fallback");
  EXPECT_TRUE(isId(id)) << id;
  EXPECT_NE(id, "0123456789abcdef0123456789abcdef");  // the system's own id is not handed out
  EXPECT_EQ(engine::device::identifierFrom(machineId, temp.path() / "fallback"), id);
  // The fallback must stay untouched as long as the machine id is usable.
  EXPECT_FALSE(fs::exists(temp.path() / "fallback"));

  // Opening the stream truncates the file, so this id replaces the first one instead of following
  // it.
  std::ofstream(machineId) << "fedcba9876543210fedcba9876543210\n";
  EXPECT_NE(engine::device::identifierFrom(machineId, temp.path() / "fallback"), id);

  EXPECT_TRUE(isId(engine::device::identifier()));
  EXPECT_EQ(engine::device::identifier(), engine::device::identifier());
}

TEST(DeviceTest, WithoutAMachineIdARandomIdIsKept) {
  fixtures::TempDir temp;
  const fs::path fallback = temp.path() / "data.device-id";
  // The fallback file outlives the first round, so only the empty machine id starts without one.
  for (const char* machineId : {"", "uninitialized\n"}) {
    std::ofstream(temp.path() / "empty") << machineId;
    const std::string first = engine::device::identifierFrom(temp.path() / "empty", fallback);
    EXPECT_TRUE(isId(first));
    EXPECT_EQ(engine::device::identifierFrom(temp.path() / "missing", fallback), first);
  }
  // The second call proves that the new id was stored: another random one would differ.
  std::ofstream(fallback) << "damaged";
  const std::string fresh = engine::device::identifierFrom(temp.path() / "missing", fallback);
  EXPECT_TRUE(isId(fresh));
  EXPECT_EQ(engine::device::identifierFrom(temp.path() / "missing", fallback), fresh);
}

// Without any adapter the loop body does not run and the test passes.
TEST(DeviceTest, AdapterAddressesAreNonZeroHex) {
  for (const engine::device::Adapter& a : engine::device::adapters()) {
    EXPECT_FALSE(a.name.empty());
    EXPECT_NE(a.name, "lo");
    EXPECT_FALSE(a.address.empty());
    // Two hex digits stand for each byte.
    EXPECT_EQ(a.address.size() % 2, 0u) << a.address;
    EXPECT_TRUE(std::all_of(a.address.begin(), a.address.end(), [](char c) {
      return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    })) << a.address;
    EXPECT_NE(a.address.find_first_not_of('0'), std::string::npos);
  }
}

}  // namespace
