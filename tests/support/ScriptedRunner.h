#pragma once
// A TestRunner whose frames read scripted input, for tests of behaviour that spans frames and touches.
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/TestRunner.h"

namespace vmtest
{
/// Resets the engine like TestRunner, plugs the input layer into the frame loop and feeds it from a
/// script. Script frame 0 is the first frame Step runs; input().nextFrame() is the one the next Step reads.
class ScriptedRunner : public engine::TestRunner
{
public:
    explicit ScriptedRunner(float pFrameTime = 1.0f / 60.0f);

    engine::ScriptedInputSource& input() { return *m_input; }

private:
    engine::ScriptedInputSource* m_input;
};
} // namespace vmtest
