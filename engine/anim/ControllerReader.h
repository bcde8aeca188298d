#pragma once
// Reads an animation controller file (JSON, comments allowed):
//
//   { "parameters": [ { "name": "Vertical", "type": "float", "default": 0 },   // float int bool trigger
//                     { "name": "Attack", "type": "trigger" } ],
//     "layers": [ {
//       "name": "Base Layer", "weight": 1, "ikPass": true, "mask": ["Chest"], "defaultState": "Locomotion",
//       "states": [
//         { "name": "Locomotion",
//           "blend": { "parameter": "Vertical", "children": [ { "threshold": 0, "clip": "Zombie Idle" },
//                                                             { "threshold": 1, "clip": "Zombie Walk" } ] },
//           "mirrorParameter": "LocomotionMirror", "speed": 1, "speedParameter": "", "tag": "",
//           "behaviours": [ { "type": "ZombieTurnOnSpot" } ],
//           "transitions": [ { "to": "Attack", "when": ["Attack"], "duration": 0.1 } ] },
//         { "name": "Attack", "clip": "Zombie Attack", "mirror": false,
//           "transitions": [ { "to": "Locomotion", "exitTime": 0.9, "duration": 0.1, "offset": 0 } ] },
//         { "name": "Empty" } ],                                              // a state that plays nothing
//       "anyState": [ { "to": "Attack", "when": ["HitID == 2", "!Eating", "Vertical > 0.5"] } ] } ] }
//
// Conditions: a trigger or bool by name ("Attack"), a bool false ("!Eating"), an int compared with
// > < == != and a float with > <. Every condition of a transition must hold; a transition needs a
// condition or an exit time. States with "ignoreAnyState": true are never left by any-state
// transitions. State behaviours are made by registered type name with their fields from the entry.
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class AnimatorController;

class ControllerReader {
 public:
  /// The parsed controller, or nullptr with `error` set to one message naming the file and the
  /// item (layer, state, transition, condition, behaviour) that is wrong.
  static std::shared_ptr<AnimatorController> read(std::string_view text, std::string_view fileName, std::string& error);
};

}  // namespace eng
