/*
 * Drives the bridge each frame; the host works first, so a message it posts there is handled in
 * the same frame.
 */
#include "host/RewardNode.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "host/Constant.h"
#include "host/IHostActivity.h"

void RewardNode::RewardSuccess()
{
    engine::log::Info("RewardSuccess");
    if (Constant::instance) Constant::instance->RunReward();
}

void RewardNode::Update()
{
    if (IHostActivity* host = Constant::host()) host->Update(engine::Time::unscaledTime());
    Constant::DispatchHostMessages();
}
