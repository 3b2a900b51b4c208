#pragma once
// Components that print text: fixed captions, field values, memos, calculations
// and system variables.

#include <cstdint>

#include "core/Variant.h"
#include "report/Component.h"

namespace vazod::report {

class TppTextComponent : public TppComponent {
  public:
    using TppComponent::TppComponent;
    FontSpec Font;
    TextAlign Alignment = TextAlign::Left;
};

class TppLabel : public TppTextComponent {
  public:
    explicit TppLabel(std::string name = "", std::string caption = "")
        : TppTextComponent(ComponentKind::Label, std::move(name)), Caption(std::move(caption)) {}
    std::string Caption;
};

// A field of the current record. DisplayFormat is a number pattern (FormatFloat)
// for numbers, a date pattern for dates and an edit mask (FormatMaskText) for
// text; null prints blank.
class TppDBText : public TppTextComponent {
  public:
    explicit TppDBText(std::string name = "", TppDataPipeline *pipeline = nullptr,
                       std::string field = "")
        : TppTextComponent(ComponentKind::DBText, std::move(name)), DataPipeline(pipeline),
          DataField(std::move(field)) {}
    TppDataPipeline *DataPipeline;
    std::string DataField;
    std::string DisplayFormat;

    std::string Text() const; // the formatted value of the current record
};

// A text field printed on as many lines as it needs: wrapped at blanks, never
// inside a word, empty lines kept; with Stretch the memo (and its band) grows.
class TppDBMemo : public TppTextComponent {
  public:
    explicit TppDBMemo(std::string name = "", TppDataPipeline *pipeline = nullptr,
                       std::string field = "")
        : TppTextComponent(ComponentKind::DBMemo, std::move(name)), DataPipeline(pipeline),
          DataField(std::move(field)) {}
    TppDataPipeline *DataPipeline;
    std::string DataField;
    bool Stretch = true;
};

enum class DBCalcType { Sum, Count };

// A running sum or count of a field over the records of its pipeline, from the
// first record of the report (ResetGroup null) or of each group instance.
//
// Sums are kept as a 64-bit count of ten-thousandths (the host's currency
// precision): every value is rounded once to four decimals as it is added, so a
// sum of any length is exact to the cent and cannot drift.
//
// While a page header or footer is being printed, Value() is the amount of the
// records already committed to pages: a band that did not fit and moved on is
// not counted, so "to carry" at a page foot equals "carried" at the next head.
class TppDBCalc : public TppTextComponent {
  public:
    explicit TppDBCalc(std::string name = "", TppDataPipeline *pipeline = nullptr,
                       std::string field = "")
        : TppTextComponent(ComponentKind::DBCalc, std::move(name)), DataPipeline(pipeline),
          DataField(std::move(field)) {}
    TppDataPipeline *DataPipeline;
    std::string DataField;
    DBCalcType CalcType = DBCalcType::Sum;
    TppGroup *ResetGroup = nullptr;
    std::string DisplayFormat;

    double Value() const;
    std::string Text() const;

    // Driven by the engine.
    struct State {
        int64_t sumTenThousandths = 0;
        int64_t count = 0;
    };
    void Reset() { state_ = {}; }
    void Accumulate(const core::Variant &value);
    State GetState() const { return state_; }
    void SetState(State s) { state_ = s; }

  private:
    State state_;
};

enum class SystemVariableType { PageNo, AbsolutePageNo, PrintDate, PrintDateTime };

class TppSystemVariable : public TppTextComponent {
  public:
    explicit TppSystemVariable(std::string name = "",
                               SystemVariableType type = SystemVariableType::PageNo)
        : TppTextComponent(ComponentKind::SystemVariable, std::move(name)), VarType(type) {}
    SystemVariableType VarType;
    // A number pattern for page numbers, a date pattern for dates; empty gives the
    // plain number or the short date format.
    std::string DisplayFormat;
};

// The text of `value` as a field component prints it.
std::string FormatFieldValue(const core::Variant &value, const std::string &displayFormat);

} // namespace vazod::report
