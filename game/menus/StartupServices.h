#pragma once
// The advert start-up scene: starts the advert and analytics services, asks the advert networks
// to prepare the placements the game shows, then goes on to the main menu.
#include <string>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class StartupServices : public eng::Behaviour {
 public:
  /// Analytics event recorded once the services are up.
  std::string startEvent = "game_start";
  /// The scene loaded when the start-up is done.
  std::string nextScene = "MainMenu";

  void fields(eng::FieldVisitor& v) override;
  void onFirstFrame() override;
};
