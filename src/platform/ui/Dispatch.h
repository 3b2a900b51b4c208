#pragma once
// The one wrapper every event handler of the library runs through.
//
// Qt must never see an exception leave a slot, and the library's windows follow
// one rule for errors: a silent abort (core::EAbort) ends the action without a
// word, anything else goes to the library application's exception handler
// (Application().OnException; after DBSync, the error dialog's Translate).

#include <functional>

namespace vazod::ui {

// Runs `handler`; EAbort is swallowed, any other exception is handed to
// Application().HandleException. Never throws.
void Dispatch(const std::function<void()> &handler);

} // namespace vazod::ui
