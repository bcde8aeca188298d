#pragma once
// The black screen the save-slot menus fade through on every transition. While a fade runs the
// event system is off, so no button takes a press half-way. The first fader to wake is the one;
// a second destroys itself.
#include <string>
#include <string_view>

#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"

namespace eng {
class EventSystem;
class Image;
class Scene;
}  // namespace eng

class MainMenuFader : public eng::Behaviour {
 public:
  static inline eng::Ref<MainMenuFader> Instance;

  /// Covers the screen; its object carries the canvas group whose alpha is the fade.
  eng::Ref<eng::Image> BlackFader;
  eng::Ref<eng::EventSystem> eventSystem;

  /// Seconds the menus take to fade in from black and out to a scene.
  static constexpr float kMenuFadeSeconds = 1;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;

  /// Eases the black screen's opacity towards `alpha` over `duration` seconds (at once for 0 or
  /// less), then hides it when `alpha` is 0.
  eng::Routine Fade(float alpha, float duration);
  /// Fades from clear to black over `duration` seconds, then loads `SceneName`.
  eng::Routine FadeToScene(float duration, std::string SceneName);
  /// Starts Fade or FadeToScene as this fader's routine (a running fade is replaced).
  void StartFade(float alpha, float duration);
  void StartFadeToScene(float duration, std::string_view SceneName);
  /// Loads `SceneName` in the background.
  void LoadThisScene(std::string_view SceneName);
  /// The black screen's opacity (0 clear, 1 black).
  float opacity() const;

 private:
  void setOpacity(float a);
  void setInputEnabled(bool on);
};

/// Makes sure the scene has the fader and the menu audio manager, cloning the stored templates
/// "Fader" and "AudioManager" for any that is missing; returns the fader (nullptr without one).
MainMenuFader* ensureMenuFaderAndMusic(eng::Scene& scene);
/// A menu's start: the fader and the music made sure of, then a fade in from black.
void fadeInMenu(eng::Scene& scene);
/// Fades out to `sceneName` and loads it (at once when there is no fader).
void fadeToMenuScene(eng::Scene& scene, const std::string& sceneName);
