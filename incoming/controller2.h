#pragma once

#include "net/message.h"

namespace game {

class HandlerTable;

// The tab's second dispatcher: it sees every message before the Controller's stages and reads
// its own commands (the Controller2 stage of HandlerTable) from the start of the payload;
// every other command passes unread. The Controller's first stage then goes on from where it
// stopped (the reader is not rewound): for -128 and -102 both read a share.
class Controller2 {
 public:
  // Never throws: a failure of a handler ends that handler, is logged while debug logging is
  // on, and the Controller goes on with the same message.
  static void dispatch(net::Message& message);
  static void dispatch(const HandlerTable& table, net::Message& message);

  // The indexed big monster's sub-commands 10 to 29 of BIG_MONSTER (102); it swallows its own
  // failures without a line.
  static void readIndexedMonster(net::Message& message, int subCommand);
};

}  // namespace game
