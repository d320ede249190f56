// Sanivor's screen states, as the screen machine names them.
#pragma once

#include <cstdint>

// Every screen of the program, one line each: the name of its state, the
// number (stored in TopicContext::screenState and the back history), and the
// function in the screen's own file that registers its row.
#define SANIVOR_SCREENS(SCREEN)                                                                    \
    SCREEN(kStateCategoryList, 0, RegisterCategoryListScreen)                                      \
    SCREEN(kStateTopic, 1, RegisterTopicViewScreen)                                                \
    SCREEN(kStateGroupList, 2, RegisterGroupListScreen)                                            \
    SCREEN(kStateAlphabeticalList, 3, RegisterAlphabeticalListScreen)                              \
    SCREEN(kStateMainMenu, 5, RegisterMainMenuScreen)                                              \
    SCREEN(kStateTopicFromProgram, 6, RegisterTopicFromProgramScreen)                              \
    SCREEN(kStateMissingEntry, 7, RegisterMissingEntryScreen)

// The screen to show on the next WM_SHOW_SCREEN.
enum TopicScreenState : std::int8_t {
#define SANIVOR_SCREEN_STATE(name, number, registration) name = number,
    SANIVOR_SCREENS(SANIVOR_SCREEN_STATE)
#undef SANIVOR_SCREEN_STATE
    // Leave for the launcher: no screen of its own.
    kStateLeave = 4,
};

// Where the program starts, and where Back goes with no history left; a start
// with a topic's record shows that topic.
inline constexpr TopicScreenState kFirstState = kStateMainMenu;
inline constexpr TopicScreenState kRecordStartState = kStateTopicFromProgram;
