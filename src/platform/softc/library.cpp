// The library's entry points: the slot table shared by tables and indexes,
// and the SC* operations over it.

#include <algorithm>
#include <cerrno>
#include <memory>
#include <variant>
#include <vector>

#include "platform/softc/dates.h"
#include "platform/softc/dbf_table.h"
#include "platform/softc/file_store.h"
#include "platform/softc/ntx_index.h"
#include "platform/softc/numeric_field.h"
#include "platform/softc/softc.h"

namespace {

using Slot = std::variant<std::monostate, std::unique_ptr<softc::DbfTable>,
                          std::unique_ptr<softc::NtxIndex>>;

// Handle counts below this many are kept by the process itself.
constexpr int kReservedHandles = 5;
constexpr int kMostSlots = 250;

std::vector<Slot>& Slots() {
  static std::vector<Slot> slots;
  return slots;
}

softc::DbfTable* TableAt(int16_t handle) {
  auto& slots = Slots();
  if (handle < 0 || handle >= static_cast<int>(slots.size())) return nullptr;
  auto* table = std::get_if<std::unique_ptr<softc::DbfTable>>(&slots[static_cast<size_t>(handle)]);
  return table != nullptr ? table->get() : nullptr;
}

softc::NtxIndex* IndexAt(int16_t handle) {
  auto& slots = Slots();
  if (handle < 0 || handle >= static_cast<int>(slots.size())) return nullptr;
  auto* index = std::get_if<std::unique_ptr<softc::NtxIndex>>(&slots[static_cast<size_t>(handle)]);
  return index != nullptr ? index->get() : nullptr;
}

// Calls work(table or index) for every open slot; the last error, else 0.
template <typename Work>
int16_t ForEachOpenFile(Work work) {
  int16_t result = SC_SUCCESS;
  for (Slot& slot : Slots()) {
    int16_t done = SC_SUCCESS;
    if (auto* table = std::get_if<std::unique_ptr<softc::DbfTable>>(&slot)) {
      done = work(**table);
    } else if (auto* index = std::get_if<std::unique_ptr<softc::NtxIndex>>(&slot)) {
      done = work(**index);
    }
    if (done < 0) result = done;
  }
  return result;
}

// After a rollback every open table and index reads its state from its
// file again.
int16_t ReloadOpenFiles() {
  softc::ForgetSoundTrees();
  return ForEachOpenFile([](auto& file) { return file.Reload(); });
}

int FreeSlot() {
  auto& slots = Slots();
  for (size_t i = 0; i < slots.size(); ++i) {
    if (std::holds_alternative<std::monostate>(slots[i])) return static_cast<int>(i);
  }
  return -1;
}

// The library's result for what the file store did. An open refused by the
// system leaves its reason in errno, for the caller's message.
int16_t ResultOf(const softc::StoreResult& done) {
  using softc::StoreCode;
  switch (done.code) {
    case StoreCode::kDone:
      return SC_SUCCESS;
    case StoreCode::kNoFile:
      return SC_NOFILE;
    case StoreCode::kCannotOpen:
      errno = done.failure.error;
      return SC_BADOPEN;
    case StoreCode::kWriteFailed:
      return SC_WRITEFAIL;
    case StoreCode::kJournal:
      return SC_JOURNAL;
    case StoreCode::kDamagedJournal:
      return SC_BADJOURNAL;
    case StoreCode::kBadState:
      return SC_BADSTATE;
    case StoreCode::kUnapplied:
      return SC_UNAPPLIED;
  }
  return SC_BADSTATE;
}

// Opens a table or an index into the lowest free slot.
template <typename File, typename... Options>
int16_t OpenInto(int16_t* handle, const char* fileName, Options... options) {
  if (handle == nullptr) return SC_BADDATA;
  *handle = -1;
  const int slot = FreeSlot();
  if (slot < 0) return SC_NOHNDL;
  auto file = std::make_unique<File>();
  const int16_t result = file->Open(fileName, options...);
  if (result < 0) return result;
  Slots()[static_cast<size_t>(slot)] = std::move(file);
  *handle = static_cast<int16_t>(slot);
  return SC_SUCCESS;
}

}  // namespace

