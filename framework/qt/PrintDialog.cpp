// The system's print dialog on a QPrinter, with the print service asked
// first.
//
// Qt's own print support talks to the print service on the UI thread and
// waits for it without end; so before the dialog comes up, and again when
// its Print button is pressed, the service is asked on a thread of its own
// (PrintService.h) while the UI thread holds user input back
// (InputHold.h). What the user asks for meanwhile wins over the dialog and
// over the print: a quit is carried out, a window closes as asked, a
// cancel cancels, and nothing is told. What fails here is told in a
// message box.
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPageLayout>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QTimer>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "framework/Window.h"
#include "framework/qt/Convert.h"
#include "framework/qt/InputHold.h"
#include "framework/qt/PageGraphics.h"
#include "framework/qt/Peers.h"
#include "framework/qt/PrintService.h"

namespace fw::detail {
namespace {

using namespace std::chrono_literals;

// The longest the UI thread waits for the service's answer to a check:
// a service that takes longer is told as one that does not answer.
constexpr auto kCheckWait = kServiceWait + 1s;

// What asking the service came to.
struct Check {
  Service service = Service::kSilent;
  std::string failure;  // when it could not be asked: what the user is told
};

// Asks the service on a thread of its own and waits for its answer on the
// UI thread, letting paints and timers run, for at most kCheckWait or
// until the user asks for something (the caller's `hold` keeps the rest of
// the input out). A check that ends unanswered is given up: its
// connection is shut, and its thread ends at once.
Check CheckService(const InputHold& hold) {
  const ServiceAddress address = CurrentService();
  auto link = std::make_shared<ServiceLink>();
  std::future<Service> answer;
  Check check;
  try {
    answer = OffThread<Service>("PrintServiceCheck", [address, link] { return AskService(address, *link); });
  } catch (const std::system_error& e) {
    check.failure = "Nothing was printed: the print service could not be asked (" + e.code().message() + ").";
    return check;
  }
  const auto deadline = std::chrono::steady_clock::now() + kCheckWait;
  const auto answered = [&] { return answer.wait_for(0s) == std::future_status::ready; };
  const auto over = [&] { return answered() || hold.Asked() || std::chrono::steady_clock::now() >= deadline; };
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (over()) loop.quit();
  });
  poll.start(20);
  if (!over()) loop.exec();
  if (answered()) {
    check.service = answer.get();
  } else {
    link->GiveUp();
  }
  return check;
}

const char* const kServiceSilent = "Nothing can be printed now: the print service does not answer.";

// The system's print dialog, which asks the service once more when Print
// is pressed: Qt's own steps there wait on the service without end.
class PrintDialog : public QPrintDialog {
 public:
  using QPrintDialog::QPrintDialog;

  // What to tell when Print was pressed and the service could not be
  // asked or did not answer; empty otherwise.
  const std::string& Failure() const { return failure_; }

  void accept() override {
    if (!PrintServiceLoaded()) return QPrintDialog::accept();
    InputHold hold;
    const Check check = CheckService(hold);
    // A cancel, or a close of the dialog (no other window takes one while
    // it is up), asked for meanwhile cancels it; so does a quit, which is
    // then carried out.
    if (hold.Asked()) {
      hold.QuitLater();
      return reject();
    }
    if (!check.failure.empty()) {
      failure_ = check.failure;
      return reject();
    }
    if (check.service != Service::kSilent) return QPrintDialog::accept();
    // The file name is open for editing only while the destination is a
    // file (the dialog's own field).
    const auto* file = findChild<QLineEdit*>("filename");
    if (!file || !file->isEnabled()) {
      failure_ = kServiceSilent;
      return reject();
    }
    // A file needs no service, but Qt asks it all the same: this thread's
    // requests go to an address where nothing can listen while the dialog
    // takes the choice, and fail at once.
    NoPrintService none;
    QPrintDialog::accept();
  }

 private:
  std::string failure_;
};

