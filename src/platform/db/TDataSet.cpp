#include "db/TDataSet.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "core/Exceptions.h"
#include "core/Text.h"
#include "db/DbError.h"
#include "db/EachOf.h"
#include "db/RowPrefetch.h"
#include "db/TDataSource.h"

namespace vazod::db {

namespace {

const FieldData &NullField() {
    static const FieldData null;
    return null;
}

TFieldType TypeOfColumn(dbe::ColumnType t) {
    switch (t) {
    case dbe::ColumnType::Integer: return TFieldType::ftInteger;
    case dbe::ColumnType::Float: return TFieldType::ftFloat;
    case dbe::ColumnType::Text: return TFieldType::ftString;
    case dbe::ColumnType::Date: return TFieldType::ftDateTime;
    case dbe::ColumnType::Blob: return TFieldType::ftBlob;
    case dbe::ColumnType::Unknown: break;
    }
    return TFieldType::ftUnknown;
}

TFieldType TypeOfValue(dbe::Value::Kind k) {
    switch (k) {
    case dbe::Value::Kind::Integer:
    case dbe::Value::Kind::Float: return TFieldType::ftFloat; // Oracle numbers are NUMBER
    case dbe::Value::Kind::Date: return TFieldType::ftDateTime;
    default: return TFieldType::ftString;
    }
}

bool Matches(const TField &field, const core::Variant &value) {
    if (value.IsNullOrEmpty()) return field.IsNull();
    if (field.IsNull()) return false;
    if (value.IsNumber() || value.Type() == core::VarType::Date) {
        try {
            return field.AsFloat() == value.AsFloat();
        } catch (const core::EConvertError &) {
            return false;
        }
    }
    return field.AsString() == value.AsString();
}

} // namespace

TDataSet::TDataSet() = default;

TDataSet::~TDataSet() {
    for (TDataSource *s : std::vector<TDataSource *>(sources_))
        s->DataSetDestroyed();
}

void TDataSet::RequireActive(const char *operation) const {
    if (!Active())
        throw core::EDatabaseError((Name.empty() ? std::string() : Name + ": ") +
                                   "Cannot perform this operation on a closed dataset (" +
                                   operation + ")");
}

namespace {

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

size_t TDataSet::NameHash::operator()(std::string_view name) const {
    size_t h = 14695981039346656037ull; // FNV-1a over the upper-case letters
    for (char c : name)
        h = (h ^ static_cast<unsigned char>(AsciiUpper(c))) * 1099511628211ull;
    return h;
}

bool TDataSet::NameEqual::operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

void TDataSet::BuildFields(dbe::Cursor &cursor) {
    static std::atomic<uint64_t> generations{0};
    fieldsGeneration_ = ++generations;
    fields_.clear();
    fieldIndex_.clear();
    for (int i = 0; i < cursor.ColumnCount(); ++i) {
        std::string name = cursor.ColumnName(i);
        const std::string base = name;
        for (int n = 1; fieldIndex_.count(name); ++n)
            name = base + "_" + std::to_string(n); // repeated column names, as the BDE does
        const std::string key = core::UpperCase(name);
        auto declared = fieldTypes_.find(key);
        const TFieldType type =
            declared != fieldTypes_.end() ? declared->second : TypeOfColumn(cursor.DeclaredType(i));
        fields_.push_back(std::make_unique<TField>(*this, i, name, type));
        fieldIndex_[key] = i;
    }
}

namespace {

// Records read before the rest of a result is read ahead on a thread: a short result
// (a lookup, a document's lines) ends before it would pay.
constexpr int64_t kPrefetchAfter = 256;
constexpr size_t kPrefetchRows = 256;

} // namespace

void TDataSet::StopPrefetch() {
    prefetch_.reset();
}

bool TDataSet::FetchOne() {
    if (exhausted_) return false;
    if (!prefetch_ && rows_.End() >= kPrefetchAfter && cursor_->ReadsOnAnotherThread() &&
        ReadAheadAllowed())
        prefetch_ = std::make_unique<RowPrefetch>(*cursor_, FieldCount(), kPrefetchRows);
    bool got = false;
    if (prefetch_) {
        Row row;
        try {
            got = EngineCall([&] { return prefetch_->Next(row); });
        } catch (...) {
            prefetch_.reset(); // the cursor stopped there, as it does read here
            throw;
        }
        if (got) {
            rows_.Push(row);
            if (!row.empty()) prefetch_->Recycle(std::move(row));
        } else {
            prefetch_.reset();
        }
    } else {
        got = EngineCall([&] { return cursor_->Next(); });
        if (got) rows_.Push(*cursor_, FieldCount());
    }
    if (!got) {
        exhausted_ = true;
        knownCount_ = rows_.End();
        return false;
    }
    if (rows_.End() == 1) // fields of expressions take the type of their first value
        for (auto &f : fields_)
            if (f->type_ == TFieldType::ftUnknown &&
                !rows_.At(0)[static_cast<size_t>(f->index_)].IsNull())
                f->type_ = TypeOfValue(rows_.At(0)[static_cast<size_t>(f->index_)].kind);
    return true;
}

void TDataSet::Open() {
    if (Active()) return;
    dbe::Cursor &cursor = ExecuteCursor();
    cursor_ = &cursor;
    if (StatementChanged() || fields_.empty()) {
        BuildFields(cursor);
        AcknowledgeStatement();
    }
    rows_.Reset(CacheRows ? 0 : std::max<size_t>(RowWindowSize, 1));
    exhausted_ = false;
    knownCount_ = -1;
    current_ = 0;
    state_ = TDataSetState::dsBrowse;
    try {
        empty_ = !FetchOne();
    } catch (...) {
        state_ = TDataSetState::dsInactive;
        cursor_->Close();
        throw;
    }
    eof_ = empty_;
    bof_ = true;
    ++recordsVersion_;
    NotifyStateChange(); // before AfterOpen, which may adjust the views' columns
    if (AfterOpen) AfterOpen(*this);
    NotifySources();
}

void TDataSet::Close() {
    if (!Active()) return;
    if (BeforeClose) BeforeClose(*this); // what it reads is the master's current record
    refreshPending_ = false;
    if (state_ == TDataSetState::dsEdit) Cancel();
    StopPrefetch();
    InternalClose();
    if (cursor_) cursor_->Close();
    cursor_ = nullptr;
    state_ = TDataSetState::dsInactive;
    rows_.Clear();
    eof_ = bof_ = empty_ = true;
    ++recordsVersion_;
    NotifyStateChange();
    if (AfterClose) AfterClose(*this);
}

void TDataSet::Restart() {
    StopPrefetch();
    cursor_ = &ExecuteCursor();
    ++recordsVersion_;
    rows_.Clear();
    exhausted_ = false;
    current_ = 0;
    empty_ = !FetchOne();
}

void TDataSet::MoveTo(int64_t index) {
    if (empty_) return;
    if (!rows_.Has(index) && index < rows_.End())
        Restart(); // before the window: run again from the start
    while (!empty_ && rows_.End() <= index) {
        if (!FetchOne()) {
            current_ = rows_.End() - 1;
            eof_ = true;
            return;
        }
    }
    if (empty_) return;
    current_ = index;
    eof_ = false;
}

void TDataSet::Scrolled() {
    if (AfterScroll) AfterScroll(*this);
    NotifySources();
}

void TDataSet::First() {
    RequireActive("First");
    Settled();
    if (state_ == TDataSetState::dsEdit) Post();
    MoveTo(0);
    bof_ = true;
    eof_ = empty_;
    Scrolled();
}

void TDataSet::Next() {
    RequireActive("Next");
    Settled();
    if (state_ == TDataSetState::dsEdit) Post();
    if (eof_) return;
    const int64_t before = current_;
    MoveTo(current_ + 1);
    bof_ = false;
    if (current_ != before) Scrolled();
}

void TDataSet::Prior() {
    RequireActive("Prior");
    Settled();
    if (state_ == TDataSetState::dsEdit) Post();
    if (empty_ || current_ == 0) {
        bof_ = true;
        return;
    }
    MoveTo(current_ - 1);
    eof_ = false;
    bof_ = false;
    Scrolled();
}

void TDataSet::Last() {
    RequireActive("Last");
    Settled();
    if (state_ == TDataSetState::dsEdit) Post();
    while (FetchOne()) {
    }
    if (!empty_) current_ = rows_.End() - 1;
    eof_ = true;
    bof_ = empty_;
    Scrolled();
}

void TDataSet::SetRecNo(int64_t recNo) {
    RequireActive("RecNo");
    Settled();
    if (state_ == TDataSetState::dsEdit) Post();
    MoveTo(std::max<int64_t>(recNo - 1, 0));
    bof_ = current_ == 0;
    Scrolled();
}

int64_t TDataSet::RecordCount() {
    RequireActive("RecordCount");
    Settled();
    if (knownCount_ < 0) knownCount_ = exhausted_ ? rows_.End() : CountRows();
    return knownCount_;
}

bool TDataSet::Locate(const std::string &fieldName, const core::Variant &value) {
    RequireActive("Locate");
    Settled();
    if (state_ == TDataSetState::dsEdit) Post();
    const TField &field = FieldByName(fieldName);
    if (empty_) return false;
    const int64_t saved = current_;
    const bool savedEof = eof_, savedBof = bof_;
    for (int64_t i = 0;; ++i) {
        MoveTo(i);
        if (eof_ && current_ != i) break;
        if (Matches(field, value)) {
            eof_ = false;
            bof_ = i == 0;
            Scrolled();
            return true;
        }
    }
    MoveTo(saved);
    eof_ = savedEof;
    bof_ = savedBof;
    return false;
}

const Row *TDataSet::PeekRow(int64_t index) {
    if (!Active() || Settled().empty_ || index < 0) return nullptr;
    // Reading on drops old records from a bounded window, perhaps the current one.
    while (rows_.KeepsAll() && rows_.End() <= index)
        if (!FetchOne()) break;
    return rows_.Has(index) ? &rows_.At(index) : nullptr;
}

int64_t TDataSet::ReadAheadLimit() const {
    return rows_.KeepsAll() ? std::numeric_limits<int64_t>::max()
                            : static_cast<int64_t>(rows_.Capacity() / 2);
}

int64_t TDataSet::ReadAhead(int64_t count) {
    if (!Active() || Settled().empty_ || eof_) return 0;
    if (!rows_.KeepsAll()) count = std::min(count, ReadAheadLimit());
    while (rows_.End() <= current_ + count)
        if (!FetchOne()) break;
    return std::max<int64_t>(0, std::min(rows_.End() - 1 - current_, count));
}

TField &TDataSet::TFields::operator[](int i) const {
    if (i < 0 || i >= Count())
        throw core::EDatabaseError((ds_.Name.empty() ? std::string() : ds_.Name + ": ") +
                                   "Field index out of range (" + std::to_string(i) + ")");
    return *ds_.fields_[static_cast<size_t>(i)];
}

TField *TDataSet::FindField(std::string_view name) const {
    auto it = fieldIndex_.find(name);
    return it == fieldIndex_.end() ? nullptr : fields_[static_cast<size_t>(it->second)].get();
}

TField &TDataSet::FieldByName(const std::string &name) const {
    if (TField *f = FindField(name)) return *f;
    throw core::EDatabaseError((Name.empty() ? std::string() : Name + ": ") + "Field '" + name +
                               "' not found");
}

void TDataSet::SetFieldType(const std::string &name, TFieldType type) {
    fieldTypes_[core::UpperCase(name)] = type;
}

const FieldData &TDataSet::CurrentField(int index) const {
    RequireActive("field value");
    Settled();
    if (empty_) return NullField();
    return rows_.At(current_)[static_cast<size_t>(index)];
}

FieldData &TDataSet::EditableField(int index) {
    if (state_ != TDataSetState::dsEdit)
        throw core::EDatabaseError((Name.empty() ? std::string() : Name + ": ") +
                                   "Dataset not in edit or insert mode");
    return rows_.At(current_)[static_cast<size_t>(index)];
}

void TDataSet::Edit() {
    RequireActive("Edit");
    Settled();
    if (state_ == TDataSetState::dsEdit) return;
    if (!CanModify())
        throw core::EDatabaseError((Name.empty() ? std::string() : Name + ": ") +
                                   "Cannot modify a read-only dataset");
    if (empty_)
        throw core::EDatabaseError((Name.empty() ? std::string() : Name + ": ") +
                                   "Cannot perform this operation on an empty dataset");
    editBackup_ = rows_.At(current_);
    state_ = TDataSetState::dsEdit;
}

void TDataSet::Post() {
    if (state_ != TDataSetState::dsEdit) return;
    state_ = TDataSetState::dsBrowse;
    editBackup_.clear();
    NotifySources();
}

void TDataSet::Cancel() {
    if (state_ != TDataSetState::dsEdit) return;
    rows_.At(current_) = std::move(editBackup_);
    editBackup_.clear();
    state_ = TDataSetState::dsBrowse;
}

void TDataSet::Refresh() {
    refreshPending_ = false;
    if (!Active()) return;
    if (state_ == TDataSetState::dsEdit) Cancel();
    Restart();
    knownCount_ = -1;
    bof_ = true;
    eof_ = empty_;
    Scrolled();
}

void TDataSet::MasterMoved() {
    if (!Active()) return;
    const bool followed = std::any_of(sources_.begin(), sources_.end(),
                                      [](const TDataSource *s) { return s->Followed(); });
    if (followed)
        Refresh();
    else
        refreshPending_ = true;
}

const TDataSet &TDataSet::Settled() const {
    if (refreshPending_) {
        // The records shown are the master's current ones: reading them is not a change.
        auto &self = const_cast<TDataSet &>(*this);
        self.refreshPending_ = false;
        self.Refresh();
    }
    return *this;
}

void TDataSet::AttachSource(TDataSource *source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void TDataSet::DetachSource(TDataSource *source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void TDataSet::NotifySources() {
    EachOf(sources_, [](TDataSource *s) { s->DataChanged(); });
}

void TDataSet::NotifyStateChange() {
    EachOf(sources_, [](TDataSource *s) { s->StateChanged(); });
}

} // namespace vazod::db
