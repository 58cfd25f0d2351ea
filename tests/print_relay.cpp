// A relay in front of the test's print service, to make a slow or a rude
// one: it listens on a unix socket of its own, opens a connection to the
// service for every connection it takes, passes the client's bytes on as
// they come and hands the service's answers back as its mode says:
//
//   delay:MS[@N]     the answers on the N-th connection (the first when no
//                    N is given) are held back until MS ms after the
//                    service's first answer on it, then passed on
//   dribble:MS       on a connection that has sent a job (a request that
//                    carries a document-format), one byte of the answers
//                    every MS ms, the interim "100 Continue" too: the job
//                    never gets through
//   hold-final:MS    on such a connection the interim answer passes at once,
//                    so the document goes out whole; the final answer is
//                    held back MS ms
//   dribble-final:MS the same, with one byte of the final answer every MS ms
//   cut-final:N      the same, with the first N bytes of the final answer
//                    passed on, then both connections ended
//
// It writes one line to standard output as it begins to slow a connection
// down ("held", "dribbling", "final": a job's final answer has come and is
// being held, dribbled or cut), so that a test knows what is under way;
// and a line "connection N: operation 0xOOOO" for the first request on
// each connection it takes. It runs until it is killed.
//
// Usage: print_relay LISTEN-SOCKET SERVICE-SOCKET MODE
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <list>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// An IPP attribute document-format (tag mimeMediaType, name length 15),
// which only a request that carries a document has.
const std::string_view kJobMark(
    "\x49\x00\x0f"
    "document-format",
    18);

// The service's interim answer to a request that expects one.
const std::string_view kInterim("HTTP/1.1 100");
const std::string_view kHeadEnd("\r\n\r\n");

enum class Kind { kDelay, kDribble, kHoldFinal, kDribbleFinal, kCutFinal };

struct Mode {
  Kind kind = Kind::kDelay;
  long value = 0;      // milliseconds, or bytes for cut-final
  int connection = 1;  // for delay: which connection's answers are held
  std::chrono::milliseconds Step() const { return std::chrono::milliseconds(value); }
  bool Final() const { return kind == Kind::kHoldFinal || kind == Kind::kDribbleFinal || kind == Kind::kCutFinal; }
};

bool ParseMode(const std::string& text, Mode& mode) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return false;
  const std::string name = text.substr(0, colon);
  std::string value = text.substr(colon + 1);
  if (name == "delay") {
    if (const auto at = value.find('@'); at != std::string::npos) {
      mode.connection = std::atoi(value.c_str() + at + 1);
      value.resize(at);
      if (mode.connection < 1) return false;
    }
    mode.kind = Kind::kDelay;
  } else if (name == "dribble") {
    mode.kind = Kind::kDribble;
  } else if (name == "hold-final") {
    mode.kind = Kind::kHoldFinal;
  } else if (name == "dribble-final") {
    mode.kind = Kind::kDribbleFinal;
  } else if (name == "cut-final") {
    mode.kind = Kind::kCutFinal;
  } else {
    return false;
  }
  char* end = nullptr;
  mode.value = std::strtol(value.c_str(), &end, 10);
  return !value.empty() && *end == '\0' && mode.value >= 0;
}

sockaddr_un Address(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    std::cerr << "print_relay: socket path too long: " << path << std::endl;
    std::exit(2);
  }
  std::strcpy(address.sun_path, path.c_str());
  return address;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

struct Link {
  int number = 0;
  int client = -1, service = -1;
  std::string answers;  // from the service, not yet handed on
  std::string seen;     // the client's bytes so far, up to the first request's operation
  bool job = false;     // the client has sent a job on it
  bool told = false;    // its operation is logged
  bool held = false, dribbling = false, serviceEnded = false;
  bool final = false;  // the job's final answer is under way
  long cutLeft = 0;    // cut-final: bytes still to pass before the end
  Clock::time_point release{}, next{};
};

// Logs the first request's operation once its header and the start of its
// IPP message (version, then the operation) are in.
void TellOperation(Link& link) {
  if (link.told) return;
  const auto head = link.seen.find(kHeadEnd);
  if (head == std::string::npos || link.seen.size() < head + kHeadEnd.size() + 4) return;
  const auto* op = reinterpret_cast<const unsigned char*>(link.seen.data() + head + kHeadEnd.size() + 2);
  char line[64];
  std::snprintf(line, sizeof line, "connection %d: operation 0x%02x%02x", link.number, op[0], op[1]);
  std::cout << line << std::endl;
  link.told = true;
}

