/*
 * Turns field values and running totals into the text that prints. FormatFieldValue picks a
 * formatter by the value's type; TppDBCalc gathers values through Accumulate, and Value gives the
 * total that Text formats.
 */
#include "report/TextComponents.h"

#include <cmath>

#include "core/DateTime.h"
#include "core/EditMask.h"
#include "core/FormatFloat.h"
#include "report/Pipeline.h"

namespace vazod::report {

std::string FormatFieldValue(const core::Variant &value, const std::string &displayFormat) {
    if (value.IsNullOrEmpty()) return {};
    if (displayFormat.empty()) return value.AsString();
    if (value.Type() == core::VarType::Date)
        return core::FormatDateTime(displayFormat, value.AsDateTime());
    if (value.IsNumber()) return core::FormatFloat(displayFormat, value.AsFloat());
    return core::FormatMaskText(displayFormat, value.AsString());
}

std::string TppDBText::Text() const {
    if (!DataPipeline) return {};
    return FormatFieldValue(DataPipeline->FieldValue(DataField), DisplayFormat);
}

void TppDBCalc::Accumulate(const core::Variant &value) {
    // A count takes in null and empty values too, since it returns before the check that keeps
    // them out of a sum.
    if (CalcType == DBCalcType::Count) {
        ++state_.count;
        return;
    }
    if (value.IsNullOrEmpty()) return;
    // Rounded once to the currency's four decimals; from here on, integer sums.
    state_.sumTenThousandths += std::llround(value.AsFloat() * 10000.0);
}

double TppDBCalc::Value() const {
    if (CalcType == DBCalcType::Count) return static_cast<double>(state_.count);
    return static_cast<double>(state_.sumTenThousandths) / 10000.0;
}

std::string TppDBCalc::Text() const {
    const double v = Value();
    return DisplayFormat.empty() ? core::FloatToStr(v) : core::FormatFloat(DisplayFormat, v);
}

} // namespace vazod::report
