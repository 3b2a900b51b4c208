#pragma once
// The batch command's answer to signals: SIGINT, SIGTERM and SIGHUP remove the
// temporary files being written and end the process with 128 + the signal (130, 143,
// 129); SIGPIPE is ignored, so a closed standard error only ends the progress lines.

namespace vazod::saidas::batch {

void InstallStopSignals();

} // namespace vazod::saidas::batch
