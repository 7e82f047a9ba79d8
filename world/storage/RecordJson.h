#pragma once
// Field lists of the world's value types as the saved records write them.
#include "engine/core/Json.h"
#include "gamecore/CPosition2.h"
#include "gamecore/CPosition3.h"
#include "world/SMinMax.h"
#include "world/storage/CSerializedChunk.h"
#include "world/storage/SBlockInfo.h"
#include "world/services/IDayController.h"

VM_JSON_FIELDS_EXTERNAL(CPosition3, x, y, z)
VM_JSON_FIELDS_EXTERNAL(CPosition2, x, y)
VM_JSON_FIELDS_EXTERNAL(SMinMax<int>, min, max)
// The bound action is not stored; it is bound again from Actiontype on load.
VM_JSON_FIELDS_EXTERNAL(IDayController::SDayAction, ActionTimeTotalSeconds, NextTimeSeconds, Actiontype)
VM_JSON_FIELDS_EXTERNAL(SBlockInfo, t, f, y, x, z, h)
// The chunk record of chunk-file version 0.
VM_JSON_FIELDS_EXTERNAL(CSerializedChunk, k, v, p)
