#include "ui/Dispatch.h"

#include <exception>

#include "core/Exceptions.h"
#include "ui/Application.h"

namespace vazod::ui {

void Dispatch(const std::function<void()> &handler) {
    try {
        handler();
    } catch (const core::EAbort &) {
        // A silent abort ends the handler quietly.
    } catch (const std::exception &e) {
        Application().HandleException(e);
    } catch (...) {
        Application().HandleException(core::Exception("Unknown error"));
    }
}

} // namespace vazod::ui
