// Scalar vocabulary of the therapy engine and the syndrome modules.
#pragma once

#include <cstdint>

#include "suite/concept_ids.h"

using ManagementId = std::uint16_t;  // key of a "MgmtReg" record; 0 means none
using RuleNumber = std::uint16_t;    // number of a module rule that fired
using DoseClass = std::uint8_t;      // selects dosing rules; 0 none
using DoseType = std::uint8_t;       // 1 or 2
using RouteCode = std::int8_t;       // route of administration
using InstitutionId = std::uint16_t; // price list of the institution; 0 none

enum RouteCodes : RouteCode {
    kRouteIM = 1,
    kRouteINH = 2,
    kRouteIV = 3,
    kRouteINJ = 4,
    kRouteOM = 5,
    kRouteOPH = 6,
    kRouteOTIC = 7,
    kRoutePO = 8,
    kRoutePOINJ = 9,
    kRouteIP = 10,
    kRouteIVPO = 11,
    kRoutePOIV = 12,
    kRouteTOP = 13,
    kRouteVAG = 14,
    kRouteOralUnavailable = 15,
    kRoutePR = 16,
    kRouteSQ = 17,
};

enum ModuleTextKind : std::int8_t {
    kDurationText = 1,
    kDurationNote = 2,
    kLogicText = 3,
    kCaveat = 4,
    kNoteText = 5,
    kEvaluationNote = 6,
};
