// Where a print job's PDF goes: a file of the user's choice, or a printer
// of the print service. An output gives the device the PDF is written into
// while the pages are drawn, and sees the document home once it is whole;
// it draws nothing itself.
#pragma once

#include <QIODevice>
#include <QString>
#include <memory>

#include "framework/qt/PrintService.h"

namespace fw::detail {

class JobOutput {
 public:
  virtual ~JobOutput() = default;
  virtual QIODevice& Device() = 0;
  // The PDF is complete. Tells its own failure; raises nothing.
  virtual void Finish() = 0;
};

// A PDF file at `path`, or none (told) when it cannot be made.
std::unique_ptr<JobOutput> NewFileOutput(const QString& path);
// A job for a printer of the service, sent once it is whole.
std::unique_ptr<JobOutput> NewPrinterOutput(Submission job);

}  // namespace fw::detail