int16_t SCDINIT(int16_t handleCount, int16_t /*options: date style 1 is the only one*/) {
  const int count = handleCount - kReservedHandles;
  if (count < 1 || count > kMostSlots) return SC_BADDATA;
  SCDTERM();
  Slots().resize(static_cast<size_t>(count));
  return SC_SUCCESS;
}

int16_t SCDTERM() {
  const int16_t result = ForEachOpenFile([](auto& file) { return file.Close(); });
  Slots().clear();
  const int16_t journal = ResultOf(softc::FileStore::Get().CloseJournal());
  return journal < 0 ? journal : result;
}

int16_t SCDJOPEN(const char* journalFile) {
  if (journalFile == nullptr || *journalFile == '\0') return SC_BADDATA;
  const int16_t result = ResultOf(softc::FileStore::Get().OpenJournal(journalFile));
  // The recovery may have changed files that are open already.
  ReloadOpenFiles();
  return result;
}

int16_t SCDJSALVAGE(const char* journalFile, int32_t* carriedOut) {
  if (journalFile == nullptr || *journalFile == '\0' || carriedOut == nullptr) return SC_BADDATA;
  softc::FileStore& store = softc::FileStore::Get();
  const int16_t opened = ResultOf(store.OpenJournal(journalFile, true));
  *carriedOut = store.CarriedOut();
  return opened;
}

int16_t SCDJCLOSE() {
  // An operation in progress is dropped with the journal.
  const bool rolledBack = softc::FileStore::Get().InOperation();
  const int16_t result = ResultOf(softc::FileStore::Get().CloseJournal());
  if (rolledBack) ReloadOpenFiles();
  return result;
}

int16_t SCDJBEGIN() {
  return ResultOf(softc::FileStore::Get().Begin());
}

int16_t SCDJCOMMIT() {
  const int16_t result = ResultOf(softc::FileStore::Get().Commit());
  // A refused commit was rolled back.
  if (result < 0 && result != SC_BADSTATE) ReloadOpenFiles();
  return result;
}

int16_t SCDJABORT() {
  if (!softc::FileStore::Get().InOperation()) return SC_BADSTATE;
  softc::FileStore::Get().Abort();
  return ReloadOpenFiles();
}

int16_t SCDJFAULT(char* dest, int16_t room) {
  if (dest == nullptr || room < 1) return SC_BADDATA;
  const std::string& name = softc::FileStore::Get().Fault().path;
  const size_t kept = std::min(name.size(), static_cast<size_t>(room - 1));
  name.copy(dest, kept);
  dest[kept] = '\0';
  return name.empty() ? SC_EMPTY : SC_SUCCESS;
}

int16_t SCDFDELETE(const char* fileName) {
  if (fileName == nullptr || *fileName == '\0') return SC_BADDATA;
  return ResultOf(softc::FileStore::Get().Remove(fileName));
}

int16_t SCDDCREATE(const char* fileName, int16_t fieldCount, const SCDDFIELD* fields,
                   int16_t tableType) {
  if (tableType != 6) return SC_BADDATA;
  return softc::CreateTable(fileName, fieldCount, fields);
}

int16_t SCDDOPENX(int16_t* handle, const char* fileName, int16_t mode) {
  return OpenInto<softc::DbfTable>(handle, fileName, mode == SC_INSPECT);
}

int16_t SCDDCLOSE(int16_t handle) {
  softc::DbfTable* table = TableAt(handle);
  if (table == nullptr) return SC_BADHNDL;
  const int16_t result = table->Close();
  Slots()[static_cast<size_t>(handle)] = std::monostate{};
  return result;
}

int16_t SCDDRGET(int16_t handle, int32_t recordNumber) {
  softc::DbfTable* table = TableAt(handle);
  if (table == nullptr) return SC_BADHNDL;
  return table->ReadRecord(recordNumber);
}

int16_t SCDDRPUT(int16_t handle, int32_t* recordNumber, int16_t mode) {
  softc::DbfTable* table = TableAt(handle);
  if (table == nullptr) return SC_BADHNDL;
  return table->WriteRecord(recordNumber, mode);
}

int16_t SCDDRDEL(int16_t handle, int32_t recordNumber) {
  softc::DbfTable* table = TableAt(handle);
  if (table == nullptr) return SC_BADHNDL;
  return table->DeleteRecord(recordNumber);
}

int16_t SCDDFGET(int16_t handle, int16_t field, void* dest) {
  softc::DbfTable* table = TableAt(handle);
  if (table == nullptr) return SC_BADHNDL;
  return table->GetField(field, dest);
}

