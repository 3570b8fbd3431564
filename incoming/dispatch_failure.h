#pragma once

#include <exception>
#include <string_view>

namespace game {

// What the dispatchers do with a handler that ended by an exception. A message the server cut
// or filled with numbers out of range (a read past the end, an index out of range, any other
// runtime error) ends that handler and is logged while debug logging is on: the server is not
// ours to trust. A logic error is the client's own fault (a world without its events, a
// handler registered twice): it is always logged, and in the test and fuzz builds it ends the
// process, so that no test passes over it.
void reportHandlerFailure(std::string_view stage, int command, const std::exception& failure);

// True when the failure is the client's own fault rather than the server's input.
bool isProgrammingFault(const std::exception& failure);

// For a handler that ends its own reading on a failure, in its catch block: the client's own
// fault is reported as the dispatcher reports it (and ends the test and fuzz builds there); the
// server's bad input passes without a word, for the handler to deal with.
void stopOnProgrammingFault(const std::exception& failure);

}  // namespace game
