#pragma once
// Where an executable keeps its version block: an ELF section named
// ".varnolt_version", which the version reader looks up by name.

#define VARNOLT_VERSION_SECTION_NAME ".varnolt_version"

// Nothing refers to the block, so the compiler must keep it ("used") and the
// linker must keep it even when it drops unreferenced sections ("retain").
#if defined(__has_attribute) && __has_attribute(retain)
#define VARNOLT_VERSION_SECTION extern __attribute__((used, retain, aligned(4), section(VARNOLT_VERSION_SECTION_NAME)))
#else
#define VARNOLT_VERSION_SECTION extern __attribute__((used, aligned(4), section(VARNOLT_VERSION_SECTION_NAME)))
#endif
