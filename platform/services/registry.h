// The registry, read only, held in a text file: "registry.txt" in the
// handheld's folder for the wide calls, and in the desktop folder for the
// 8-bit calls (…A), as the programs use them.
//
// One line per value, fields separated by '|':
//     KEY PATH|VALUE NAME|TEXT
// for example
//     HKLM\Software\Clinaxis\ClinaxisSuite|Install_Dir|\Program Files\Clinaxis
// An empty value name is the key's default value. A line holding a key path
// alone declares a key without values; a key also exists when some key below
// it does. Key paths begin with a root (HKLM or HKEY_LOCAL_MACHINE, HKCU or
// HKEY_CURRENT_USER, HKCR or HKEY_CLASSES_ROOT, HKU or HKEY_USERS); keys and
// value names match without regard to ASCII letter case. The text runs to the
// end of the line and may hold '|'. Blank lines and lines beginning with '#'
// are skipped. Every value is a string (REG_SZ).
#pragma once

#include "platform/services/types.h"

#include <cstdint>

struct RegistryKeyTag;
using HKEY = RegistryKeyTag*;
using PHKEY = HKEY*;
using REGSAM = DWORD;

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(std::uintptr_t{0x80000000});
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001});
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t{0x80000002});
inline HKEY const HKEY_USERS = reinterpret_cast<HKEY>(std::uintptr_t{0x80000003});

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;

constexpr DWORD REG_SZ = 1;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Opens the key below `key` (one level or several, separated by '\'); the
// access asked for is granted but nothing can be written. An empty sub-key
// opens the key itself again.
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);

// Reads a string value into the caller's buffer of *dataSize bytes, with its
// terminating zero. Without a buffer only the size is given. A value that
// does not fit gives ERROR_MORE_DATA, the size it needs, and an empty text in
// the buffer (when the buffer can hold the terminating zero).
LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize);
LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize);

LONG RegCloseKey(HKEY key);
