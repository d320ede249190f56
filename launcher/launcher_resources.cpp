/*
 * Describes the launcher's resources as static tables and hands them to the platform in one
 * ProgramResources record. The tables cover strings, two dialog templates and an accelerator
 * table, with the bitmap and icon lists generated at build time. RegisterLauncherResources must
 * run before anything loads a string, dialog, bitmap or accelerator by id, so WinMain calls it
 * first.
 */
#include "launcher/launcher_resources.h"

#include <span>

// Generated from launcher/resources at build time.
std::span<const ResourceImage> LauncherBitmaps();
std::span<const ResourceImage> LauncherIcons();

namespace {

// The window title, which also names the launcher's desktop window.
constexpr char16_t kTitle[] = u"Clinaxis Launching";

const ResourceString kStrings[] = {
    {kStringTitle, kTitle},
    {kStringClass, u"CETEMPLATE"},
};

// Positions and sizes are in dialog units. The icon control names resource 101, the launcher's
// icon id. The edit control's id is kAboutText, which the About procedure fills at WM_INITDIALOG.
const DialogItemTemplate kAboutItems[] = {
    {100, u"STATIC", SS_ICON | WS_VISIBLE, u"#101", 4, 3, 18, 18},
    {101, u"STATIC", SS_LEFT | WS_VISIBLE, u"About Clinaxis", 28, 8, 100, 10},
    {kAboutText, u"EDIT",
     ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_VISIBLE, u"", 4, 24,
     132, 134},
    {kAboutDone, u"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, u"Done", 45, 163, 50, 14},
};
const DialogTemplate kAbout{WS_POPUP | WS_VISIBLE, u"About Clinaxis", 0, 0, 140, 184, kAboutItems};

const DialogItemTemplate kLoadingItems[] = {
    {100, u"STATIC", SS_CENTER | WS_VISIBLE, u"Loading . . . . . . .", 4, 10, 112, 10},
};
// OnCommand shows this box while a button's action runs and destroys it right after.
const DialogTemplate kLoading{WS_POPUP | WS_BORDER | WS_VISIBLE, u"", 0, 0, 120, 30, kLoadingItems};

const ResourceDialog kDialogs[] = {{kDialogAbout, &kAbout}, {kDialogLoading, &kLoading}};

// Ctrl+A and Ctrl+Q; the window procedure acts on neither.
const ACCEL kAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'A', kCommandCtrlA},
    {FVIRTKEY | FCONTROL, 'Q', kCommandCtrlQ},
};
const ResourceAccelerators kAcceleratorTables[] = {{kAcceleratorTable, kAccelerators}};

} // namespace

void RegisterLauncherResources() {
    // Static, so the pointer passed below stays valid after this function returns. The generated
    // bitmap and icon lists are read only on the first call.
    static const ProgramResources resources{.dialogs = kDialogs,
                                            .strings = kStrings,
                                            .bitmaps = LauncherBitmaps(),
                                            .icons = LauncherIcons(),
                                            .accelerators = kAcceleratorTables,
                                            .title = kTitle};
    RegisterProgramResources(&resources);
}