// For the final modes: moves the interim answer into `now`, to be passed
// on at once, and marks the start of the final one. False while only a
// part of the interim answer has come.
bool SplitInterim(Link& link, const Mode& mode, std::string& now) {
  if (!mode.Final() || !link.job || link.final || link.answers.empty()) return true;
  if (link.answers.starts_with(kInterim) ||
      (link.answers.size() < kInterim.size() && kInterim.starts_with(link.answers))) {
    const auto end = link.answers.find(kHeadEnd);
    if (end == std::string::npos) return false;
    now += link.answers.substr(0, end + kHeadEnd.size());
    link.answers.erase(0, end + kHeadEnd.size());
    if (link.answers.empty()) return true;
  }
  link.final = true;
  std::cout << "final" << std::endl;
  if (mode.kind == Kind::kHoldFinal) {
    link.held = true;
    link.release = Clock::now() + mode.Step();
  } else if (mode.kind == Kind::kDribbleFinal) {
    link.dribbling = true;
    link.next = Clock::now();
  } else {
    link.cutLeft = mode.value;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Mode mode;
  if (argc != 4 || !ParseMode(argv[3], mode)) {
    std::cerr << "usage: print_relay LISTEN-SOCKET SERVICE-SOCKET "
                 "delay:MS[@N]|dribble:MS|hold-final:MS|dribble-final:MS|cut-final:N"
              << std::endl;
    return 2;
  }
  const std::string listenPath = argv[1], servicePath = argv[2];
  std::signal(SIGPIPE, SIG_IGN);

  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  unlink(listenPath.c_str());
  const sockaddr_un listenAddress = Address(listenPath);
  if (listener < 0 || bind(listener, reinterpret_cast<const sockaddr*>(&listenAddress), sizeof listenAddress) != 0 ||
      listen(listener, 16) != 0) {
    std::cerr << "print_relay: cannot listen on " << listenPath << ": " << std::strerror(errno) << std::endl;
    return 1;
  }
  chmod(listenPath.c_str(), 0777);
  std::cout << "ready" << std::endl;

  std::list<Link> links;
  int taken = 0;
  char buffer[65536];
  for (;;) {
    const auto now = Clock::now();
    // Hands on what is due, and ends the links that are done.
    int timeout = -1;
    for (auto it = links.begin(); it != links.end();) {
      Link& link = *it;
      std::string due;
      const bool whole = SplitInterim(link, mode, due);
      bool cut = false;
      if (whole && !link.answers.empty() && (!link.held || now >= link.release)) {
        if (link.dribbling) {
          if (now >= link.next) {
            due += link.answers.substr(0, 1);
            link.answers.erase(0, 1);
            link.next = now + mode.Step();
          }
        } else if (link.final && mode.kind == Kind::kCutFinal) {
          const auto n = std::min<std::size_t>(link.answers.size(), static_cast<std::size_t>(link.cutLeft));
          due += link.answers.substr(0, n);
          link.cutLeft = 0;
          cut = true;
        } else {
          due += link.answers;
          link.answers.clear();
        }
      }
      const bool ok = due.empty() || WriteAll(link.client, due.data(), due.size());
      if (!ok || cut || (link.serviceEnded && link.answers.empty())) {
        if (cut) std::cout << "cut" << std::endl;
        close(link.client);
        close(link.service);
        it = links.erase(it);
        continue;
      }
      if (whole && !link.answers.empty()) {
        const auto at = link.dribbling ? link.next : link.release;
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(at - now).count();
        const int ms = static_cast<int>(std::max<long long>(0, wait)) + 1;
        timeout = timeout < 0 ? ms : std::min(timeout, ms);
      }
      ++it;
    }

    std::vector<pollfd> fds{{listener, POLLIN, 0}};
    for (const Link& link : links) {
      fds.push_back({link.client, POLLIN, 0});
      fds.push_back({link.service, static_cast<short>(link.serviceEnded ? 0 : POLLIN), 0});
    }
    if (poll(fds.data(), fds.size(), timeout) < 0) {
      if (errno == EINTR) continue;
      std::cerr << "print_relay: poll: " << std::strerror(errno) << std::endl;
      return 1;
    }

    std::size_t i = 1;
    for (auto it = links.begin(); it != links.end(); i += 2) {
      Link& link = *it;
      bool ended = false;
      if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
        const ssize_t n = read(link.client, buffer, sizeof buffer);
        if (n <= 0) {
          ended = true;
        } else {
          if (!link.job) {
            // The mark may be split between reads; what came before the
            // last few bytes is not needed once the operation is told.
            link.seen.append(buffer, static_cast<std::size_t>(n));
            TellOperation(link);
            if (link.seen.find(kJobMark) != std::string::npos) {
              link.job = true;
              if (mode.kind == Kind::kDribble) {
                link.dribbling = true;
                link.next = Clock::now();
                std::cout << "dribbling" << std::endl;
              }
            } else if (link.told && link.seen.size() > kJobMark.size()) {
              link.seen.erase(0, link.seen.size() - kJobMark.size());
            }
          }
          ended = !WriteAll(link.service, buffer, static_cast<std::size_t>(n));
        }
      }
      if (!ended && (fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR))) {
        const ssize_t n = read(link.service, buffer, sizeof buffer);
        if (n <= 0) {
          link.serviceEnded = true;
        } else {
          if (link.held && !link.final && link.answers.empty() && link.release == Clock::time_point{}) {
            link.release = Clock::now() + mode.Step();
            std::cout << "held" << std::endl;
          }
          link.answers.append(buffer, static_cast<std::size_t>(n));
        }
      }
      if (ended) {
        close(link.client);
        close(link.service);
        it = links.erase(it);
      } else {
        ++it;
      }
    }

    if (fds[0].revents & POLLIN) {
      const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      const int service = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      const sockaddr_un serviceAddress = Address(servicePath);
      if (service < 0 ||
          connect(service, reinterpret_cast<const sockaddr*>(&serviceAddress), sizeof serviceAddress) != 0) {
        std::cerr << "print_relay: cannot reach " << servicePath << ": " << std::strerror(errno) << std::endl;
        close(client);
        if (service >= 0) close(service);
        continue;
      }
      Link link;
      link.number = ++taken;
      link.client = client;
      link.service = service;
      link.held = mode.kind == Kind::kDelay && link.number == mode.connection;
      links.push_back(std::move(link));
    }
  }
}
