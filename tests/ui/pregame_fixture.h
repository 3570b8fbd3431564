#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/requests.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/fixtures/protocol_test_keys.h"
#include "tests/ui/canvas_test_fixture.h"
#include "ui/widgets/message_dialog.h"
#include "world/effects/short_effect.h"

namespace uitest {

// The number of a request or sub-command.
template <class E>
constexpr int code(E e) {
  return static_cast<int>(e);
}

// Payload bytes written field by field, as the requests write them.
struct Payload {
  std::vector<int8_t> bytes;
  Payload& b(int v) {
    bytes.push_back(static_cast<int8_t>(v));
    return *this;
  }
  Payload& i(int32_t v) { return b(v >> 24).b(v >> 16).b(v >> 8).b(v); }
  Payload& t(std::string_view text) {
    b(static_cast<int>(text.size()) >> 8).b(static_cast<int>(text.size()));
    for (const char c : text) b(c);
    return *this;
  }
};

// Counts the updates of the shared animation list it stands in: the form screens step it.
struct CountingEffect : game::ShortEffect {
  int* updates;
  explicit CountingEffect(int* u) : updates(u) {}
  void update() override { ++*updates; }
};

// The canvas fixture with the tab's requests going to a capturing connection and the test
// protocol keys in force.
class PregameTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    fixtures::installTestProtocolKeys();
    game::Requests::instance().useConnections({&sent, &sent});
  }
  void TearDown() override { game::Requests::instance().useConnections({}); }

  // The text of the message dialog while it is the dialog shown.
  std::string shownText() const {
    if (!canvas->currentDialog || canvas->currentDialog != canvas->messageDialog.get()) return {};
    std::string text;
    for (const auto& line : canvas->messageDialog->lines) text += (text.empty() ? "" : " ") + line;
    return text;
  }

  fixtures::CapturingConnection sent;
};

}  // namespace uitest
