#include "main_program/monograph_choice.h"

#include "main_program/app_globals.h"

void ChooseMonograph(ConceptId key, ScreenId openedFrom) {
    AppGlobals* a = App();
    a->monographKey = key;
    a->monographSection = 0;
    a->sectionListOpened = 0;
    a->monographOpenedFrom = openedFrom;
}
