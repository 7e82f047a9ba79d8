// The layout-rectangle helpers of CUtils.
#include "framework/utils/CUtils.h"

#include "engine/ui/RectTransform.h"

namespace TolvarEngine
{

void CUtils::SetZRectTransformToZero(const engine::Ref<engine::RectTransform>& pTrans)
{
    if (!pTrans) return;
    // The position is a local copy, so the change to z takes effect only once it is written back.
    engine::Vector3 position = pTrans->localPosition();
    position.z = 0.0f;
    pTrans->SetLocalPosition(position);
}

void CUtils::Stretch(const engine::Ref<engine::RectTransform>& pTrans)
{
    if (!pTrans) return;
    // Anchors on the parent's opposite corners with zero offsets leave no margin on any side.
    pTrans->SetAnchorMin({0.0f, 0.0f});
    pTrans->SetAnchorMax({1.0f, 1.0f});
    pTrans->SetOffsetMin({0.0f, 0.0f});
    pTrans->SetOffsetMax({0.0f, 0.0f});
}

} // namespace TolvarEngine
