#pragma once
// A mixer: a tree of groups under "Master", each with a volume in decibels, and named exposed parameters
// that drive those volumes ("MasterVolume", "MusicVolume", ...).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class AudioMixer;

/// One bus of a mixer; sources send their output to a group.
class AudioMixerGroup
{
public:
    AudioMixerGroup(std::string pName, AudioMixerGroup* pParent, AudioMixer* pMixer)
        : m_name(std::move(pName)), m_parent(pParent), m_mixer(pMixer)
    {
    }
    const std::string& name() const { return m_name; }
    AudioMixerGroup* parent() const { return m_parent; }
    AudioMixer* audioMixer() const { return m_mixer; }
    /// Own volume in decibels (0 is unchanged, -80 is silent).
    float volumeDecibels = 0.0f;
    /// Gain of this group times that of every group above it.
    float EffectiveGain() const;

private:
    std::string m_name;
    AudioMixerGroup* m_parent;
    AudioMixer* m_mixer;
};

class AudioMixer
{
public:
    /// A mixer with one root group "Master".
    static std::shared_ptr<AudioMixer> Create(std::string pName);
    /// The games' mixer: "Master" with groups "Music", "Effects" and "Interface" below it, their volumes
    /// exposed as "MasterVolume", "MusicVolume", "EffectsVolume" and "InterfaceVolume".
    static std::shared_ptr<AudioMixer> CreateStandard(std::string pName = "Main");
    explicit AudioMixer(std::string pName);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return m_name; }
    /// The root group.
    const std::shared_ptr<AudioMixerGroup>& master() const { return m_groups.front(); }
    /// Adds a group below pParent (the master when null).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string pName, const std::shared_ptr<AudioMixerGroup>& pParent = {});
    /// Groups whose name contains pSubPath ("Master/Music" style paths match the last name).
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view pSubPath) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return m_groups; }

    /// Names pName as the volume of pGroup, starting at pGroup's current volume.
    void ExposeVolume(std::string pName, const std::shared_ptr<AudioMixerGroup>& pGroup);
    /// Sets an exposed parameter (decibels for volumes); false when no parameter has that name.
    bool SetFloat(std::string_view pName, float pValue);
    /// Reads an exposed parameter; false (pValue untouched) when no parameter has that name.
    bool GetFloat(std::string_view pName, float& pValue) const;
    /// Returns the parameter to the value it had when exposed.
    bool ClearFloat(std::string_view pName);

private:
    struct Exposed
    {
        std::shared_ptr<AudioMixerGroup> group;
        float initial = 0.0f;
    };
    std::string m_name;
    std::vector<std::shared_ptr<AudioMixerGroup>> m_groups;
    std::map<std::string, Exposed, std::less<>> m_exposed;
};
} // namespace engine
