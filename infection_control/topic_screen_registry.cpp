#include "infection_control/topic_screen_registry.h"

#include "suite_controls/screen_registry.h"

using Screens = ScreenRegistry<TopicScreenRow>;

void RegisterTopicScreenRow(const TopicScreenRow& row) {
    Screens::Register(row);
}

const TopicScreenRow* FindTopicScreenRow(std::int8_t state) {
    return Screens::Find(state);
}

void ClearTopicScreenRows() {
    Screens::Clear();
}

std::span<const TopicScreenRow> RegisteredTopicScreens() {
    return Screens::All();
}
