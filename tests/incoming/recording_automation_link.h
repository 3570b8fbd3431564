#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "incoming/automation_link.h"
#include "tab/tab_link.h"

namespace incomingtest {

// Stands in for the automation the handlers tell: keeps each call as a line ("mapReady",
// "intrinsicReported Sức mạnh +5%") and answers with values a test sets, so that a handler test
// needs no hub.
class RecordingAutomationLink : public game::AutomationLink {
 public:
  std::vector<std::string> calls;
  // What the link answers.
  bool secondDiscipleAsked = false;
  bool carryOwner = false;
  bool holdsPopups = false;

  void mapReady() override { add("mapReady"); }
  void statsAtMaximum() override { add("statsAtMaximum"); }
  void serverTextShown() override { add("serverTextShown"); }
  void downloadTransformChanged() override { add("downloadTransformChanged"); }
  void intrinsicReported(const std::string& text) override { add("intrinsicReported " + text); }
  bool takeSecondDiscipleRequest() override {
    const bool was = secondDiscipleAsked;
    secondDiscipleAsked = false;
    return was;
  }
  bool shopItemsCarryOwner() const override { return carryOwner; }
  bool holdNpcPopup() override {
    add("holdNpcPopup");
    return holdsPopups;
  }
  void starForgingAtMaximum() override { add("starForgingAtMaximum"); }
  void showTickerText(const std::string& text) override { add("showTickerText " + text); }
  void destinationListArrived() override { add("destinationListArrived"); }

 private:
  void add(std::string line) { calls.push_back(std::move(line)); }
};

// Sets a recording link for the tab in scope and answers it.
inline RecordingAutomationLink& installRecordingLink() {
  auto link = std::make_unique<RecordingAutomationLink>();
  RecordingAutomationLink& made = *link;
  game::TabLink<game::AutomationLink>::set(std::move(link));
  return made;
}

// The tab's link, which the test binary set as a recording one (throws otherwise).
inline RecordingAutomationLink& recordingLink() {
  return dynamic_cast<RecordingAutomationLink&>(game::AutomationLink::get());
}

}  // namespace incomingtest
