#pragma once
// The unit picker's stored unlock list ("SelectedData").
#include "engine/core/Json.h"

#include <string>
#include <vector>

struct SandboxSelected
{
    /// The picker entry's name.
    std::string name;
    bool unlocked = false;
    VM_JSON_FIELDS(SandboxSelected, name, unlocked)
};

struct SandboxSelectedData
{
    std::vector<SandboxSelected> data;
    VM_JSON_FIELDS(SandboxSelectedData, data)
};
