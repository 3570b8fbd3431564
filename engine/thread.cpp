#include "engine/thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace engine {
namespace {
thread_local std::string tName;
}

void setCurrentThreadName(const std::string& name) {
  tName = name;
  pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

const std::string& currentThreadName() { return tName; }

void setThreadName(std::thread& thread, const std::string& name) {
  pthread_setname_np(thread.native_handle(), name.substr(0, 15).c_str());
}

void setCurrentThreadPriority(ThreadPriority priority) {
  int nice = 0;
  switch (priority) {
    case ThreadPriority::Lowest: nice = 10; break;
    case ThreadPriority::BelowNormal: nice = 5; break;
    case ThreadPriority::Normal: nice = 0; break;
    case ThreadPriority::AboveNormal: nice = -5; break;
    case ThreadPriority::Highest: nice = -10; break;
  }
  // On Linux the nice value of a thread id applies to that thread alone; a refusal is harmless.
  const auto tid = static_cast<id_t>(syscall(SYS_gettid));
  (void)setpriority(PRIO_PROCESS, tid, nice);
}

}  // namespace engine
