// The print service's client: its library, loaded with the first print;
// where the service is; asking it whether it answers; and sending it a job.
// The asking and the sending run on worker threads, on connections of
// their own whose every wait is bounded. Nothing here touches a widget or
// tells the user anything: callers decide what an outcome means to them.
#pragma once

#include <cups/http.h>

#include <QByteArray>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/Peers.h"

namespace fw::detail {

// The longest the client waits for the print service without a byte from
// it: to connect, and at every step of asking or sending.
inline constexpr std::chrono::seconds kServiceWait{3};

// Whether the client library and every call the framework makes of it are
// there; loads it the first time.
bool PrintServiceLoaded();

// Where Qt's print support finds the service.
struct ServiceAddress {
  std::string host;
  int port = 0;
  http_encryption_t encryption = HTTP_ENCRYPTION_IF_REQUESTED;
};

// The service as this thread's settings name it; read on the UI thread,
// whose settings are the ones that count.
ServiceAddress CurrentService();

// While one lives, this thread's requests of the client library go to an
// address where nothing can listen, and fail at once.
class NoPrintService {
 public:
  NoPrintService();
  ~NoPrintService();
  NoPrintService(const NoPrintService&) = delete;
  NoPrintService& operator=(const NoPrintService&) = delete;
};

enum class Service {
  kAnswers,  // it answered a request
  kAbsent,   // nothing listens: Qt finds no printers at once
  kSilent,   // it took the connection or the request and said nothing
};

// One job for a printer of the service: what is sent and where.
struct Submission {
  ServiceAddress service;
  std::string queue, jobName;
  std::vector<std::pair<std::string, std::string>> options;
  QByteArray pdf;
};

// What became of one job.
struct Outcome {
  enum Fate {
    kTaken,        // the service took it
    kNotPrinted,   // it never reached the service whole, or the service refused it
    kUnconfirmed,  // it went out whole, and the service has not said whether it took it
  };
  Fate fate = kNotPrinted;
  std::string reason;  // why it was not taken, in words for the user
};

// What a worker's connection shares with the UI thread: the means to give
// it up when the UI thread goes on without it (its socket is shut, and
// every wait on it ends at once), and, for a job, how far the job got.
class ServiceLink {
 public:
  void GiveUp();
  // True from the moment the last piece of the document begins to go out:
  // the service may then have it whole.
  bool MayBeWhole() const { return lastPiece_; }

 private:
  friend class Connection;
  friend Outcome Send(const Submission& job, ServiceLink& link);
  std::mutex mutex_;
  bool givenUp_ = false;
  http_t* http_ = nullptr;  // while the connection is open
  std::atomic<bool> lastPiece_ = false;
};

// Asks the service at `address` one small question; blocks for up to
// about two kServiceWaits (the connection, then the answer), or until
// `link` is given up.
Service AskService(const ServiceAddress& address, ServiceLink& link);

// Runs `work` on a thread of its own, started for the print path's `step`
// (StartPrintThread); its result comes through the future. Raises
// std::system_error when no thread can start.
template <class T>
std::future<T> OffThread(const char* step, std::function<T()> work) {
  auto task = std::make_shared<std::packaged_task<T()>>(std::move(work));
  std::future<T> result = task->get_future();
  StartPrintThread(step, [task] { (*task)(); });
  return result;
}

// Sends the job with one Print-Job request and waits for the answer. The
// reason of an outcome never rests on the client library's last error
// alone: where the service gave no answer, it says what became of the
// connection.
Outcome Send(const Submission& job, ServiceLink& link);

}  // namespace fw::detail
