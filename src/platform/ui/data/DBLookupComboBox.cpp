/*
 * Shows a dataset's rows in a combo box and keeps the chosen key across reopenings of the list.
 * key_ holds the wanted key apart from the selected row, so ShowKey can find its row again after
 * each model reset or change of field. SetKeyValue and Chosen also move the dataset, whereas
 * ShowKey only reads through the model.
 */
#include "ui/data/DBLookupComboBox.h"

#include "db/TDataSet.h"
#include "ui/Dispatch.h"

namespace vazod::ui {

TDBLookupComboBox::TDBLookupComboBox(QWidget *parent, const char *name)
    : QComboBox(parent), model_(new TDataSetModel(this)) {
    setObjectName(name);
    setEditable(false);
    setModel(model_);
    model_->OnReset = [this] { ShowKey(); };
    // Only what the user picks moves the list; showing a key programmatically does not.
    connect(this, &QComboBox::activated, this, [this](int row) { Chosen(row); });
}

TDBLookupComboBox::~TDBLookupComboBox() {
    // The model is deleted after this class's members, so it must not call ShowKey by then.
    model_->OnReset = nullptr;
}

void TDBLookupComboBox::SetListSource(db::TDataSource *source) {
    model_->SetDataSource(source);
}

void TDBLookupComboBox::SetKeyField(const std::string &name) {
    keyField_ = name;
    ShowKey();
}

void TDBLookupComboBox::SetListField(const std::string &name) {
    listField_ = name;
    ShowKey();
}

int TDBLookupComboBox::ColumnOf(const std::string &fieldName) const {
    const db::TDataSet *ds = model_->DataSet();
    if (ds == nullptr || !ds->Active()) return -1;
    const db::TField *f = ds->FindField(fieldName);
    // A closed dataset and an unknown field both give -1, which callers take as no column.
    return f != nullptr ? f->Index() : -1;
}

core::Variant TDBLookupComboBox::KeyValue() const {
    const int column = ColumnOf(keyField_);
    // Reads the selected row, not key_, so a kept key that is missing from the list gives Null.
    if (currentIndex() < 0 || column < 0) return core::Variant::Null();
    return model_->Value(currentIndex(), column);
}

void TDBLookupComboBox::SetKeyValue(const core::Variant &value) {
    // Kept even if the lookup below fails, so the key can still show once the list has been
    // reopened with it.
    key_ = value;
    db::TDataSet *ds = model_->DataSet();
    // The order matters: Locate runs only on an open dataset with a known key field and a key that
    // is not empty.
    if (ds == nullptr || !ds->Active() || ColumnOf(keyField_) < 0 || value.IsNullOrEmpty() ||
        !ds->Locate(keyField_, value)) {
        setCurrentIndex(-1);
        return;
    }
    setCurrentIndex(model_->CurrentRow());
}

// Shows the entry of the kept key in the (re-opened) list, without moving it.
void TDBLookupComboBox::ShowKey() {
    const int list = ColumnOf(listField_);
    // If the list field is not found, the column shown so far stays.
    if (list >= 0) setModelColumn(list);
    const int key = ColumnOf(keyField_);
    int found = -1;
    if (key >= 0 && !key_.IsNullOrEmpty()) {
        const std::string wanted = key_.AsString();
        // Stops at the first match, so no further rows are asked for and the first of equal keys
        // wins. Keys are compared as text, so values of different types match if they read the
        // same. A missing key costs a walk through the whole list.
        for (int row = 0; found < 0 && model_->EnsureRow(row); ++row)
            if (model_->Value(row, key).AsString() == wanted) found = row;
    }
    setCurrentIndex(found);
}

void TDBLookupComboBox::Chosen(int row) {
    db::TDataSet *ds = model_->DataSet();
    if (ds == nullptr || !ds->Active() || row < 0) return;
    Dispatch([&] {
        // Rows count from 0 and records from 1, so picking row 2 moves to record 3.
        ds->SetRecNo(row + 1);
        // Qt has already selected the row when it reports the pick, so KeyValue reads the new one.
        // It is stored before OnClick, so a handler that reopens the list keeps the choice.
        key_ = KeyValue();
        if (OnClick) OnClick(this);
    });
}

} // namespace vazod::ui
