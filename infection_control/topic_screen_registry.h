// One row per screen state: what the frame needs to show the screen and
// route the main window's commands to it. Each screen's file fills its own
// row in a registration function that the frame calls from its one list
// (topic_screen_list.cpp):
//
//     void RegisterGroupListScreen() {
//         RegisterTopicScreenRow({.id = kStateGroupList,
//                                 .listScreen = true,
//                                 .build = FillGroupList,
//                                 .command = OnGroupListCommand});
//     }
#pragma once

#include <cstdint>
#include <span>

#include "infection_control/topic_screen_ids.h"
#include "platform/windows.h"

struct TopicScreenRow {
    std::int8_t id = kStateMainMenu;
    // Whether WM_SHOW_SCREEN first sets the category title, clears the main
    // list and hides its scroll bar (the list screens), or leaves the main
    // window as it is (a modal popup over it).
    bool listScreen = false;
    // Builds the screen on WM_SHOW_SCREEN.
    void (*build)(HWND mainWindow) = nullptr;
    // The main window's commands other than Back, home and "X": 1 when handled.
    int (*command)(HWND mainWindow, UINT message, WPARAM wParam, LPARAM lParam) = nullptr;
    // Frees what the screen keeps in its own file between its showings
    // (shut-down).
    void (*release)() = nullptr;
    // A key before its window handles it: true when the screen took it.
    bool (*key)(const MSG& msg) = nullptr;
};

// Adds or replaces the row of `row.id`.
void RegisterTopicScreenRow(const TopicScreenRow& row);
// The row of a screen state, or null when no screen file registered one.
const TopicScreenRow* FindTopicScreenRow(std::int8_t state);
// Registers every screen of the program once (the frame's list).
void RegisterAllTopicScreens();
// Drops every row (tests).
void ClearTopicScreenRows();
// Every row registered so far.
std::span<const TopicScreenRow> RegisteredTopicScreens();
