#include "net/stream_session.h"

#include <array>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/platform_services.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "net/frame_decoder.h"
#include "net/key_stream.h"
#include "net/resolver.h"
#include "net/tcp_socket.h"
#include "tab/tab.h"

namespace net {

namespace {

// Counts a thread in an unsettled step for its scope.
class Unsettled {
 public:
  explicit Unsettled(std::atomic<int>& count) : count_(count) { ++count_; }
  ~Unsettled() { --count_; }
  Unsettled(const Unsettled&) = delete;
  Unsettled& operator=(const Unsettled&) = delete;

 private:
  std::atomic<int>& count_;
};

std::mutex gSinkMutex;
std::unique_ptr<StreamSession::ConnectionStateSink> gSink;

}  // namespace

struct StreamSession::Link {
  std::string host;
  int port = 0;
  Resolver* resolver = nullptr;
  TcpSocket socket;
  std::atomic<bool> connected{true};
  std::atomic<bool> connecting{true};
  std::atomic<bool> scrambling{false};
  // Set before the socket is shut down by the client's own close; it also cancels a connect.
  std::atomic<bool> closedByClient{false};
  std::atomic<bool> ended{false};
  std::atomic<int64_t> connectTick{0};
  std::atomic<uint64_t> sent{0};
  std::atomic<uint64_t> handedOver{0};

  std::mutex keyMutex;
  Bytes key;  // published before scrambling is set

  std::mutex threadMutex;
  std::vector<std::shared_ptr<game::TabThread>> threads;

