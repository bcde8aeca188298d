/*
 * Fades the menus through a black image and creates the shared fader and music manager on demand.
 * The free functions at the end are the way in for menus: they make sure both objects exist, then
 * start a fade on the shared Instance. A fade runs as a routine over several frames, changing the
 * alpha of the image's canvas group while the event system is off. Both kinds of fade run under
 * one routine name, so starting one replaces the other.
 */
#include "menus/MainMenuFader.h"

#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/services/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "menus/MainMenuAudioManager.h"

ENG_COMPONENT(MainMenuFader);
ENG_OPERATION(MainMenuFader, LoadThisScene);

namespace {

constexpr std::string_view kFaderTemplate = "Fader";
constexpr std::string_view kAudioManagerTemplate = "AudioManager";

// Without an image or a canvas group this gives nullptr; opacity then reads 0 and setOpacity does
// nothing, while the fades still run their full time.
eng::CanvasGroup* groupOf(const eng::Ref<eng::Image>& image) {
  return image ? image->object().getComponent<eng::CanvasGroup>() : nullptr;
}

// A live clone of a stored template, or nullptr (reported once) when there is none.
eng::SceneObject* cloneTemplate(eng::Scene& scene, std::string_view name) {
  eng::SceneObject* tmpl = scene.templateObject(name);
  if (!tmpl) {
    eng::log::warnOnce(fmt::format("menus: no stored template \"{}\"", name));
    return nullptr;
  }
  eng::SceneObject& copy = scene.clone(*tmpl);
  copy.name = std::string(name);
  copy.setActive(true);
  return &copy;
}

// An object marked for destruction can still be reached through its reference. Counting it as gone
// lets a replacement be made or take over as Instance.
template <class T>
bool live(const eng::Ref<T>& r) {
  return r && !r->destroyRequested();
}

}  // namespace

void MainMenuFader::fields(eng::FieldVisitor& v) {
  v("BlackFader", BlackFader);
  v("eventSystem", eventSystem);
}

// Keeps the first live fader and destroys the object of a later one. A fader that is already being
// destroyed does not block its successor.
void MainMenuFader::onWake() {
  if (live(Instance) && Instance.get() != this) {
    scene().destroy(object());
    return;
  }
  Instance.reset(this);
}

float MainMenuFader::opacity() const {
  const eng::CanvasGroup* g = groupOf(BlackFader);
  return g ? g->alpha : 0;
}

void MainMenuFader::setOpacity(float a) {
  if (eng::CanvasGroup* g = groupOf(BlackFader)) g->alpha = a;
}

void MainMenuFader::setInputEnabled(bool on) {
  // Keep the one switched off: once it is off it is no longer the current event system.
  if (!eventSystem) eventSystem.reset(eng::EventSystem::current());
  if (eng::EventSystem* events = eventSystem.get()) events->setEnabled(on);
}

// Mixes from the current opacity, not from the starting one, so the change gathers pace. Going
// from 1 to 0 in 1 second with frames of 0.25 s gives 1, 0.75, 0.375 and about 0.09, and the line
// after the loop sets exactly 0. For a duration of 0 or less the loop is skipped, so there is no
// division by zero.
eng::Routine MainMenuFader::Fade(float alpha, float duration) {
  setInputEnabled(false);
  if (BlackFader) BlackFader->setEnabled(true);
  for (double elapsed = 0; elapsed < duration; elapsed += eng::time().delta()) {
    setOpacity(glm::mix(opacity(), alpha, static_cast<float>(elapsed / duration)));
    co_await eng::nextFrame();
  }
  setOpacity(alpha);
  // The exact comparison works because alpha is the target passed in, not a computed result.
  if (alpha == 0 && BlackFader) BlackFader->setEnabled(false);
  setInputEnabled(true);
}

// Opacity follows the elapsed share directly, so it starts from 0 whatever was on screen: 0.25 s
// into a 1 second fade gives 0.25. SceneName is taken by value because the routine outlives the
// call that starts it, and a reference could dangle by the time the scene is loaded.
eng::Routine MainMenuFader::FadeToScene(float duration, std::string SceneName) {
  setInputEnabled(false);
  if (BlackFader) BlackFader->setEnabled(true);
  for (double elapsed = 0; elapsed < duration; elapsed += eng::time().delta()) {
    setOpacity(static_cast<float>(elapsed / duration));
    co_await eng::nextFrame();
  }
  setOpacity(1);
  setInputEnabled(true);
  eng::SceneManager::get().loadScene(SceneName);
}

// Stopping the old routine also skips its last steps, among them switching input back on. The new
// fade makes up for this by switching input off at its start and on at its end.
void MainMenuFader::StartFade(float alpha, float duration) {
  stopRoutine("Fade");
  startRoutine(Fade(alpha, duration), "Fade");
}

void MainMenuFader::StartFadeToScene(float duration, std::string_view SceneName) {
  stopRoutine("Fade");
  startRoutine(FadeToScene(duration, std::string(SceneName)), "Fade");
}

void MainMenuFader::LoadThisScene(std::string_view SceneName) { eng::SceneManager::get().loadSceneAsync(SceneName); }

// Returns the Instance that the clone's onWake has set, not the clone itself, so the result is
// nullptr if no template exists or no fader has registered.
MainMenuFader* ensureMenuFaderAndMusic(eng::Scene& scene) {
  if (!live(MainMenuAudioManager::Instance)) cloneTemplate(scene, kAudioManagerTemplate);
  if (!live(MainMenuFader::Instance)) cloneTemplate(scene, kFaderTemplate);
  return live(MainMenuFader::Instance) ? MainMenuFader::Instance.get() : nullptr;
}

void fadeInMenu(eng::Scene& scene) {
  if (MainMenuFader* fader = ensureMenuFaderAndMusic(scene)) fader->StartFade(0, MainMenuFader::kMenuFadeSeconds);
}

// The scene change must go through even without a fader, so it falls back to a direct load.
void fadeToMenuScene(eng::Scene& scene, const std::string& sceneName) {
  if (MainMenuFader* fader = ensureMenuFaderAndMusic(scene))
    fader->StartFadeToScene(MainMenuFader::kMenuFadeSeconds, sceneName);
  else
    eng::SceneManager::get().loadScene(sceneName);
}
