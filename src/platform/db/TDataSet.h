#pragma once
// The dataset every query is: open/close, the current record and its fields, moving
// through the records, master-detail notification of its data sources, and edits of
// cached records. Records stream from the database as the dataset moves forward;
// the last few stay at hand for stepping back (RowWindow). With CacheRows (or cached
// updates) every record stays. Past its first few hundred records, a result the
// engine lets another thread read is read ahead on a thread of its own (RowPrefetch):
// its statement's steps overlap the work done on each record.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Variant.h"
#include "db/RowWindow.h"
#include "db/TField.h"

namespace vazod::db {

class TDataSource;
class RowPrefetch;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit };

class TDataSet {
  public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet &) = delete;
    TDataSet &operator=(const TDataSet &) = delete;

    std::string Name; // component name, used in messages ("Q_Relatorio: Field 'X' not found")

    void Open();
    void Close();
    bool Active() const { return state_ != TDataSetState::dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    TDataSetState State() const { return state_; }

    void First();
    void Next();
    void Prior();
    void Last();
    // Moves to the 1-based record number (reading on or re-running as needed).
    void SetRecNo(int64_t recNo);
    int64_t RecNo() const { return Active() && !IsEmpty() ? current_ + 1 : 0; }
    bool Eof() const { return Settled().eof_; }
    bool Bof() const { return Settled().bof_; }
    bool IsEmpty() const { return Settled().empty_; }
    // Number of records of the result; counts them without moving (see RowCount).
    int64_t RecordCount();
    // Moves to the first record whose field equals the value; false (position kept)
    // when there is none.
    bool Locate(const std::string &fieldName, const core::Variant &value);

    // For views that show many records at once (grids): the record at a 0-based index,
    // without moving the current record or telling anyone. A dataset that keeps every
    // record (CacheRows) reads forward as far as asked; otherwise only the records
    // still at hand are given. Null past the last record and when closed.
    const Row *PeekRow(int64_t index);
    // Reads on, without moving, up to `count` records past the current one, so that
    // PeekRow gives them; a bounded window keeps half of its records before the
    // current one for stepping back. Returns how many are at hand.
    int64_t ReadAhead(int64_t count);
    // The most ReadAhead gives.
    int64_t ReadAheadLimit() const;
    // Every record of the result has been read from the database.
    bool AllRowsFetched() const { return Settled().exhausted_; }
    // Changes each time the records are read anew (open, close, re-run), so a view
    // knows that what it has shown is stale.
    uint64_t RecordsVersion() const { return Settled().recordsVersion_; }

    // Fields of the open statement.
    class TFields {
      public:
        explicit TFields(TDataSet &ds) : ds_(ds) {}
        TField &operator[](int i) const;
        int Count() const { return static_cast<int>(ds_.fields_.size()); }

      private:
        TDataSet &ds_;
    };
    TFields Fields{*this};
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    // Changes whenever the fields are made anew (another text, or the first open),
    // never to a value another set of fields of any dataset had: what holds on to
    // fields found by name compares it to know they are still these.
    uint64_t FieldsGeneration() const { return fieldsGeneration_; }
    TField &FieldByName(const std::string &name) const;
    TField *FindField(std::string_view name) const;
    // Type a field takes whatever the database declares (a persistent field's type:
    // e.g. a date computed by an expression). Applies from the next statement prepared.
    void SetFieldType(const std::string &name, TFieldType type);

    // Edits of the current record; only a dataset with cached records can be edited,
    // and only the cache changes.
    void Edit();
    void Post();
    void Cancel();
    virtual bool CanModify() const { return CacheRows; }

    // Keep every record in memory (grids that scroll back, cached updates).
    bool CacheRows = false;
    // How many records before the current one stay at hand when not caching.
    size_t RowWindowSize = 256;

    std::function<void(TDataSet &)> AfterOpen;
    std::function<void(TDataSet &)> BeforeClose;
    std::function<void(TDataSet &)> AfterClose;
    std::function<void(TDataSet &)> AfterScroll;

    // Called by the field objects and data sources.
    const FieldData &CurrentField(int index) const;
    FieldData &EditableField(int index);
    void AttachSource(TDataSource *source);
    void DetachSource(TDataSource *source);

  protected:
    // Runs the statement from its start; the cursor is then positioned before row 1.
    virtual dbe::Cursor &ExecuteCursor() = 0;
    // Whether the cursor was prepared anew since the fields were made.
    virtual bool StatementChanged() const = 0;
    virtual void AcknowledgeStatement() = 0;
    // Counts the records of the statement without disturbing the open cursor.
    virtual int64_t CountRows() = 0;
    virtual void InternalClose() {}
    // Whether a long result may be read ahead on a thread of its own.
    virtual bool ReadAheadAllowed() const { return true; }

    // Re-runs the statement and returns to the first record (a detail whose master
    // moved). Only for an active dataset.
    void Refresh();
    // A detail whose master moved: re-run now when a view or another detail follows
    // this dataset, else when its records are next asked for. A master that moves
    // several times before anyone reads the detail (the report steps back to print
    // a group's footer, and forward again) costs one run, for where it stopped.
    void MasterMoved();
    void NotifySources();
    void NotifyStateChange();

  private:
    void BuildFields(dbe::Cursor &cursor);
    void Restart();
    bool FetchOne();
    // The rows the prefetch thread read ahead are dropped; the cursor is ours again.
    void StopPrefetch();
    void MoveTo(int64_t index);
    void RequireActive(const char *operation) const;
    void Scrolled();
    // This dataset, with a pending re-run done (see MasterMoved).
    const TDataSet &Settled() const;

    TDataSetState state_ = TDataSetState::dsInactive;
    dbe::Cursor *cursor_ = nullptr;
    std::vector<std::unique_ptr<TField>> fields_;
    // Field names are case-insensitive: looked up as given, without an upper-case copy
    // (every value a report prints is read by name).
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const;
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    std::unordered_map<std::string, int, NameHash, NameEqual> fieldIndex_; // name -> index
    std::unordered_map<std::string, TFieldType> fieldTypes_;
    uint64_t fieldsGeneration_ = 0;
    RowWindow rows_;
    // A long result is read ahead on a thread of its own (the cursor allowing it).
    std::unique_ptr<RowPrefetch> prefetch_;
    int64_t current_ = 0;
    bool eof_ = true, bof_ = true, empty_ = true, exhausted_ = false;
    bool refreshPending_ = false;
    int64_t knownCount_ = -1;
    uint64_t recordsVersion_ = 0;
    Row editBackup_;
    std::vector<TDataSource *> sources_;
};

} // namespace vazod::db
