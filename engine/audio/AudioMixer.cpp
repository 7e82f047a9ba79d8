/*
 * Turns decibel volumes on a tree of groups into linear gains and lets callers drive them by name.
 * The mixer owns its groups in a flat list; the tree exists only as raw parent pointers, which
 * EffectiveGain follows up to the root. An exposed name refers to a group's volume directly, so
 * SetFloat is heard the next time a gain is computed.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine
{
float AudioMixerGroup::EffectiveGain() const
{
    float gain = 1.0f;
    // A group at -6 dB under a master at -20 dB gives about 0.501 x 0.1 = 0.05. At -80 dB the
    // factor is exactly 0 instead of 0.0001, which silences everything below that group.
    for (const AudioMixerGroup* g = this; g; g = g->m_parent)
        gain *= g->volumeDecibels <= -80.0f ? 0.0f : std::pow(10.0f, g->volumeDecibels / 20.0f);
    return gain;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string pName) { return std::make_shared<AudioMixer>(std::move(pName)); }

std::shared_ptr<AudioMixer> AudioMixer::CreateStandard(std::string pName)
{
    auto mixer = Create(std::move(pName));
    mixer->ExposeVolume("MasterVolume", mixer->master());
    for (const char* group : {"Music", "Effects", "Interface"})
        mixer->ExposeVolume(std::string(group) + "Volume", mixer->AddGroup(group));
    return mixer;
}

AudioMixer::AudioMixer(std::string pName) : m_name(std::move(pName))
{
    // The root must be the first entry, because master() returns the front of the list and
    // AddGroup falls back to it.
    m_groups.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr, this));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string pName, const std::shared_ptr<AudioMixerGroup>& pParent)
{
    // A parent that belongs to another mixer is replaced by this mixer's master, so the raw parent
    // pointer refers to a group this mixer keeps alive.
    AudioMixerGroup* parent = pParent && pParent->audioMixer() == this ? pParent.get() : master().get();
    m_groups.push_back(std::make_shared<AudioMixerGroup>(std::move(pName), parent, this));
    return m_groups.back();
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view pSubPath) const
{
    // "Master/Music" searches for "Music". An empty path, or one ending in a slash, leaves an
    // empty text that matches every group.
    const std::size_t slash = pSubPath.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? pSubPath : pSubPath.substr(slash + 1);
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const auto& g : m_groups)
        if (g->name().find(last) != std::string::npos)
            out.push_back(g);
    return out;
}

void AudioMixer::ExposeVolume(std::string pName, const std::shared_ptr<AudioMixerGroup>& pGroup)
{
    if (!pGroup)
        return;
    // Exposing a name again points it to the new group and makes that group's present volume the
    // one ClearFloat returns to.
    m_exposed[std::move(pName)] = Exposed{pGroup, pGroup->volumeDecibels};
}

bool AudioMixer::SetFloat(std::string_view pName, float pValue)
{
    const auto it = m_exposed.find(pName);
    if (it == m_exposed.end())
        return false;
    // The mixer's volume range; NaN would silence the bus for good.
    it->second.group->volumeDecibels = std::isnan(pValue) ? -80.0f : std::clamp(pValue, -80.0f, 20.0f);
    return true;
}

bool AudioMixer::GetFloat(std::string_view pName, float& pValue) const
{
    const auto it = m_exposed.find(pName);
    if (it == m_exposed.end())
        return false;
    pValue = it->second.group->volumeDecibels;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view pName)
{
    const auto it = m_exposed.find(pName);
    if (it == m_exposed.end())
        return false;
    it->second.group->volumeDecibels = it->second.initial;
    return true;
}
} // namespace engine
