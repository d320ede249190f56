// The classification's page starts and its way back from the score pages.
#include "main_program/classification_pages.h"

#include "main_program/app_globals.h"

void SetClassificationPageStart(std::int32_t start) {
    if (AppGlobals* a = App(); a != nullptr)
        a->classificationPageStart = start;
}

void PushClassificationPage() {
    AppGlobals* a = App();
    ConceptRecord next;
    next.key1 = static_cast<std::uint64_t>(a->classificationPageStart);
    PushConcept(&a->classificationPages, next);
}

void PopClassificationPage() {
    ConceptRecord top{};
    PopConcept(&App()->classificationPages, &top);
}

void ClearClassificationPages() {
    if (AppGlobals* a = App(); a != nullptr)
        FreeConceptList(&a->classificationPages);
}

void SetScoreReturnsToClassification(bool returns) {
    if (AppGlobals* a = App(); a != nullptr)
        a->scoreReturnsToClassification = returns ? 1 : 0;
}
