// Where the suite's programs and data files live on the device: every
// program and data-file path is spelled here once.
#pragma once

// The folder the launcher searches for the suite's programs.
inline constexpr char16_t kProgramFolderPath[] = u"\\Program Files\\Clinaxis\\";

// Programs.
inline constexpr char16_t kLauncherProgramPath[] =
    u"\\Program Files\\Clinaxis\\ClinaxisLauncher.exe";
inline constexpr char16_t kGermivexProgramPath[] = u"\\Program Files\\Clinaxis\\Germivex.exe";
inline constexpr char16_t kEditionGermivexProgramPath[] =
    u"\\Program Files\\Clinaxis\\QivGermivex.exe";
inline constexpr char16_t kSanivorProgramPath[] = u"\\Program Files\\Clinaxis\\Sanivor.exe";
inline constexpr char16_t kDosivarProgramPath[] = u"\\Program Files\\Clinaxis\\Dosivar.exe";
inline constexpr char16_t kSusceptraProgramPath[] = u"\\Program Files\\Clinaxis\\Susceptra.exe";

// Data files.
inline constexpr char16_t kKnowledgeBasePath[] =
    u"\\Program Files\\Clinaxis\\CEGermivexDB-Clnx.pdb";
inline constexpr char16_t kTimestampFilePath[] =
    u"\\Program Files\\Clinaxis\\CEGermivexTimestamp.pdb";
inline constexpr char16_t kMonographFilePath[] =
    u"\\Program Files\\Clinaxis\\CEMonographDB-ClnX.pdb";
inline constexpr char16_t kSyndromeUsageFilePath[] = u"\\Program Files\\Clinaxis\\syndrome.bsl";
inline constexpr char16_t kAlertsFilePath[] = u"\\Program Files\\Clinaxis\\CEReminder.brl";
// A bare name: the device's root folder.
inline constexpr char16_t kGeneralPrefFilePath[] = u"GeneralPref-Clnx";
// Narrow and without the leading backslash, as the infection-control program
// opens it.
inline constexpr char kTopicFilePath[] = "Program Files\\Clinaxis\\CEBrevDB-Clnx.pdb";
