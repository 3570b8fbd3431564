/*
 * Sets the profile with which StreamSession runs as the non-main connection, and fetches the
 * current tab's session.
 */
#include "net/data_session.h"

#include "tab/tab.h"

namespace net {

DataSession::DataSession()
    : StreamSession(SessionProfile{
          .name = "DataSession", .command66IsLarge = false, .isMain = false, .verboseLog = true}) {}

DataSession& DataSession::instance() { return game::Tab::current().get<DataSession>(); }

}  // namespace net
