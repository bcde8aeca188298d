/*
 * Picks the sheet for the input device in use, fills the bound controls into its text and shows it
 * on a card. The card opens in two ways: by itself at the first start, when onFrame closes it on a
 * timer or when a panel appears, or on request, when it stays until HideControls. In the second
 * case the panels it covers are switched off and remembered, and HideControls switches exactly
 * those back on.
 */
#include "hud/ControlsOverlay.h"

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Text.h"
#include "player/VantorFPSController.h"
#include "progress/ControlBindings.h"
#include "progress/ControlLabelTable.h"

ENG_COMPONENT(ControlsOverlay);
ENG_OPERATION(ControlsOverlay, ShowControls);
ENG_OPERATION(ControlsOverlay, HideControls);

void ControlsSheet::fields(eng::FieldVisitor& v) {
  v("Device", Device);
  v("Title", Title);
  v("Text", Text);
}

void ControlsOverlay::fields(eng::FieldVisitor& v) {
  v("Sheets", Sheets);
  v("Card", Card);
  v("TitleText", TitleText);
  v("BodyText", BodyText);
  v("ShowSeconds", ShowSeconds);
  v("HideWhileShown", HideWhileShown);
}

void ControlsOverlay::onWake() {
  if (Card) Card->setActive(false);
}

// The input in use is known once every control has had its first frame (the touch rig switches
// the player to touch then), so the first start shows the card on the next frame.
void ControlsOverlay::onFirstFrame() { firstStartDue_ = eng::prefs().getInt(kSeenKey, 0) == 0; }

void ControlsOverlay::onFrame() {
  if (firstStartDue_) {
    // Cleared and stored before showing, so the automatic card is attempted only once.
    firstStartDue_ = false;
    eng::prefs().setInt(kSeenKey, 1);
    show(false);
    return;
  }
  if (!shown() || untilDismissed_) return;
  // The first start's card makes way for a panel the player opens (pause) and goes after a while.
  bool panelUp = false;
  for (const eng::Ref<eng::SceneObject>& o : HideWhileShown) panelUp = panelUp || (o && o->activeInHierarchy());
  // Unscaled time keeps the countdown running whatever the game's time scale is.
  if (panelUp || eng::time().unscaledNow() - shownAt_ >= ShowSeconds) HideControls();
}

std::string ControlsOverlay::deviceInUse() {
  // Touch is checked first, so it wins even with a pad connected.
  if (VantorFPSController* player = VantorFPSController::Instance.get())
    if (player->Inputs.usingMobileInputs) return "Touch";
  return eng::input().padConnected() ? "Gamepad" : "Keyboard";
}

std::string ControlsOverlay::fill(const std::string& text) const {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    // A brace that is never closed is copied as ordinary text.
    const std::size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
    if (close == std::string::npos) {
      out += text[i++];
      continue;
    }
    std::string input = text.substr(i + 1, close - i - 1);
    // The last character selects the part and is then cut off: "{Move-}" looks up "Move" with the
    // Negative part, and "{Move}" keeps Positive.
    eng::BindingPart part = eng::BindingPart::Positive;
    if (!input.empty() && input.back() == '-') part = eng::BindingPart::Negative;
    if (!input.empty() && input.back() == '#') part = eng::BindingPart::Gamepad;
    if (part != eng::BindingPart::Positive) input.pop_back();
    const std::vector<std::string> bound = ControlBindings::controls({input, part});
    // Only the first bound control is named; an input with nothing bound shows as "-".
    out += bound.empty() ? std::string("-") : controlLabel(scene(), bound.front());
    i = close + 1;
  }
  return out;
}

void ControlsOverlay::show(bool untilDismissed) {
  const std::string device = deviceInUse();
  const ControlsSheet* sheet = nullptr;
  for (const ControlsSheet& s : Sheets)
    if (s.Device == device) sheet = &s;
  // Leaving here keeps the card, the timer and the panels as they were.
  if (!sheet || !Card) return;
  if (TitleText) TitleText->text = sheet->Title;
  if (BodyText) BodyText->text = fill(sheet->Text);
  untilDismissed_ = untilDismissed;
  shownAt_ = eng::time().unscaledNow();
  if (untilDismissed)
    for (const eng::Ref<eng::SceneObject>& o : HideWhileShown)
      if (o && o->activeSelf()) {
        // Only panels that were active themselves are recorded, so closing the card never opens
        // one that was already off.
        o->setActive(false);
        hidden_.push_back(o);
      }
  Card->setActive(true);
}

void ControlsOverlay::ShowControls() { show(true); }

void ControlsOverlay::HideControls() {
  if (Card) Card->setActive(false);
  for (eng::Ref<eng::SceneObject>& o : hidden_)
    if (o) o->setActive(true);
  hidden_.clear();
}

// Asks for the card's own flag, so it counts as shown even under an inactive ancestor.
bool ControlsOverlay::shown() const { return Card && Card->activeSelf(); }
