#include "desktop_installer/installer_resources.h"

#include <span>

// Generated from desktop_installer/resources at build time.
std::span<const ResourceImage> SetupBitmaps();
std::span<const ResourceImage> SetupIcons();

namespace {

// The window title, which also names the installer's desktop window.
constexpr char16_t kTitle[] = u"Clinaxis_Setup_iPaq";

const ResourceString kStrings[] = {
    {kStringTitle, kTitle},
    {kStringClass, u"CLINAXIS_SETUP_IPAQ"},
    {kStringSetup, u"Setup Clinaxis for iPaq"},
};

const DialogItemTemplate kAboutItems[] = {
    {100, u"STATIC", SS_LEFT | WS_VISIBLE, u"Clinaxis_Setup_iPaq Version 1.0", 12, 12, 150, 10},
    {IDOK, u"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, u"OK", 120, 34, 50, 14},
};
const DialogTemplate kAbout{
    WS_POPUP | WS_CAPTION | DS_CENTER | WS_VISIBLE, u"About", 0, 0, 180, 56, kAboutItems};

const ResourceDialog kDialogs[] = {{kDialogAbout, &kAbout}};

// Alt+/ and Alt+? (the same key with Shift) open the About dialog.
const ACCEL kAccelerators[] = {
    {FVIRTKEY | FALT, VK_OEM_2, kCommandAbout},
    {FVIRTKEY | FALT | FSHIFT, VK_OEM_2, kCommandAbout},
};
const ResourceAccelerators kAcceleratorTables[] = {{kAcceleratorTable, kAccelerators}};

const ProgramResources kResources{.dialogs = kDialogs,
                                  .strings = kStrings,
                                  .bitmaps = SetupBitmaps(),
                                  .icons = SetupIcons(),
                                  .accelerators = kAcceleratorTables,
                                  .desktop = true,
                                  .title = kTitle};

const ProgramResourcesRegistration kAtStartUp{&kResources};

} // namespace

void RegisterSetupResources() {
    RegisterProgramResources(&kResources);
}
