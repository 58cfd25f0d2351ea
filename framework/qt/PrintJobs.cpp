// The jobs on their way to the print service, kept on the UI thread.
#include "framework/qt/PrintJobs.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <future>
#include <iostream>
#include <memory>
#include <system_error>

#include "framework/Peers.h"

namespace fw::detail {
namespace {

// The longest the program waits, once it quits, for all the jobs still on
// their way together; then it gives them up.
constexpr auto kQuitWait = 2 * kServiceWait;

class Submissions : public QObject {
 public:
  // The one of the application, made with its first job.
  static Submissions& Get() {
    static QPointer<Submissions> self;
    if (!self) self = new Submissions(QCoreApplication::instance());
    return *self;
  }

  // Reports, and keeps nothing of the job, when no thread can send it.
  void Add(Submission job) {
    std::string queue = job.queue;
    auto giveUp = std::make_shared<GiveUp>();
    auto task =
        std::make_shared<std::packaged_task<Outcome()>>([job = std::move(job), giveUp] { return Send(job, *giveUp); });
    std::future<Outcome> outcome = task->get_future();
    try {
      StartPrintThread("PrintJobSend", [task] { (*task)(); });
    } catch (const std::system_error& e) {
      ReportPrintFailure("Nothing was printed on " + queue + ": the job could not be sent (" + e.code().message() +
                         ").");
      return;
    }
    running_.push_back({std::move(outcome), std::move(queue), std::move(giveUp)});
    if (!poll_.isActive()) poll_.start(50);
  }

 private:
  struct Running {
    std::future<Outcome> outcome;
    std::string queue;
    std::shared_ptr<GiveUp> giveUp;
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
      if (job.outcome.wait_until(deadline) == std::future_status::ready) {
        const Outcome outcome = job.outcome.get();
        if (!outcome.sent) std::cerr << "quorvel: " << FailureText(job.queue, outcome) << std::endl;
        continue;
      }
      std::cerr << "quorvel: the print job for " << job.queue
                << " was given up: the print service had not taken it when the program quit" << std::endl;
      job.giveUp->Now();
    }
    // A given-up job's thread ends as soon as its socket is shut; none is
    // left running while the process ends, unless it is still connecting.
    const auto ended = std::chrono::steady_clock::now() + 1s;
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
    // Reported once the list is settled: a message box runs the loop, and
    // this with it.
    for (auto& job : done) {
      const Outcome outcome = job.outcome.get();
      if (!outcome.sent) ReportPrintFailure(FailureText(job.queue, outcome));
    }
  }

  static std::string FailureText(const std::string& queue, const Outcome& outcome) {
    // The service's own reason may end in a full stop already.
    const bool stopped = outcome.reason.ends_with('.');
    return "Nothing was printed on " + queue + ": " + outcome.reason + (stopped ? "" : ".");
  }

  std::vector<Running> running_;
  QTimer poll_;
};

}  // namespace

void SendPrintJob(Submission job) { Submissions::Get().Add(std::move(job)); }

}  // namespace fw::detail
