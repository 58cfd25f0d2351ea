// The outputs of print jobs.
#include "framework/qt/JobOutputs.h"

#include <QBuffer>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "framework/Peers.h"
#include "framework/qt/Convert.h"
#include "framework/qt/PrintJobs.h"

namespace fw::detail {
namespace {

// A PDF file, written beside its place and moved there only once it is
// whole: a job that fails leaves no part of a document behind, and a file
// it was to replace stays as it was.
class FileOutput : public JobOutput {
 public:
  explicit FileOutput(const QString& path) : file_(path) {}
  // False, with the reason reported, when the file cannot be made.
  bool Open() {
    if (file_.open(QIODevice::WriteOnly)) return true;
    Fail();
    return false;
  }
  QIODevice& Device() override { return file_; }
  void Finish() override {
    // commit() misses a failure of the last buffered write: flush first.
    // Qt gives no text for that failure; the system's is in errno.
    errno = 0;
    if (!file_.flush()) {
      Fail(errno ? std::strerror(errno) : ToStdString(file_.errorString()));
      file_.cancelWriting();
      file_.commit();  // drops the unfinished file
      return;
    }
    if (!file_.commit()) Fail();
  }

 private:
  void Fail() { Fail(ToStdString(file_.errorString())); }
  void Fail(const std::string& reason) {
    ReportPrintFailure("The document was not saved as " + ToStdString(file_.fileName()) + ": " + reason + ".");
  }
  QSaveFile file_;
};

// A job for a printer of the service: drawn into memory, then sent.
class PrinterOutput : public JobOutput {
 public:
  explicit PrinterOutput(Submission job) : job_(std::move(job)), buffer_(&job_.pdf) {
    buffer_.open(QIODevice::WriteOnly);
  }
  QIODevice& Device() override { return buffer_; }
  void Finish() override {
    buffer_.close();
    SendPrintJob(std::move(job_));
  }

 private:
  Submission job_;
  QBuffer buffer_;
};

}  // namespace

std::unique_ptr<JobOutput> NewFileOutput(const QString& path) {
  auto output = std::make_unique<FileOutput>(path);
  if (!output->Open()) return nullptr;
  return output;
}

std::unique_ptr<JobOutput> NewPrinterOutput(Submission job) { return std::make_unique<PrinterOutput>(std::move(job)); }

}  // namespace fw::detail
