// The jobs on their way to the print service. Each is sent on a thread of
// its own; its outcome comes back to the event loop, where a failure is
// told. When the program quits, its windows go at once, and it waits a
// bounded time for the jobs still on their way (PrintJobs.cpp).
#pragma once

#include "framework/qt/PrintService.h"

namespace fw::detail {

// Sends the job. When no thread can send it, tells so and keeps nothing
// of it.
void SendPrintJob(Submission job);

}  // namespace fw::detail
