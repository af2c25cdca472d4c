#include "app/StartupPages.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

// The entry function's address, named through the symbol (C++ code may not take main's address).
extern "C" const char yarvStartupPagesMainEntry[] __asm__("main");
// The static initialisers, as the link lists them for the start-up code.
extern "C" void (*const yarvStartupPagesInitBegin[])() __asm__("__init_array_start");
extern "C" void (*const yarvStartupPagesInitEnd[])() __asm__("__init_array_end");

// Ends the block of the code that only the boot runs: app/startup-order.txt lists the functions
// the boot runs and later frames do not, then this one. Its address is all that is used.
extern "C" __attribute__((noinline)) void yarvBootCodeEnd() { __asm__ volatile(""); }

namespace yarv {

namespace {

struct StartupPagesRange {
  uintptr_t begin = 0;
  uintptr_t end = 0;
};

// The executable's code segment holding main: the first object dl_iterate_phdr reports.
int StartupPagesFindText(dl_phdr_info* info, size_t /*size*/, void* data) {
  auto* range = static_cast<StartupPagesRange*>(data);
  const auto entry = reinterpret_cast<uintptr_t>(yarvStartupPagesMainEntry);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X)) continue;
    const uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
    const uintptr_t end = begin + ph.p_memsz;
    if (entry >= begin && entry < end) {
      range->begin = begin;
      range->end = end;
      return 1;
    }
  }
  return 0;
}

struct StartupPagesReadOnlyRanges {
  StartupPagesRange at[4];
  size_t count = 0;
};

// The two helpers below serve the ordered layouts only (YARV_*_ORDERED).

// The executable's segments that are only ever read (neither written nor run), less any part
// that is read-only after relocation (RELRO: those pages were written at load).
[[maybe_unused]] int StartupPagesFindReadOnly(dl_phdr_info* info, size_t /*size*/, void* data) {
  auto* ranges = static_cast<StartupPagesReadOnlyRanges*>(data);
  uintptr_t relroBegin = 0, relroEnd = 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type == PT_GNU_RELRO) {
      relroBegin = info->dlpi_addr + ph.p_vaddr;
      relroEnd = relroBegin + ph.p_memsz;
    }
  }
  for (int i = 0; i < info->dlpi_phnum && ranges->count < std::size(ranges->at); ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD || (ph.p_flags & (PF_W | PF_X)) != 0 || ph.p_filesz < ph.p_memsz) continue;
    const uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
    const uintptr_t end = begin + ph.p_filesz;
    if (relroEnd > begin && relroBegin < end) continue;
    ranges->at[ranges->count++] = {begin, end};
  }
  return 1;  // the first object is the executable
}

// Unmaps the whole pages of [begin, end); the bytes released.
[[maybe_unused]] size_t StartupPagesDrop(uintptr_t begin, uintptr_t end, uintptr_t page) {
  begin = (begin + page - 1) & ~(page - 1);
  end &= ~(page - 1);
  if (end <= begin) return 0;
  // The code pages are the file's own (never written), so dropping them only unmaps them: a
  // later call into the range maps them again from the page cache.
  if (::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED) != 0) return 0;
  return end - begin;
}

// The executable's code segment and the page size; false when either cannot be found.
[[maybe_unused]] bool StartupPagesCodeAndPage(StartupPagesRange& text, uintptr_t& page) {
  dl_iterate_phdr(StartupPagesFindText, &text);
  if (text.begin == 0) return false;
  page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  return page != 0 && (page & (page - 1)) == 0;
}

}  // namespace

size_t ReleaseStartupCode() {
#ifdef YARV_STARTUP_ORDERED
  StartupPagesRange text;
  uintptr_t page = 0;
  if (!StartupPagesCodeAndPage(text, page)) return 0;
  const auto entry = reinterpret_cast<uintptr_t>(yarvStartupPagesMainEntry);
  size_t released = StartupPagesDrop(text.begin, entry, page);
  // The initialisers themselves lie together in a block of their own (.text.startup): the pages
  // between the first and the last one, when main is not among them.
  uintptr_t first = UINTPTR_MAX, last = 0;
  for (auto* init = yarvStartupPagesInitBegin; init != yarvStartupPagesInitEnd; ++init) {
    const auto at = reinterpret_cast<uintptr_t>(*init);
    if (at < text.begin || at >= text.end) continue;
    first = std::min(first, at);
    last = std::max(last, at);
  }
  if (first < last && !(entry >= first && entry < last)) released += StartupPagesDrop(first, last, page);
  return released;
#else
  return 0;
#endif
}

size_t ReleaseReadOnlyData() {
#ifdef YARV_BOOT_CODE_ORDERED
  const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  if (page == 0 || (page & (page - 1)) != 0) return 0;
  StartupPagesReadOnlyRanges ranges;
  dl_iterate_phdr(StartupPagesFindReadOnly, &ranges);
  size_t released = 0;
  for (size_t i = 0; i < ranges.count; ++i) released += StartupPagesDrop(ranges.at[i].begin, ranges.at[i].end, page);
  return released;
#else
  return 0;
#endif
}

size_t ReleaseBootCode() {
#ifdef YARV_BOOT_CODE_ORDERED
  StartupPagesRange text;
  uintptr_t page = 0;
  if (!StartupPagesCodeAndPage(text, page)) return 0;
  const auto entry = reinterpret_cast<uintptr_t>(yarvStartupPagesMainEntry);
  const auto end = reinterpret_cast<uintptr_t>(&yarvBootCodeEnd);
  // The list places main first in that block (the code before it ReleaseStartupCode gave back).
  if (end <= entry || end > text.end) return 0;
  return StartupPagesDrop(entry, end, page);
#else
  return 0;
#endif
}

}  // namespace yarv
