/*
 * Keeps the countdown, count and icon of one queue slot. The end of a production is m_time +
 * ProduceTime on the engine clock, while a separate sequence, known here only by its handle, does
 * the finishing. A ProduceTime above 0 marks the slot as taken, so SetParams has to come before
 * SetTimer.
 */
#include "player/CItemWaiting.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "blocks/CConfigBlocks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace
{
/// The count text without its trailing "x"; an unreadable text counts as 0.
int ParseCount(const std::string& pText)
{
    if (pText.empty()) return 0;
    const std::string digits = pText.substr(0, pText.size() - 1);
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Parsing stops at the first non-digit, so the end is checked too: "3ax" would otherwise pass
    // as 3.
    if (ec != std::errc() || end != digits.data() + digits.size())
    {
        engine::log::Warning("Queue slot count \"" + pText + "\" is not a number; read as 0", "CItemWaiting");
        return 0;
    }
    return value;
}
} // namespace

std::string CItemWaiting::TimeLabel(float pSeconds)
{
    // Both parts are cut before printing because %.0f rounds: 1.999 shows as 01:99, not 02:100.
    const double whole = std::trunc(static_cast<double>(pSeconds));
    const double hundredths = std::trunc((static_cast<double>(pSeconds) - whole) * 100.0);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02.0f:%02.0f", whole, hundredths);
    return buffer;
}

void CItemWaiting::Awake()
{
    m_routine = {};
    m_paused = false;
    ProduceTime = 0;
    m_time = 0;
    SetCount("");
    SetTimeLabel("00:00");
}

void CItemWaiting::Update()
{
    // A paused production keeps the time it had left.
    if (!hasRoutine() || m_paused) return;
    RestTime = m_time + ProduceTime - engine::Time::time();
    if (RestTime > 0) SetTimeLabel(TimeLabel(RestTime));
}

void CItemWaiting::SetParams(const SProduct& pProduct, int pAmount)
{
    ProduceTime = pProduct.produceTime;
    if (itemIcon) itemIcon->sprite = CConfigBlocks::GetBlockSprite(pProduct.product.blockType);
    SetTimeLabel(TimeLabel(ProduceTime));
    // A count already there is kept; only an empty slot takes pAmount.
    if (m_count.empty()) SetCount(std::to_string(pAmount) + "x");
    Amount = pProduct.product.amount;
}

void CItemWaiting::SetTimer(engine::RoutineHandle pHandle)
{
    if (hasRoutine()) StopRoutine();
    m_time = engine::Time::time();
    m_routine = pHandle;
    m_paused = false;
    RestTime = ProduceTime;
}

bool CItemWaiting::IsTimerDone() const
{
    // Asks the clock, not RestTime, which is only as fresh as the last Update.
    return m_time + ProduceTime - engine::Time::time() <= 0;
}

void CItemWaiting::SetItem(const CItemWaiting& pItem)
{
    m_routine = pItem.m_routine;
    m_paused = pItem.m_paused;
    ProduceTime = pItem.ProduceTime;
    Amount = pItem.Amount;
    m_time = pItem.m_time;
    if (itemIcon && pItem.itemIcon) itemIcon->sprite = pItem.itemIcon->sprite;
    SetTimeLabel(pItem.m_timeLabel);
    SetCount(pItem.m_count);
}

void CItemWaiting::PauseTimer()
{
    // A second pause would work out RestTime again from a clock that has moved on and lose time.
    if (!hasRoutine() || m_paused) return;
    StopRoutine();
    RestTime = std::max(0.0f, m_time + ProduceTime - engine::Time::time());
    m_paused = true;
}

void CItemWaiting::ResumeTimer(engine::RoutineHandle pHandle)
{
    m_routine = pHandle;
    m_paused = false;
    // Moves the start back so the end falls RestTime from now: 10 s with 4 s left, resumed at 100,
    // starts at 94 and ends at 104.
    m_time = engine::Time::time() + RestTime - ProduceTime;
}

void CItemWaiting::AddMultiplier(int pAmount)
{
    SetCount(std::to_string(ParseCount(m_count) + pAmount) + "x");
}

void CItemWaiting::SubMultiplier(int pAmount)
{
    const int value = ParseCount(m_count) - pAmount;
    if (value <= 0)
        ResetTimer(true);
    else
        SetCount(std::to_string(value) + "x");
}

void CItemWaiting::ResetTimer(bool pResetTimer)
{
    // With false the sequence runs on, for a slot whose handle SetItem has copied elsewhere.
    if (hasRoutine() && pResetTimer) StopRoutine();
    m_routine = {};
    m_paused = false;
    m_time = engine::Time::time();
    ProduceTime = 0;
    if (itemIcon) itemIcon->sprite = itemDefaultIcon;
    SetTimeLabel("00:00");
    SetCount("");
}

int CItemWaiting::GetMultiplier() const
{
    return m_count.empty() ? -1 : ParseCount(m_count);
}

void CItemWaiting::SetCount(std::string pText)
{
    m_count = std::move(pText);
    if (multiplier) multiplier->SetText(m_count);
}

void CItemWaiting::SetTimeLabel(std::string pText)
{
    m_timeLabel = std::move(pText);
    if (timeText) timeText->SetText(m_timeLabel);
}

void CItemWaiting::StopRoutine()
{
    if (routineOwner) routineOwner->StopRoutine(m_routine);
}
