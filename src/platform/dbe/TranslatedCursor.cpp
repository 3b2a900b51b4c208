#include "dbe/TranslatedCursor.h"

#include <algorithm>

#include "core/Text.h"

namespace vazod::dbe {

bool TranslatedCursor::Bind(std::string_view name, const Value &value) {
    const std::string key = core::LowerCase(name.substr(0, 1) == ":" ? name.substr(1) : name);
    const auto &params = translation_.params;
    const auto it = std::find(params.begin(), params.end(), key);
    if (it == params.end()) return false;
    values_[static_cast<size_t>(it - params.begin())] = value;
    return true;
}

void TranslatedCursor::ClearBindings() {
    std::fill(values_.begin(), values_.end(), Value());
}

} // namespace vazod::dbe