// The options Qt's print support sends with a job of the dialog's printer:
// the paper, copies, sides and orientation, then what the dialog and its
// properties set (Qt keeps those as name-value pairs under an engine
// property of its own).
std::vector<std::pair<std::string, std::string>> JobOptions(QPrinter& printer) {
  const QPageLayout layout = printer.pageLayout();
  std::vector<std::pair<std::string, std::string>> options;
  options.emplace_back("media", ToStdString(layout.pageSize().key()));
  if (printer.copyCount() > 1) {
    options.emplace_back("copies", std::to_string(printer.copyCount()));
    if (printer.collateCopies()) options.emplace_back("Collate", "True");
  }
  switch (printer.duplex()) {
    case QPrinter::DuplexNone: options.emplace_back("sides", "one-sided"); break;
    case QPrinter::DuplexAuto:
      options.emplace_back(
          "sides", layout.orientation() == QPageLayout::Portrait ? "two-sided-long-edge" : "two-sided-short-edge");
      break;
    case QPrinter::DuplexLongSide: options.emplace_back("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: options.emplace_back("sides", "two-sided-short-edge"); break;
  }
  if (layout.orientation() == QPageLayout::Landscape) options.emplace_back("landscape", "");
  constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
  const QStringList pairs = printer.printEngine()->property(kCupsOptions).toStringList();
  for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
    options.emplace_back(ToStdString(pairs[i]), ToStdString(pairs[i + 1]));
  }
  return options;
}

// Carries out, in place of the dialog, what the user asked for while
// `hold` lived: a quit wins over the rest; else the windows close as
// asked; a cancel needs no more. False when nothing was asked for.
bool HonourRequests(const InputHold& hold) {
  if (!hold.Asked()) return false;
  if (!hold.QuitLater()) CloseLater(hold.Closes());
  return true;
}

}  // namespace

Ref<Graphics> QtOpenPrinterDialog(Window* parent, const std::string& jobName) {
  // Without the client library Qt finds no printers either; a file can
  // still be chosen.
  const bool service = PrintServiceLoaded();
  // User input is held back from the check until the dialog is up. What
  // the user asks for meanwhile wins over the dialog, and over a failure
  // of the check.
  std::optional<InputHold> hold(std::in_place);
  if (service) {
    const Check check = CheckService(*hold);
    if (HonourRequests(*hold)) return {};
    if (!check.failure.empty() || check.service == Service::kSilent) {
      hold.reset();  // the message box takes input
      ReportPrintFailure(check.failure.empty() ? kServiceSilent : check.failure);
      return {};
    }
  }
  const ServiceAddress address = service ? CurrentService() : ServiceAddress();
  QPrinter printer(QPrinter::HighResolution);
  const QString title = ToQString(jobName);
  printer.setDocName(title);  // also the file name the dialog offers
  // The dialog may lose its parent while it is up; QPointer sees that.
  QPointer<PrintDialog> dialog = new PrintDialog(&printer, parent ? WidgetOf(*parent) : nullptr);
  // What came while Qt asked the service for its printers on this thread,
  // before the dialog blocks the other windows.
  QCoreApplication::processEvents();
  if (HonourRequests(*hold)) {
    delete dialog.data();
    return {};
  }
  hold.reset();
  if (!dialog) return {};  // its window went meanwhile
  const int result = dialog->exec();
  const std::string failure = dialog ? dialog->Failure() : std::string();
  delete dialog.data();
  if (!failure.empty()) {
    ReportPrintFailure(failure);
    return {};
  }
  if (result != QDialog::Accepted) return {};
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    return StartFileJob(printer.outputFileName(), printer.pageLayout(), printer.resolution(), title);
  }
  if (printer.printerName().isEmpty() || !service) {
    ReportPrintFailure("Nothing was printed: no printer was chosen.");
    return {};
  }
  Submission job{address, ToStdString(printer.printerName()), jobName, JobOptions(printer), {}};
  return StartJob(NewPrinterOutput(std::move(job)), printer.pageLayout(), printer.resolution(), title);
}

}  // namespace fw::detail
