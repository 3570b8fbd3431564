#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/bytes.h"
#include "net/connection.h"
#include "net/hand_off_queue.h"
#include "net/receive_queue.h"

namespace engine {
class FrameClock;
}  // namespace engine

namespace game {
class Tab;
class TabThread;
}  // namespace game

namespace net {

class Resolver;

// How the two connections of a tab differ.
struct SessionProfile {
  const char* name;       // of its threads and in its log lines
  bool command66IsLarge;  // the game connection reads command 66 with a 3-byte length
  bool isMain;            // reported with every event until setIsMain changes it
  bool verboseLog;        // the data connection writes a few more debug lines
};

// The machinery both connections share: the connect thread, framing and scrambling, the
// sender and reader threads, the queue to the main thread and the connection events.
//
// Every attempt gets its own link (socket, flags, key, threads); a thread only ever touches
// its own link, so a late thread of an old attempt can never act on a new one. close() shuts
// the socket down and joins the threads, except the calling thread itself when a network
// thread closes its own link; the descriptor is freed only when the last thread lets go.
class StreamSession : public Connection {
 public:
  ~StreamSession() override;
  StreamSession(const StreamSession&) = delete;
  StreamSession& operator=(const StreamSession&) = delete;

  bool isConnected() const override;
  bool connecting() const override;
  // Connected, and the server has not sent its key yet: what is queued waits for it.
  bool awaitingKey() const;
  void setHandler(MessageHandler* handler) override;
  void connect(const std::string& host, int port) override;
  void sendMessage(const Message& message) override;
  void close() override;

  // Where the next attempts look their host up (the system's resolver unless set). The
  // resolver must outlive the attempts; a close never waits for its answer.
  void setResolver(Resolver& resolver);
  // The clock of the pause between attempts and of a connection's life; null (the default) for
  // the tab's tick clock. It is read on the network threads too, so it must be safe to read
  // from any thread, and it must outlive the attempts.
  void setClock(engine::FrameClock* clock);

  // Main thread: hands the messages queued when it was called to the handler in arrival
  // order, stopping while the handler holds messages (the rest stay queued for the next call);
  // those that arrive meanwhile wait for the next call.
  void pumpMessages();
  void clearSendQueue() { sendQueue_.clear(); }

  // Where a main connection reports its dial (-1) and the client's own close (0) to the server
  // list, which lives above this layer; the composition root sets it. It is called on the thread
  // that dials or closes, for the given tab.
  class ConnectionStateSink {
   public:
    virtual ~ConnectionStateSink() = default;
    virtual void connectionState(game::Tab& tab, int32_t state) = 0;
  };
  static void setConnectionStateSink(std::unique_ptr<ConnectionStateSink> sink);

  bool isMain() const { return isMain_.load(std::memory_order_acquire); }
  void setIsMain(bool isMain) { isMain_.store(isMain, std::memory_order_release); }

  std::size_t queuedForMainThread() const { return mainQueue_.size(); }
  std::size_t queuedBytesForMainThread() const { return mainQueue_.bytes(); }
  // How much may wait for the main thread, and how long the reader waits for room before it
  // ends the connection.
  void setReceiveBounds(ReceiveQueue::Bounds bounds) { mainQueue_.setBounds(bounds); }
  std::size_t queuedToSend() const { return sendQueue_.size(); }

  // What the current connection has moved, for a test that steps the client in lockstep with
  // its server. Settled: no thread is between a socket's event and what it hands on (a
  // connect and its event, a message taken for sending and its write, an end and its event).
  struct Traffic {
    bool linked = false;         // an attempt or a connection is held
    uint64_t sentBytes = 0;      // written to its socket
    uint64_t receivedBytes = 0;  // read from it, every whole frame handed on
    bool settled = true;
  };
  Traffic traffic() const;

  // How long an attempt may take to open the socket.
  static constexpr int kConnectTimeoutMs = 20000;
  // A connection that ends sooner than this after it opened counts as a failed attempt.
  static constexpr int64_t kShortLifeMs = 500;

 protected:
  explicit StreamSession(SessionProfile profile);

  // Reader thread, after the key was taken: the rest of the key message.
  virtual void afterKey(DataReader& /*rest*/) {}

 private:
  struct Link;
  struct Outgoing {
    int8_t command;
    Bytes payload;
  };
  enum class End { Stream, KeyRefused, NotTaken };

  void runConnect(const std::shared_ptr<Link>& link);
  void runSender(const std::shared_ptr<Link>& link);
  void runReader(const std::shared_ptr<Link>& link);
  bool takeKey(Link& link, Message& keyMessage, class FrameDecoder& decoder);
  // Stops a link's flags, socket and sender; true for the first call on that link.
  // byClient: the client itself closed it, so no event follows.
  bool stopLink(Link& link, bool byClient);
  // Joins the link's threads, or, from one of them, leaves them to the next close.
  void joinLinkThreads(Link& link);
  void joinRetired();
  // Stops the current link by the client's own close and joins every thread of it.
  void dropLink();
  // Why a link ended, kept by the first thread that knows; the end is logged once, with it.
  static void noteEnd(Link& link, bool protocolFault, std::string reason);
  // A network thread that ended its link: forget the link, log why, report the event.
  void linkLost(const std::shared_ptr<Link>& link, bool failed);
  void wakeSender();
  int64_t nowMillis() const;
  void reportState(int32_t state);

  const SessionProfile profile_;
  game::Tab& tab_;
  int closeHook_ = 0;
  std::atomic<bool> isMain_;
  std::atomic<MessageHandler*> handler_{nullptr};
  std::atomic<Resolver*> resolver_;
  std::atomic<engine::FrameClock*> clock_{nullptr};

  mutable std::mutex linkMutex_;
  std::shared_ptr<Link> link_;
  std::vector<std::shared_ptr<game::TabThread>> retired_;  // threads of links that ended themselves
  int64_t nextConnectTime_ = 0;

  // Threads in a step whose outcome the main thread will see (see Traffic).
  std::atomic<int> unsettled_{0};
  std::atomic<int> sending_{0};

  HandOffQueue<Outgoing> sendQueue_;
  ReceiveQueue mainQueue_;
  std::mutex wakeMutex_;
  std::condition_variable wake_;
};

}  // namespace net
