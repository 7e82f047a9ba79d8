/*
 * Turns a missing reference into an error log entry with a stack trace, and returns normally to
 * the caller.
 */
#include "framework/debug/CAssert.h"

#include "engine/core/Log.h"
#include "engine/core/StackTrace.h"

namespace TolvarEngine
{

void CAssert::IsAssigned(const engine::Ref<engine::Object>& pObj,
                         const engine::Ref<engine::Transform>& pTransform)
{
    if (!pObj) Report(pTransform);
}

std::string CAssert::StackTrace()
{
    return "Null reference in " + engine::StackTrace(1);
}

void CAssert::Report(const engine::Ref<engine::Transform>& pContext)
{
    // Without a context object the entry carries an empty name.
    engine::log::Error(StackTrace(), pContext ? pContext->name() : std::string());
}

} // namespace TolvarEngine
