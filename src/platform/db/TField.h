#pragma once
// A field of a dataset: one column of the current record, read with the accessor of
// the wanted type. Field objects live as long as their query's statement: a query
// re-opened with the same statement (a detail on every master row) keeps them, so a
// caller may hold on to the result of FieldByName.

#include <cstdint>
#include <optional>
#include <string>

#include "core/DateTime.h"
#include "core/Variant.h"

namespace vazod::db {

class TDataSet;
struct FieldData;

// The engine's columns give the first seven; the others are declared types a
// persistent field can take (SetFieldType), as the host's datasets had them.
enum class TFieldType {
    ftUnknown,
    ftString,
    ftInteger,
    ftFloat,
    ftDateTime,
    ftMemo,
    ftBlob,
    ftSmallint,
    ftBoolean,
    ftCurrency, // shown as money: "R$ 1.234,56"
    ftBCD,      // an exact decimal, shown like a float
    ftDate,
    ftTime,
};

const char *FieldTypeName(TFieldType t);

class TField {
  public:
    TField(TDataSet &dataSet, int index, std::string name, TFieldType type);

    const std::string &FieldName() const { return name_; }
    int Index() const { return index_; }
    TFieldType DataType() const { return type_; }
    TDataSet &DataSet() const { return dataSet_; }

    // The caption grids and exports show: DisplayLabel when set, else the name.
    std::string DisplayLabel() const { return label_.empty() ? name_ : label_; }
    void SetDisplayLabel(std::string label) { label_ = std::move(label); }
    std::string DisplayName() const { return DisplayLabel(); }
    bool Visible = true;

    bool IsNull() const;
    // Text of the value: numbers by the library's format settings, date-time fields
    // as date (and time when not midnight); NULL gives "".
    std::string AsString() const;
    // The value as the field shows it: AsString, except money for a currency field,
    // "True"/"False" for a boolean, the date or the time alone for date and time fields.
    std::string DisplayText() const;
    double AsFloat() const;             // NULL gives 0; text must be a number (EConvertError)
    int32_t AsInteger() const;          // rounded; NULL gives 0
    core::TDateTime AsDateTime() const; // NULL gives 0
    bool AsBoolean() const;
    // Null, Double (float fields), Integer, Date, or String.
    core::Variant AsVariant() const;
    // The number the current record holds, as stored (a date as its day number): none
    // for NULL and for a text (which AsFloat would convert). For checks of every record.
    std::optional<double> StoredNumber() const;
    core::Variant Value() const { return AsVariant(); }
    // The same readings of this field's value in any record (a grid's row).
    std::string TextOf(const FieldData &data) const;
    core::Variant VariantOf(const FieldData &data) const;

    // Editing (a dataset in edit state with cached rows only).
    void SetAsString(const std::string &v);
    void SetAsFloat(double v);
    void SetAsInteger(int32_t v);
    void SetAsDateTime(core::TDateTime v);
    void SetAsVariant(const core::Variant &v);
    void Clear();

  private:
    friend class TDataSet;
    const FieldData &Data() const;
    FieldData &EditableData();
    double Number() const;
    static double NumberOf(const FieldData &data);

    TDataSet &dataSet_;
    int index_;
    std::string name_;
    TFieldType type_;
    std::string label_;
};

} // namespace vazod::db
