// Inspection of a whole index file (Check Books): its tree, its recorded
// expression, and what became of the pages that are not in the tree.

#include <cstring>

#include "platform/softc/byte_order.h"
#include "platform/softc/ntx_index.h"

namespace softc {
namespace {

constexpr size_t kExpressionAt = 22, kExpressionRoom = 256, kFreeAt = 8;

}  // namespace

void NtxIndex::Inspect(SCDCINSPECTION* inspection) {
  *inspection = SCDCINSPECTION{};
  std::memcpy(inspection->expression, &header_[kExpressionAt], kExpressionRoom);
  inspection->expression[kExpressionRoom] = '\0';
  inspection->keyLength = static_cast<int16_t>(geometry_.key_length);

  std::vector<bool> in_tree;
  inspection->tree = SC_SUCCESS;
  try {
    CheckTree(&in_tree);
  } catch (const CorruptIndex&) {
    inspection->tree = Damaged();
    return;
  }
  uint32_t tree_pages = 0;
  for (bool in : in_tree) tree_pages += in ? 1 : 0;
  inspection->treePages = static_cast<int32_t>(tree_pages);

  // The list as the header records it, followed as far as each page is a
  // free page of the file out of the tree and not on the list already.
  std::vector<bool> listed(page_count_, false);
  uint32_t free_pages = 0;
  inspection->freeList = SC_SUCCESS;
  for (uint32_t page = GetU32(&header_[kFreeAt]); page != 0;) {
    unsigned char bytes[kPageSize];
    uint32_t next = 0;
    if (!IsEntryPageOffset(page, page_count_) || in_tree[page / kPageSize] ||
        listed[page / kPageSize] || !ReadPageBytes(page, bytes) ||
        !DecodeFreeLink(bytes, &next)) {
      inspection->freeList = SC_BADFILE;
      break;
    }
    listed[page / kPageSize] = true;
    ++free_pages;
    page = next;
  }
  inspection->freePages = static_cast<int32_t>(free_pages);
  inspection->unusedPages = static_cast<int32_t>(page_count_ - 1 - tree_pages - free_pages);
}

}  // namespace softc

int16_t SCDCINSPECT(const char* fileName, SCDCINSPECTION* inspection) {
  if (inspection == nullptr) return SC_BADDATA;
  softc::NtxIndex index;
  const int16_t opened = index.Open(fileName, true);
  if (opened < 0) return opened;
  index.Inspect(inspection);
  return index.Close();
}
