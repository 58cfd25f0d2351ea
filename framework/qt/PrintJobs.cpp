// The jobs on their way to the print service, kept on the UI thread.
#include "framework/qt/PrintJobs.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <future>
#include <memory>
#include <system_error>

#include "framework/Peers.h"

namespace fw::detail {
namespace {

using namespace std::chrono_literals;

// Once the user quits: the longest the program waits for all the jobs
// still on their way together, before it gives them up...
constexpr auto kQuitWait = 2 * kServiceWait;
// ...and then for the threads of the jobs it gave up to end. Their sockets
// are shut, so they end at once; one that is still connecting ends on its
// own wait, after the process.
constexpr auto kGivenUpEnd = 1s;

// What the user is told of a job that the service has not taken: nothing
// printed, or sent whole but not confirmed (it may still print, and a
// second print would make two copies).
std::string OutcomeText(const std::string& queue, const Outcome& outcome) {
  // The service's own reason may end in a full stop already.
  const std::string reason =
      outcome.reason.ends_with('.') ? outcome.reason.substr(0, outcome.reason.size() - 1) : outcome.reason;
  if (outcome.fate == Outcome::kUnconfirmed) {
    return "The job for " + queue +
           " went to the print service whole, but the service has not confirmed it: " + reason +
           ". It may still print: look at the printer's queue before printing again.";
  }
  return "Nothing was printed on " + queue + ": " + reason + ".";
}

class Submissions : public QObject {
 public:
  // The one of the application, made with its first job.
  static Submissions& Get() {
    static QPointer<Submissions> self;
    if (!self) self = new Submissions(QCoreApplication::instance());
    return *self;
  }

  void Add(Submission job) {
    std::string queue = job.queue;
    auto link = std::make_shared<ServiceLink>();
    std::future<Outcome> outcome;
    try {
      outcome = OffThread<Outcome>("PrintJobSend", [job = std::move(job), link] { return Send(job, *link); });
    } catch (const std::system_error& e) {
      ReportPrintFailure(
          OutcomeText(queue, {Outcome::kNotPrinted, "the job could not be sent (" + e.code().message() + ")"}));
      return;
    }
    running_.push_back({std::move(outcome), std::move(queue), std::move(link)});
    if (!poll_.isActive()) poll_.start(50);
  }

 private:
  struct Running {
    std::future<Outcome> outcome;
    std::string queue;
    std::shared_ptr<ServiceLink> link;
  };

  explicit Submissions(QObject* app) : QObject(app) {
    connect(&poll_, &QTimer::timeout, this, &Submissions::Poll);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &Submissions::AtQuit);
  }

  // The loop has ended; no message box can be shown any more.
  void AtQuit() {
    if (running_.empty()) return;
    // The user asked to quit: the windows go now, not once the jobs are out.
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    const auto deadline = std::chrono::steady_clock::now() + kQuitWait;
    for (auto& job : running_) {
      Outcome outcome;
      if (job.outcome.wait_until(deadline) == std::future_status::ready) {
        outcome = job.outcome.get();
      } else {
        // Given up first: once its socket is shut, no more of the document
        // can go out, and how far it got is settled.
        job.link->GiveUp();
        outcome = job.link->MayBeWhole()
                      ? Outcome{Outcome::kUnconfirmed, "the program quit before it answered"}
                      : Outcome{Outcome::kNotPrinted, "the program quit before the print service had the whole job"};
      }
      if (outcome.fate != Outcome::kTaken) ReportPrintFailure(OutcomeText(job.queue, outcome), false);
    }
    const auto ended = std::chrono::steady_clock::now() + kGivenUpEnd;
    for (auto& job : running_) {
      if (job.outcome.valid()) job.outcome.wait_until(ended);
    }
    running_.clear();
  }

  void Poll() {
    std::vector<Running> done;
    for (auto it = running_.begin(); it != running_.end();) {
      if (it->outcome.wait_for(0s) == std::future_status::ready) {
        done.push_back(std::move(*it));
        it = running_.erase(it);
      } else {
        ++it;
      }
    }
    if (running_.empty()) poll_.stop();
    // Told once the list is settled: a message box runs the loop, and this
    // with it.
    for (auto& job : done) {
      const Outcome outcome = job.outcome.get();
      if (outcome.fate != Outcome::kTaken) ReportPrintFailure(OutcomeText(job.queue, outcome));
    }
  }

  std::vector<Running> running_;
  QTimer poll_;
};

}  // namespace

void SendPrintJob(Submission job) { Submissions::Get().Add(std::move(job)); }

}  // namespace fw::detail
