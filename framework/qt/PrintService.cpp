// The print service's client, on the library that Qt's print support
// uses too. Every call of the library goes through Cups(), resolved when
// the first print wants it.
#include "framework/qt/PrintService.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <QLibrary>
#include <algorithm>
#include <optional>

namespace fw::detail {
namespace {

using namespace std::chrono_literals;

// Linked into the program, the client library would bring its encryption,
// Kerberos and service-discovery libraries into every start (some
// megabytes and milliseconds) of a program that seldom prints; like Qt's
// own print support, the framework loads it when a print dialog is wanted.
// clang-format off
#define QUORVEL_CUPS_CALLS(X)                                                                              \
  X(cupsAddOption) X(cupsDoRequest) X(cupsEncodeOptions2) X(cupsEncryption) X(cupsFreeOptions)              \
  X(cupsGetResponse) X(cupsLastError) X(cupsLastErrorString) X(cupsSendRequest) X(cupsServer)                \
  X(cupsSetPasswordCB2) X(cupsSetServer) X(cupsUser) X(cupsWriteRequestData) X(httpAssembleURIf) X(httpClose) \
  X(httpConnect2) X(httpFlushWrite) X(httpGetFd) X(httpGetStatus) X(httpSetTimeout) X(ippAddString) X(ippDelete)              \
  X(ippGetStatusCode) X(ippLength) X(ippNewRequest) X(ippPort)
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

void ServiceLink::GiveUp() {
  std::lock_guard lock(mutex_);
  givenUp_ = true;
  // The socket as it is now: the library opens a new one when it must
  // connect again (to take up encryption, say).
  if (http_) shutdown(Cups().httpGetFd(http_), SHUT_RDWR);
}

// A connection of one worker thread to the service, on which every wait
// ends after kServiceWait without a byte, or at once when its link is
// given up.
class Connection {
 public:
  Connection(const ServiceAddress& address, ServiceLink& link) : link_(link) {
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
    {
      std::lock_guard lock(link_.mutex_);
      if (link_.givenUp_) {
        Cups().httpClose(std::exchange(http_, nullptr));
        silent_ = true;
        return;
      }
      link_.http_ = http_;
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
    {
      std::lock_guard lock(link_.mutex_);
      link_.http_ = nullptr;
    }
    Cups().httpClose(http_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  http_t* Http() const { return http_; }
  // True once a wait went by without an answer.
  bool Silent() const { return silent_; }

 private:
  ServiceLink& link_;
  http_t* http_ = nullptr;
  bool silent_ = false;
};

Service AskService(const ServiceAddress& address, ServiceLink& link) {
  Connection connection(address, link);
  if (!connection.Http()) return connection.Silent() ? Service::kSilent : Service::kAbsent;
  ipp_t* response = Cups().cupsDoRequest(connection.Http(), Cups().ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
  const bool answered = response != nullptr;
  Cups().ippDelete(response);
  if (connection.Silent()) return Service::kSilent;
  // Any answer, a refusal too, shows that the service is there.
  return answered || Cups().cupsLastError() != IPP_STATUS_ERROR_INTERNAL ? Service::kAnswers : Service::kAbsent;
}

// Why the service refused a request, in its own words as the library keeps
// them for this thread.
std::string Refusal() {
  const char* said = Cups().cupsLastErrorString();
  return said && *said ? said : "the print service refused the job";
}

// The Print-Job request for the job, without its document.
ipp_t* PrintJobRequest(const Submission& job, const std::string& queue) {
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
  return request;
}

// Sends the request and then the document from memory, a piece at a time,
// and reads the service's answer; runs on a worker thread. The document
// has gone out whole once the last piece is flushed: from then on the
// service may print it, whatever becomes of its answer.
Outcome Send(const Submission& job, ServiceLink& link) {
  Connection connection(job.service, link);
  if (!connection.Http()) {
    return {Outcome::kNotPrinted, connection.Silent() ? "the print service does not answer"
                                                      : "the print service is not running or cannot be reached"};
  }
  http_t* http = connection.Http();
  const std::string queue = job.queue.substr(0, job.queue.find('/'));  // the queue of an instance
  const std::string resource = "/printers/" + queue;
  ipp_t* request = PrintJobRequest(job, queue);
  const auto size = static_cast<std::size_t>(job.pdf.size());
  // With the length known, the service learns the document is whole from
  // the bytes themselves, and no closing piece is left to send.
  http_status_t status = Cups().cupsSendRequest(http, request, resource.c_str(), Cups().ippLength(request) + size);
  for (std::size_t done = 0; status == HTTP_STATUS_CONTINUE && done < size;) {
    const std::size_t piece = std::min<std::size_t>(size - done, 64 * 1024);
    if (done + piece == size) link.lastPiece_ = true;
    status = Cups().cupsWriteRequestData(http, job.pdf.constData() + done, piece);
    done += piece;
  }
  const bool whole = status == HTTP_STATUS_CONTINUE && Cups().httpFlushWrite(http) >= 0;
  // The service may answer before the document is through: a refusal.
  ipp_t* response = status == HTTP_STATUS_CONTINUE || status == HTTP_STATUS_OK
                        ? Cups().cupsGetResponse(http, resource.c_str())
                        : nullptr;
  Cups().ippDelete(request);
  if (response) {
    const ipp_status_t answer = Cups().ippGetStatusCode(response);
    Cups().ippDelete(response);
    if (answer <= IPP_STATUS_OK_CONFLICTING) return {Outcome::kTaken, {}};
    return {Outcome::kNotPrinted, Refusal()};
  }
  // A refusal of the request itself (403, 413 and the like) is the
  // service's own answer, and the library's text names it. (Failures of
  // the connection are no status: HTTP_STATUS_ERROR is below them all.)
  if (status >= HTTP_STATUS_MULTIPLE_CHOICES || Cups().httpGetStatus(http) >= HTTP_STATUS_MULTIPLE_CHOICES) {
    return {Outcome::kNotPrinted, Refusal()};
  }
  // No answer at all: what the library says then is about its own calls
  // (often "Success"), so the reason is what became of the connection.
  if (whole) {
    return {Outcome::kUnconfirmed,
            connection.Silent() ? "it does not answer" : "it closed the connection before it answered"};
  }
  if (connection.Silent()) return {Outcome::kNotPrinted, "the print service does not answer"};
  return {Outcome::kNotPrinted, "the print service closed the connection before it had the whole job"};
}

}  // namespace fw::detail
