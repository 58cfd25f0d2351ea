// The print service's client, on the library that Qt's print support
// uses too. Every call of the library goes through Cups(), resolved when
// the first print wants it.
#include "framework/qt/PrintService.h"

#include <cups/cups.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QLibrary>
#include <cerrno>
#include <cstring>
#include <optional>

namespace fw::detail {
namespace {

// Linked into the program, the client library would bring its encryption,
// Kerberos and service-discovery libraries into every start (some
// megabytes and milliseconds) of a program that seldom prints; like Qt's
// own print support, the framework loads it when a print dialog is wanted.
// clang-format off
#define QUORVEL_CUPS_CALLS(X)                                                                              \
  X(cupsAddOption) X(cupsDoIORequest) X(cupsDoRequest) X(cupsEncodeOptions2) X(cupsEncryption)              \
  X(cupsFreeOptions) X(cupsLastError) X(cupsLastErrorString) X(cupsServer) X(cupsSetPasswordCB2)            \
  X(cupsSetServer) X(cupsUser) X(httpAssembleURIf) X(httpClose) X(httpConnect2) X(httpGetFd) X(httpSetTimeout) \
  X(ippAddString) X(ippDelete) X(ippNewRequest) X(ippPort)
// clang-format on

struct CupsCalls {
#define QUORVEL_CUPS_MEMBER(name) decltype(&::name) name = nullptr;
  QUORVEL_CUPS_CALLS(QUORVEL_CUPS_MEMBER)
#undef QUORVEL_CUPS_MEMBER
};

// The library's calls, or none when it or one of its calls is missing.
// Loaded once, by whichever thread asks first; it stays loaded.
const CupsCalls* LoadCups() {
  static const std::optional<CupsCalls> calls = []() -> std::optional<CupsCalls> {
    QLibrary library(QStringLiteral("cups"), 2);
    if (!library.load()) return std::nullopt;
    CupsCalls c;
    bool all = true;
#define QUORVEL_CUPS_RESOLVE(name) \
  all = all && (c.name = reinterpret_cast<decltype(c.name)>(library.resolve(#name))) != nullptr;
    QUORVEL_CUPS_CALLS(QUORVEL_CUPS_RESOLVE)
#undef QUORVEL_CUPS_RESOLVE
    return all ? std::optional<CupsCalls>(c) : std::nullopt;
  }();
  return calls ? &*calls : nullptr;
}
#undef QUORVEL_CUPS_CALLS

// Only reached once LoadCups() has given the calls.
const CupsCalls& Cups() { return *LoadCups(); }

}  // namespace

bool PrintServiceLoaded() { return LoadCups() != nullptr; }

ServiceAddress CurrentService() { return {Cups().cupsServer(), Cups().ippPort(), Cups().cupsEncryption()}; }

NoPrintService::NoPrintService() { Cups().cupsSetServer("/dev/null/no-print-service"); }
NoPrintService::~NoPrintService() { Cups().cupsSetServer(nullptr); }

void GiveUp::Now() {
  std::lock_guard lock(mutex_);
  givenUp_ = true;
  if (socket_ >= 0) shutdown(socket_, SHUT_RDWR);
}

// A connection of one worker thread to the service, on which every wait
// ends after kServiceWait without a byte, or at once when given up.
class Connection {
 public:
  explicit Connection(const ServiceAddress& address, GiveUp* giveUp = nullptr) : giveUp_(giveUp) {
    // A worker has no one to ask for a password; the service may say no.
    Cups().cupsSetPasswordCB2(
        [](const char*, http_t*, const char*, const char*, void*) -> const char* { return nullptr; }, nullptr);
    const auto start = std::chrono::steady_clock::now();
    http_ = Cups().httpConnect2(address.host.c_str(), address.port, nullptr, AF_UNSPEC, address.encryption, 1,
                                static_cast<int>(std::chrono::milliseconds(kServiceWait).count()), nullptr);
    if (!http_) {
      silent_ = std::chrono::steady_clock::now() - start >= kServiceWait - 100ms;
      return;
    }
    if (giveUp_) {
      std::lock_guard lock(giveUp_->mutex_);
      if (giveUp_->givenUp_) {
        Cups().httpClose(std::exchange(http_, nullptr));
        silent_ = true;
        return;
      }
      giveUp_->socket_ = Cups().httpGetFd(http_);
    }
    Cups().httpSetTimeout(
        http_, std::chrono::duration<double>(kServiceWait).count(),
        [](http_t*, void* self) {
          static_cast<Connection*>(self)->silent_ = true;
          return 0;  // gives up
        },
        this);
  }
  ~Connection() {
    if (!http_) return;
    if (giveUp_) {
      std::lock_guard lock(giveUp_->mutex_);
      giveUp_->socket_ = -1;
    }
    Cups().httpClose(http_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  http_t* Http() const { return http_; }
  // True once a wait went by without an answer.
  bool Silent() const { return silent_; }

 private:
  GiveUp* giveUp_;
  http_t* http_ = nullptr;
  bool silent_ = false;
};

Service AskService(const ServiceAddress& address) {
  Connection connection(address);
  if (!connection.Http()) return connection.Silent() ? Service::kSilent : Service::kAbsent;
  ipp_t* response = Cups().cupsDoRequest(connection.Http(), Cups().ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
  const bool answered = response != nullptr;
  Cups().ippDelete(response);
  if (connection.Silent()) return Service::kSilent;
  // Any answer, a refusal too, shows that the service is there.
  return answered || Cups().cupsLastError() != IPP_STATUS_ERROR_INTERNAL ? Service::kAnswers : Service::kAbsent;
}

// Sends the job with one Print-Job request; runs on a worker thread.
Outcome Send(const Submission& job, GiveUp& giveUp) {
  Connection connection(job.service, &giveUp);
  if (!connection.Http()) {
    return {false, connection.Silent() ? "the print service does not answer"
                                       : "the print service is not running or cannot be reached"};
  }
  // The request reads the document from a file; this one lives in memory.
  const int fd = memfd_create("quorvel-print-job", MFD_CLOEXEC);
  if (fd < 0) return {false, std::string("the job could not be held for sending (") + strerror(errno) + ")"};
  for (qsizetype done = 0; done < job.pdf.size();) {
    const ssize_t n = write(fd, job.pdf.constData() + done, static_cast<std::size_t>(job.pdf.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string reason = strerror(errno);
      close(fd);
      return {false, "the job could not be held for sending (" + reason + ")"};
    }
    done += n;
  }
  lseek(fd, 0, SEEK_SET);

  const std::string queue = job.queue.substr(0, job.queue.find('/'));  // the queue of an instance
  const std::string resource = "/printers/" + queue;
  char uri[HTTP_MAX_URI];
  Cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr,
                          job.service.host.starts_with('/') ? "localhost" : job.service.host.c_str(), job.service.port,
                          "/printers/%s", queue.c_str());
  ipp_t* request = Cups().ippNewRequest(IPP_OP_PRINT_JOB);
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, Cups().cupsUser());
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, job.jobName.c_str());
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, "application/pdf");
  cups_option_t* options = nullptr;
  int count = 0;
  for (const auto& [name, value] : job.options)
    count = Cups().cupsAddOption(name.c_str(), value.c_str(), count, &options);
  Cups().cupsEncodeOptions2(request, count, options, IPP_TAG_OPERATION);
  Cups().cupsEncodeOptions2(request, count, options, IPP_TAG_JOB);
  Cups().cupsFreeOptions(count, options);

  ipp_t* response = Cups().cupsDoIORequest(connection.Http(), request, resource.c_str(), fd, -1);  // frees the request
  Cups().ippDelete(response);
  close(fd);
  if (connection.Silent()) return {false, "the print service does not answer"};
  if (Cups().cupsLastError() > IPP_STATUS_OK_CONFLICTING) return {false, Cups().cupsLastErrorString()};
  return {true, {}};
}

}  // namespace fw::detail
