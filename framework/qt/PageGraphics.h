// The drawing side of printing: the page graphics of a job, which own its
// PDF writer and painter, and the styled-text printer that draws a copy of
// a text area's document onto them a block of whole lines at a time. It
// neither asks the print service nor shows a dialog.
#pragma once

#include <QPageLayout>
#include <QString>
#include <memory>

#include "framework/Printing.h"
#include "framework/qt/JobOutputs.h"

namespace fw::detail {

// The page graphics of a job with these settings, or none (told) when it
// cannot start. The job ends, and its output is finished, when the last
// reference goes.
Ref<Graphics> StartJob(std::unique_ptr<JobOutput> output, const QPageLayout& layout, int resolution,
                       const QString& title);
// The same into a PDF file at `path`; none (told) when the file cannot be made.
Ref<Graphics> StartFileJob(const QString& path, const QPageLayout& layout, int resolution, const QString& title);

}  // namespace fw::detail
