// The version of both programs, as text. The numbers come from the build
// (CMake's project version, as QUORIMO_VERSION_MAJOR, _MINOR and _PATCH on
// every target), which also writes them into the VERSIONINFO resources, so
// the file properties, the uninstall entry and the setup window agree.
#pragma once

#if !defined(QUORIMO_VERSION_MAJOR) || !defined(QUORIMO_VERSION_MINOR) || !defined(QUORIMO_VERSION_PATCH)
#error "the build defines QUORIMO_VERSION_MAJOR, QUORIMO_VERSION_MINOR and QUORIMO_VERSION_PATCH"
#endif

#define QUORIMO_VERSION_STRINGIZE(x) #x
#define QUORIMO_VERSION_EXPANDED(x) QUORIMO_VERSION_STRINGIZE(x)
// "major.minor.patch", e.g. "1.0.0"; a narrow literal, so that resource
// scripts can use it too.
#define QUORIMO_VERSION_TEXT QUORIMO_VERSION_EXPANDED(QUORIMO_VERSION_MAJOR.QUORIMO_VERSION_MINOR.QUORIMO_VERSION_PATCH)

#ifdef __cplusplus
constexpr char16_t VERSION_TEXT[] = u"" QUORIMO_VERSION_TEXT;
#endif
