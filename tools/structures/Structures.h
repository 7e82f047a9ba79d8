#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/structures/StructureBuilder.h"

/// Every prepared structure by its resource name, built around its placement point.
const std::vector<std::pair<std::string, std::function<void(StructureBuilder&)>>>& AllStructures();