  std::mutex endMutex;
  std::string endReason;  // empty until a thread knows why the link ends
  bool protocolFault = false;
};

StreamSession::StreamSession(SessionProfile profile)
    : profile_(profile),
      tab_(game::Tab::current()),
      isMain_(profile.isMain),
      resolver_(&systemResolver()) {
  // No thread of a connection may outlive its tab.
  closeHook_ = tab_.addCloseHook([this] { close(); });
}

StreamSession::~StreamSession() {
  tab_.removeCloseHook(closeHook_);
  dropLink();
}

bool StreamSession::isConnected() const {
  std::lock_guard lock(linkMutex_);
  return link_ && link_->connected.load(std::memory_order_acquire) && !link_->connecting.load() &&
         link_->socket.isOpen();
}

bool StreamSession::awaitingKey() const {
  std::lock_guard lock(linkMutex_);
  return link_ && link_->connected.load(std::memory_order_acquire) && !link_->connecting.load() &&
         !link_->scrambling.load(std::memory_order_acquire);
}

bool StreamSession::connecting() const {
  std::lock_guard lock(linkMutex_);
  return link_ && link_->connecting.load(std::memory_order_acquire);
}

void StreamSession::setHandler(MessageHandler* handler) {
  handler_.store(handler, std::memory_order_release);
}

void StreamSession::connect(const std::string& host, int port) {
  // A closing tab joins only the threads it knows of: start none it might miss.
  if (tab_.closing()) return;
  {
    std::lock_guard lock(linkMutex_);
    if (link_ && (link_->connected.load() || link_->connecting.load())) return;
    const int64_t now = nowMillis();
    if (now < nextConnectTime_) return;
    nextConnectTime_ = now + 50;
  }
  dropLink();
  // Reported after the old link is dropped, which reports nothing, so a dial reads as
  // connecting and never as closed.
  reportState(-1);
  engine::log::info("host: " + host + ":" + std::to_string(port));

  auto link = std::make_shared<Link>();
  link->host = host;
  link->port = port;
  link->resolver = resolver_.load(std::memory_order_acquire);
  {
    std::lock_guard lock(linkMutex_);
    link_ = link;
  }
  std::lock_guard threads(link->threadMutex);
  // Counted from here, so that no moment shows neither the attempt nor its outcome.
  ++unsettled_;
  try {
    link->threads.push_back(tab_.startThread(
        std::string(profile_.name) + " connect", [this, link] { runConnect(link); },
        engine::ThreadPriority::Highest));
  } catch (...) {
    --unsettled_;
    throw;
  }
}

StreamSession::Traffic StreamSession::traffic() const {
  // Read in this order: a message taken from the queue is counted as sending before it leaves
  // the queue and written before it stops counting; a link is forgotten only inside an
  // unsettled end.
  const bool queued = !sendQueue_.empty();
  const bool sending = sending_.load() > 0;
  Traffic t;
  bool scrambling = false;
  {
    std::lock_guard lock(linkMutex_);
    if (link_) {
      t.linked = true;
      t.sentBytes = link_->sent.load();
      t.receivedBytes = link_->handedOver.load();
      scrambling = link_->scrambling.load();
    }
  }
  // Messages queued before the key wait for the server, not for a thread of the client.
  t.settled = unsettled_.load() == 0 && !sending && !(queued && scrambling);
  return t;
}

void StreamSession::setResolver(Resolver& resolver) {
  resolver_.store(&resolver, std::memory_order_release);
}

void StreamSession::setClock(engine::FrameClock* clock) {
  clock_.store(clock, std::memory_order_release);
}

int64_t StreamSession::nowMillis() const {
  if (engine::FrameClock* clock = clock_.load(std::memory_order_acquire))
    return clock->nowMicros() / 1000;
  return game::PlatformServices::tickMillis();
}

void StreamSession::sendMessage(const Message& message) {
  engine::log::debug("message " + std::to_string(message.command()) + " queued");
  sendQueue_.push(Outgoing{message.command(), message.getData()});
  wakeSender();
}

void StreamSession::close() {
  dropLink();
  {
    // The pause keeps failing attempts apart. After its own close the client may dial again at
    // once: a game connection dials its data connection only once, at its key.
    std::lock_guard lock(linkMutex_);
    nextConnectTime_ = 0;
  }
  // A closing tab's screens are going away with it: nobody reads the state any more.
  if (!tab_.closing()) reportState(0);
}

void StreamSession::setConnectionStateSink(std::unique_ptr<ConnectionStateSink> sink) {
  std::lock_guard lock(gSinkMutex);
  gSink = std::move(sink);
}

void StreamSession::reportState(int32_t state) {
  if (!isMain()) return;
  std::lock_guard lock(gSinkMutex);
  // A bare session (a harness, a benchmark) has no server list to tell.
  if (gSink) gSink->connectionState(tab_, state);
}

void StreamSession::dropLink() {
  std::shared_ptr<Link> link;
  {
    std::lock_guard lock(linkMutex_);
    link = std::move(link_);
  }
  if (link) {
    stopLink(*link, true);
    joinLinkThreads(*link);
  }
  joinRetired();
}

bool StreamSession::stopLink(Link& link, bool byClient) {
  if (byClient) link.closedByClient.store(true, std::memory_order_release);
  link.connected.store(false, std::memory_order_release);
  link.connecting.store(false, std::memory_order_release);
  link.scrambling.store(false, std::memory_order_release);
  const bool first = !link.ended.exchange(true, std::memory_order_acq_rel);
  link.socket.shutdown();
  wakeSender();
  mainQueue_.wake();
  return first;
}

void StreamSession::joinLinkThreads(Link& link) {
  std::vector<std::shared_ptr<game::TabThread>> threads;
  {
    std::lock_guard lock(link.threadMutex);
    threads = link.threads;
  }
  for (auto& t : threads) {
    if (t->isCurrentThread()) {
      // A thread cannot wait for itself: its siblings end by themselves, and the next close
      // (or the tab) joins them all.
      std::lock_guard lock(linkMutex_);
      retired_.insert(retired_.end(), threads.begin(), threads.end());
      return;
    }
  }
  for (auto& t : threads) t->join();
}

void StreamSession::joinRetired() {
  std::vector<std::shared_ptr<game::TabThread>> threads;
  {
    std::lock_guard lock(linkMutex_);
    std::erase_if(retired_, [&](const std::shared_ptr<game::TabThread>& t) {
      if (t->isCurrentThread()) return false;
      threads.push_back(t);
      return true;
    });
  }
  for (auto& t : threads) t->join();
}

void StreamSession::noteEnd(Link& link, bool protocolFault, std::string reason) {
  std::lock_guard lock(link.endMutex);
  if (!link.endReason.empty()) return;
  link.endReason = std::move(reason);
  link.protocolFault = protocolFault;
}

void StreamSession::linkLost(const std::shared_ptr<Link>& link, bool failed) {
  {
    std::lock_guard lock(linkMutex_);
    if (link_ == link) link_.reset();
  }
  {
    std::lock_guard lock(link->endMutex);
    // What the server did wrong is an error; a server that is away or hangs up is not.
    engine::log::write(
        link->protocolFault ? engine::log::Level::Error : engine::log::Level::Warning,
        std::string(profile_.name) + (failed ? ": connect fail: " : ": connection lost: ") +
            (link->endReason.empty() ? "ended" : link->endReason));
  }
  joinLinkThreads(*link);
  MessageHandler* h = handler_.load(std::memory_order_acquire);
  if (!h) return;
  if (failed)
    h->onConnectionFail(isMain());
  else
    h->onDisconnected(isMain());
}

void StreamSession::wakeSender() {
  std::lock_guard lock(wakeMutex_);
  wake_.notify_all();
}

void StreamSession::runConnect(const std::shared_ptr<Link>& link) {
  // Counted by connect(): settled once the attempt's outcome has been told.
  struct Settles {
    std::atomic<int>& count;
    ~Settles() { --count; }
  } settles{unsettled_};
  try {
    link->socket.connect(link->host, link->port, *link->resolver, link->closedByClient,
                         kConnectTimeoutMs);
    link->connectTick.store(nowMillis(), std::memory_order_release);
    {
      std::lock_guard lock(link->threadMutex);
      // Closed while connecting, or the tab is going away.
      if (link->ended.load(std::memory_order_acquire) || tab_.closing()) {
        stopLink(*link, true);
        return;
      }
      link->threads.push_back(tab_.startThread(std::string(profile_.name) + " send",
                                               [this, link] { runSender(link); }));
      if (profile_.verboseLog) engine::log::debug(std::string(profile_.name) + ": reading starts");
      link->threads.push_back(tab_.startThread(std::string(profile_.name) + " read",
                                               [this, link] { runReader(link); }));
    }
    link->connecting.store(false, std::memory_order_release);
    // The key request goes out in the clear, before the sender may write anything.
    KeyStream clear;
    const std::vector<uint8_t> keyRequest = encodeFrame(kKeyCommand, {}, clear);
    link->socket.writeAll(keyRequest);
    link->sent += keyRequest.size();
    if (MessageHandler* h = handler_.load(std::memory_order_acquire)) h->onConnectOK(isMain());
  } catch (const std::exception& e) {
    if (link->closedByClient.load(std::memory_order_acquire)) return;
    noteEnd(*link, false, e.what());
    if (stopLink(*link, false)) linkLost(link, true);
  }
}

void StreamSession::runSender(const std::shared_ptr<Link>& link) {
  KeyStream keys;
  while (link->connected.load(std::memory_order_acquire)) {
    if (link->scrambling.load(std::memory_order_acquire)) {
      if (!keys.active()) {
        std::lock_guard lock(link->keyMutex);
        keys = KeyStream(link->key);
      }
      while (link->connected.load(std::memory_order_acquire)) {
        const Unsettled step(sending_);
        std::optional<Outgoing> out = sendQueue_.tryPop();
        if (!out) break;
        std::vector<uint8_t> frame;
        try {
          frame = encodeFrame(out->command, out->payload, keys);
        } catch (const FrameError& e) {
          engine::log::error(std::string(profile_.name) + ": " + e.what() + "; message dropped");
          continue;
        }
        try {
          link->socket.writeAll(frame);
          link->sent += frame.size();
        } catch (const std::exception& e) {
          // Part of the frame may have gone out: the key stream is out of step from here on,
          // so the connection cannot go on. The reader reports the end.
          noteEnd(*link, false, e.what());
          link->socket.shutdown();
          return;
        }
      }
    }
    // Whatever changes the condition wakes the sender under the same lock, so it sleeps until
    // then rather than looking again every few milliseconds.
    std::unique_lock lock(wakeMutex_);
    wake_.wait(lock, [&] {
      return !link->connected.load(std::memory_order_acquire) ||
             (link->scrambling.load(std::memory_order_acquire) && !sendQueue_.empty());
    });
  }
}

bool StreamSession::takeKey(Link& link, Message& keyMessage, FrameDecoder& decoder) {
  DataReader& r = keyMessage.reader();
  Bytes key;
  try {
    const int n = r.readByte();
    if (n < 1) {
      noteEnd(link, true, "key of length " + std::to_string(n) + " refused");
      return false;
    }
    key = KeyStream::deriveKey(r.readBytes(static_cast<std::size_t>(n)));
  } catch (const ReadError&) {
    noteEnd(link, true, "key message cut short");
    return false;
  }
  decoder.setKey(key);
  {
    std::lock_guard lock(link.keyMutex);
    link.key = std::move(key);
  }
  link.scrambling.store(true, std::memory_order_release);
  wakeSender();
  try {
    afterKey(r);
  } catch (const std::exception&) {
    // A key message without the data server's address is still a good key.
  }
  return true;
}

void StreamSession::runReader(const std::shared_ptr<Link>& link) {
  FrameDecoder decoder(profile_.command66IsLarge);
  std::array<uint8_t, 16 * 1024> buffer{};
  End end = End::Stream;
  uint64_t fed = 0;
  try {
    while (link->connected.load(std::memory_order_acquire) && end == End::Stream) {
      while (std::optional<Message> m = decoder.next()) {
        if (m->command() == kKeyCommand) {
          if (decoder.scrambling()) {
            engine::log::debug(std::string(profile_.name) + ": further key message ignored");
          } else if (!takeKey(*link, *m, decoder)) {
            end = End::KeyRefused;
            break;
          }
        } else {
          const auto room = mainQueue_.waitForRoom(ReceiveQueue::costOf(*m), link->connected);
          if (room == ReceiveQueue::Room::Stopped) break;
          if (room == ReceiveQueue::Room::WaitedTooLong) {
            const ReceiveQueue::Bounds bounds = mainQueue_.bounds();
            noteEnd(*link, true,
                    std::to_string(mainQueue_.bytes()) +
                        " bytes of received messages not taken for " +
                        std::to_string(bounds.maxWait.count()) + " ms");
            end = End::NotTaken;
            break;
          }
          mainQueue_.push(std::move(*m));
        }
        if (!link->connected.load(std::memory_order_acquire)) break;
      }
      if (end != End::Stream || !link->connected.load(std::memory_order_acquire)) break;
      // Every whole frame was handed over: block only now, until the socket has more.
      link->handedOver.store(fed);
      const std::size_t n = link->socket.readSome(buffer);
      if (n == 0) break;
      fed += n;
      decoder.feed(std::span<const uint8_t>(buffer.data(), n));
    }
  } catch (const FrameError& e) {
    noteEnd(*link, true, e.what());
  } catch (const std::exception& e) {
    if (profile_.verboseLog)
      engine::log::debug(std::string(profile_.name) + ": a message did not read");
    noteEnd(*link, false, e.what());
  }

  // Unsettled until the end has been told (the link is forgotten before that).
  const Unsettled ending(unsettled_);
  if (link->closedByClient.load(std::memory_order_acquire)) return;
  const int64_t lived = nowMillis() - link->connectTick.load(std::memory_order_acquire);
  // Nothing went wrong on this side: the server ended the stream.
  noteEnd(*link, false, "closed by the server after " + std::to_string(lived) + " ms");
  if (stopLink(*link, false)) linkLost(link, end == End::KeyRefused || lived <= kShortLifeMs);
}

void StreamSession::pumpMessages() {
  MessageHandler* h = handler_.load(std::memory_order_acquire);
  if (!h) return;
  // Only what had arrived when the pump began: a reader that keeps pace with the handlers
  // must not keep the frame from ending.
  for (std::size_t left = mainQueue_.size(); left > 0 && !h->holdsMessages(); --left) {
    std::optional<Message> m = mainQueue_.tryPop();
    if (!m) return;
    try {
      h->onMessage(*m);
    } catch (const std::exception& e) {
      engine::log::error(std::string(profile_.name) + ": message " + std::to_string(m->command()) +
                         " failed: " + e.what());
    }
  }
}

}  // namespace net
