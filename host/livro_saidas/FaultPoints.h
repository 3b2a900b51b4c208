#pragma once
// Faults injected at the steps of a final print, for the tests that prove a book on
// disk and its ledger row go together whatever happens at any step. The variable
// VAZOD_TEST_FAULT names a step and what happens there: "STEP:fail" raises a failure,
// "STEP:stop" stops the process (SIGSTOP) so that a test can signal it or end its
// database connection before it goes on. Steps: "ledger-read" (before the first
// page), "first-page", "mid-file" (after the second page), "sealed" (the file whole
// and synced), "before-commit", "before-publish" (committed, not yet renamed),
// "published".

namespace vazod::saidas::batch {

// Does what VAZOD_TEST_FAULT says when it names `step`; nothing otherwise.
void AtFaultPoint(const char *step);

} // namespace vazod::saidas::batch
