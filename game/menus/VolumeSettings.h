#pragma once
// The player's two volumes, sound effects and music, in one place. The main menu's sliders save
// them; the main menu, the weapon shop and the level apply them when they start. A saved volume
// scales its whole group in the audio mixer, so every source of every scene follows it (the
// level's music, one-shots, sounds played at a point), and it is also copied into the audio
// sources and sliders a scene names for it. Until a volume is saved once, nothing is changed.
#include <initializer_list>
#include <optional>

namespace eng {
class AudioSource;
class Slider;
}  // namespace eng

enum class VolumeChannel { Sound, Music };

namespace VolumeSettings {

/// The saved volume of `channel`, 0 to 1, or nothing while it has never been saved (or what is
/// stored is not a number: logged once, and the designed volumes stay).
std::optional<float> saved(VolumeChannel channel);
/// Saves `value` (clamped to 0 to 1) and the channel's "saved once" flag in one transaction,
/// applies it to the mixer, and returns the value as stored.
float save(VolumeChannel channel, float value);
/// Grows with every save (a slider elsewhere shows the new value when it changed).
int revision();
/// Sets the mixer's effects and music groups to the saved volumes (channels never saved keep
/// the group as it is).
void applyToMixer();
/// Applies both saved volumes: the mixer, then the volume of each source and the value of each
/// slider that follows the channel (null entries are skipped; sliders do not run their events).
void apply(std::initializer_list<eng::AudioSource*> soundSources, std::initializer_list<eng::AudioSource*> musicSources);
void apply(eng::Slider* soundSlider, eng::Slider* musicSlider);

}  // namespace VolumeSettings