int16_t SCDDFGETS(int16_t handle, int16_t field, char* dest) {
  softc::DbfTable* table = TableAt(handle);
  if (table == nullptr) return SC_BADHNDL;
  return table->GetFieldText(field, dest);
}

int16_t SCDDFNGETS(int16_t handle, const char* fieldName, char* dest) {
  softc::DbfTable* table = TableAt(handle);
  if (table == nullptr) return SC_BADHNDL;
  return table->GetFieldTextByName(fieldName, dest);
}

int16_t SCDDFPUT(int16_t handle, int16_t field, const void* source) {
  softc::DbfTable* table = TableAt(handle);
  if (table == nullptr) return SC_BADHNDL;
  return table->PutField(field, source);
}

int16_t SCDDFINFO(int16_t handle, int16_t field, SCDDFIELD* info) {
  softc::DbfTable* table = TableAt(handle);
  if (table == nullptr) return SC_BADHNDL;
  return table->FieldInfo(field, info);
}

int16_t SCDDFNUMBER(const char* stored, int16_t width, double* value) {
  if (stored == nullptr || value == nullptr || width < 0) return SC_BADDATA;
  const bool ok = softc::ParseNumericField(stored, width, value);
  if (!ok) *value = 0.0;
  return ok ? SC_SUCCESS : SC_BADDATA;
}

int16_t SCDCCREATE(const char* fileName, int16_t keyType, const char* keyExpression,
                   int16_t keyLength, int16_t decimals) {
  return softc::CreateIndex(fileName, keyType, keyExpression, keyLength, decimals);
}

int16_t SCDCOPENX(int16_t* handle, const char* fileName, int16_t /*mode*/) {
  return OpenInto<softc::NtxIndex>(handle, fileName);
}

int16_t SCDCCLOSE(int16_t handle) {
  softc::NtxIndex* index = IndexAt(handle);
  if (index == nullptr) return SC_BADHNDL;
  const int16_t result = index->Close();
  Slots()[static_cast<size_t>(handle)] = std::monostate{};
  return result;
}

int16_t SCDCKDATE(char* dest, const char* dateText, int16_t style) {
  if (dest == nullptr || style != 1) return SC_BADDATA;
  std::optional<std::string> key = softc::StoredDateFromText(dateText);
  if (!key) return SC_BADDATE;
  key->copy(dest, key->size());
  dest[key->size()] = '\0';
  return SC_SUCCESS;
}

int16_t SCDCKADD(int16_t handle, const char* key, int32_t recordNumber) {
  softc::NtxIndex* index = IndexAt(handle);
  if (index == nullptr) return SC_BADHNDL;
  return index->Add(key, recordNumber);
}

int16_t SCDCKDEL(int16_t handle, const char* key, int32_t recordNumber) {
  softc::NtxIndex* index = IndexAt(handle);
  if (index == nullptr) return SC_BADHNDL;
  return index->Remove(key, recordNumber);
}

int16_t SCDCKFIND(int16_t handle, char* key, int32_t* recordNumber, int16_t mode) {
  softc::NtxIndex* index = IndexAt(handle);
  if (index == nullptr) return SC_BADHNDL;
  if (mode != 1) return SC_BADDATA;
  return index->FindPrefix(key, recordNumber);
}

int16_t SCDCCHECK(int16_t handle) {
  softc::NtxIndex* index = IndexAt(handle);
  if (index == nullptr) return SC_BADHNDL;
  return index->Check();
}

int16_t SCDCKTOP(int16_t handle, char* key, int32_t* recordNumber) {
  softc::NtxIndex* index = IndexAt(handle);
  if (index == nullptr) return SC_BADHNDL;
  return index->Top(key, recordNumber);
}

int16_t SCDCKNEXT(int16_t handle, char* key, int32_t* recordNumber) {
  softc::NtxIndex* index = IndexAt(handle);
  if (index == nullptr) return SC_BADHNDL;
  return index->Next(key, recordNumber);
}

int16_t SCDCKLOAD(int16_t handle, int32_t count, const char* keys, const int32_t* records) {
  softc::NtxIndex* index = IndexAt(handle);
  if (index == nullptr) return SC_BADHNDL;
  return index->Load(count, keys, records);
}
