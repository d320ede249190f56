#include "platform/services/registry.h"

#include "platform/services/device_path.h"
#include "platform/services/handle_table.h"

#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class Store { Device, Desktop };

struct OpenKey {
    Store store;
    std::string path; // upper-cased, root named in full, levels joined by '\'
};

HandleTable<OpenKey> openKeys{0x30000000};

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

std::optional<std::string> RootName(HKEY key) {
    if (key == HKEY_CLASSES_ROOT) {
        return "HKEY_CLASSES_ROOT";
    }
    if (key == HKEY_CURRENT_USER) {
        return "HKEY_CURRENT_USER";
    }
    if (key == HKEY_LOCAL_MACHINE) {
        return "HKEY_LOCAL_MACHINE";
    }
    if (key == HKEY_USERS) {
        return "HKEY_USERS";
    }
    return std::nullopt;
}

// A key path of the file with its root named in full, upper-cased and with
// empty levels dropped.
std::string CanonicalKeyPath(std::string_view text) {
    std::string result;
    std::size_t start = 0;
    bool first = true;
    while (start <= text.size()) {
        std::size_t end = text.find('\\', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string level = Upper(text.substr(start, end - start));
        if (!level.empty()) {
            if (first) {
                if (level == "HKLM") {
                    level = "HKEY_LOCAL_MACHINE";
                } else if (level == "HKCU") {
                    level = "HKEY_CURRENT_USER";
                } else if (level == "HKCR") {
                    level = "HKEY_CLASSES_ROOT";
                } else if (level == "HKU") {
                    level = "HKEY_USERS";
                }
            } else {
                result.push_back('\\');
            }
            result += level;
            first = false;
        }
        start = end + 1;
    }
    return result;
}

struct Entry {
    std::string key;
    bool hasValue = false;
    std::string name; // upper-cased
    std::string text;
};

std::vector<Entry> ReadStore(Store store) {
    std::string root = store == Store::Device ? DeviceRoot() : DesktopRoot();
    std::ifstream in(root + "/registry.txt", std::ios::binary);
    std::vector<Entry> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        Entry entry;
        std::size_t bar = line.find('|');
        entry.key = CanonicalKeyPath(std::string_view(line).substr(0, bar));
        if (bar != std::string::npos) {
            std::size_t second = line.find('|', bar + 1);
            if (second == std::string::npos) {
                continue; // a name without a text: not a value line
            }
            entry.hasValue = true;
            entry.name = Upper(std::string_view(line).substr(bar + 1, second - bar - 1));
            entry.text = line.substr(second + 1);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool KeyExists(const std::vector<Entry>& entries, const std::string& key) {
    for (const Entry& entry : entries) {
        if (entry.key == key ||
            (entry.key.size() > key.size() && entry.key.compare(0, key.size(), key) == 0 &&
             entry.key[key.size()] == '\\')) {
            return true;
        }
    }
    return false;
}

std::optional<OpenKey> KeyOf(HKEY key, Store store) {
    if (std::optional<std::string> root = RootName(key)) {
        return OpenKey{store, *root};
    }
    if (OpenKey* open = openKeys.Find(reinterpret_cast<std::uintptr_t>(key))) {
        return *open;
    }
    return std::nullopt;
}

LONG OpenSubKey(HKEY key, Store store, const std::string& subKey, PHKEY result) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    *result = nullptr;
    std::optional<OpenKey> parent = KeyOf(key, store);
    if (!parent) {
        return ERROR_INVALID_HANDLE;
    }
    std::string path = CanonicalKeyPath(parent->path + "\\" + subKey);
    if (!KeyExists(ReadStore(parent->store), path)) {
        return ERROR_FILE_NOT_FOUND;
    }
    *result = reinterpret_cast<HKEY>(openKeys.Add(OpenKey{parent->store, path}));
    return ERROR_SUCCESS;
}

std::optional<std::string> FindValue(const OpenKey& key, const std::string& name) {
    std::string upperName = Upper(name);
    for (const Entry& entry : ReadStore(key.store)) {
        if (entry.hasValue && entry.key == key.path && entry.name == upperName) {
            return entry.text;
        }
    }
    return std::nullopt;
}

// Copies `units` (without terminator) of `unitSize` bytes each into the
// caller's buffer with a terminating zero, or empties it when they do not fit.
template <typename Unit>
LONG DeliverText(const std::basic_string<Unit>& units, LPDWORD type, LPBYTE data,
                 LPDWORD dataSize) {
    if (type != nullptr) {
        *type = REG_SZ;
    }
    DWORD needed = static_cast<DWORD>((units.size() + 1) * sizeof(Unit));
    if (dataSize == nullptr) {
        return data == nullptr ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
    }
    if (data == nullptr) {
        *dataSize = needed;
        return ERROR_SUCCESS;
    }
    if (*dataSize < needed) {
        if (*dataSize >= sizeof(Unit)) {
            std::memset(data, 0, sizeof(Unit));
        }
        *dataSize = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, units.c_str(), needed);
    *dataSize = needed;
    return ERROR_SUCCESS;
}

std::string Narrow(LPCWSTR text) {
    std::string narrow;
    for (; text != nullptr && *text != 0; ++text) {
        if (*text > 0xFF) {
            narrow.push_back('\x01'); // matches no name of the store
        } else {
            narrow.push_back(static_cast<char>(*text));
        }
    }
    return narrow;
}

std::string NarrowOf(LPCSTR text) {
    return text == nullptr ? std::string{} : std::string{text};
}

} // namespace

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, PHKEY result) {
    return OpenSubKey(key, Store::Device, Narrow(subKey), result);
}

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result) {
    return OpenSubKey(key, Store::Desktop, NarrowOf(subKey), result);
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize) {
    std::optional<OpenKey> open = KeyOf(key, Store::Device);
    if (!open) {
        return ERROR_INVALID_HANDLE;
    }
    std::optional<std::string> text = FindValue(*open, Narrow(valueName));
    if (!text) {
        return ERROR_FILE_NOT_FOUND;
    }
    std::u16string wide;
    for (char c : *text) {
        wide.push_back(static_cast<unsigned char>(c));
    }
    return DeliverText(wide, type, data, dataSize);
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize) {
    std::optional<OpenKey> open = KeyOf(key, Store::Desktop);
    if (!open) {
        return ERROR_INVALID_HANDLE;
    }
    std::optional<std::string> text = FindValue(*open, NarrowOf(valueName));
    if (!text) {
        return ERROR_FILE_NOT_FOUND;
    }
    return DeliverText(*text, type, data, dataSize);
}

LONG RegCloseKey(HKEY key) {
    if (RootName(key)) {
        return ERROR_SUCCESS;
    }
    return openKeys.Remove(reinterpret_cast<std::uintptr_t>(key)) ? ERROR_SUCCESS
                                                                  : ERROR_INVALID_HANDLE;
}
