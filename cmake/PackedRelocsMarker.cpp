// Linked into the client executable when its relative relocations are packed (DT_RELR): the C
// library's loader applies packed relocations only to an object that names the loader version
// that reads them, and this linker does not add that name by itself.
extern "C" const char yarvPackedRelocsVersion __attribute__((weak));
__asm__(".symver yarvPackedRelocsVersion, GLIBC_ABI_DT_RELR@GLIBC_ABI_DT_RELR");
extern "C" __attribute__((used)) const void* const yarvPackedRelocsVersionRef = &yarvPackedRelocsVersion;
