// The registration function of each screen file, called from screen_list.cpp.
#pragma once

void RegisterSyndromeScreen();
void RegisterPatientDataScreen();
void RegisterPreferencesScreen();
void RegisterInstitutionScreen();
void RegisterAllergiesScreens();
void RegisterClassificationScreen();
void RegisterScorePages();
void RegisterMonographScreen();
void RegisterTableViewerScreen();
void RegisterReportScreen();
void RegisterEtiologyScreen();
void RegisterSusceptibilityScreen();
void RegisterMitigatingFactorsScreen();
