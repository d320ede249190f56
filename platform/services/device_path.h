// Where the handheld's and the desktop's paths live on this machine.
//
// The handheld's root folder is the host folder named by CLINAXIS_ROOT; the
// forms "\Program Files\Clinaxis\X", "Program Files\Clinaxis\X" and a bare
// root name such as "GeneralPref-Clnx" all lead into it. The desktop's drives
// are folders of CLINAXIS_DESKTOP_ROOT: "C:\Sync\X" is <root>/C/Sync/X.
//
// A path that would lead out of its folder (".." above the top, a host path
// such as "/etc/passwd", a network or drive path on the handheld) has no host
// path: every caller treats it as a missing file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Host folders standing for the handheld's root and for the desktop.
std::string DeviceRoot();
std::string DesktopRoot();

// Host path of a handheld path, or nothing when the path may not be reached.
std::optional<std::string> DeviceHostPath(std::u16string_view devicePath);
std::optional<std::string> DeviceHostPath(std::string_view devicePath);

// The desktop path in its full form ("C:\Sync\Clinaxis"), relative paths
// resolved against the desktop's current folder; nothing when not reachable.
std::optional<std::string> DesktopFullPath(std::string_view desktopPath);
// Host path of a desktop path, or nothing when the path may not be reached.
std::optional<std::string> DesktopHostPath(std::string_view desktopPath);

// The desktop path ("C:\Setup\x.exe") of a host path inside the desktop
// folder; nothing for a host path outside it.
std::optional<std::string> DesktopPathOfHost(const std::string& hostPath);

// The desktop's current folder in full form. Until it is set it follows the
// host's working folder when that lies inside the desktop folder, else "C:\".
std::string DesktopCurrentFolder();
void SetDesktopCurrentFolder(std::string fullPath);
// Forget a folder that was set, so the host's working folder counts again.
void ResetDesktopCurrentFolder();
