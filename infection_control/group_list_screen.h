// The group list (state 2): the topics of one group of "Infections and
// Organisms".
#pragma once

#include "infection_control/topic_file.h"
#include "infection_control/topic_rows.h"

// One row per GroupTable entry of the group, in table order: its name as a
// link whose key is the group and whose value is the entry's topic id.
TopicRows GroupRows(const TopicTables& tables, int group);
