#pragma once
// TDBLookupComboBox: a drop-down list whose entries are the records of a list
// dataset (through a data source): it shows ListField and keys on KeyField.
// Setting KeyValue, or the user choosing an entry, moves the list dataset to that
// record; a key the list lacks leaves the box blank (KeyValue Null) and the list
// where it was. The box does not follow later moves of the list dataset. When the
// list re-opens, the box shows the entry of its key again (blank if gone).
//
// The data source must outlive the box, or be unset first.

#include <string>

#include <QComboBox>

#include "core/Variant.h"
#include "ui/Form.h"
#include "ui/data/DataSetModel.h"

namespace vazod::ui {

class TDBLookupComboBox : public QComboBox {
  public:
    TDBLookupComboBox(QWidget *parent, const char *name);
    ~TDBLookupComboBox() override;

    void SetListSource(db::TDataSource *source);
    db::TDataSource *ListSource() const { return model_->DataSource(); }
    // Field names, found without regard to case; set them before the list opens.
    void SetKeyField(const std::string &name);
    const std::string &KeyField() const { return keyField_; }
    void SetListField(const std::string &name);
    const std::string &ListField() const { return listField_; }

    // The key of the entry shown; Null when the box is blank.
    core::Variant KeyValue() const;
    void SetKeyValue(const core::Variant &value);
    // The text shown ("" when blank).
    std::string Text() const { return currentText().toStdString(); }

    // The user chose an entry (the list dataset is on it already).
    TNotifyEvent OnClick;

  private:
    int ColumnOf(const std::string &fieldName) const;
    void ShowKey();
    void Chosen(int row);

    TDataSetModel *model_;
    std::string keyField_;
    std::string listField_;
    core::Variant key_ = core::Variant::Null();
};

} // namespace vazod::ui
