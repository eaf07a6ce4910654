#pragma once
// A full-screen overlay that blocks input while something is pending, with an optional icon and
// a time-out. One per world, built from "UI/WaitingBox" under the home scene's popup parent.
#include <functional>
#include <map>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/time/Routine.h"

namespace eng {
class Image;
}

class WaitingBox : public eng::Component {
  QV_COMPONENT(WaitingBox)
 public:
  using Table = std::map<std::string, std::string>;

  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Image> background;
  std::function<void(const Table&)> action;  // run with an empty table at the time-out

  // The world's overlay, opened.
  static WaitingBox* Setup();

  void ShowWaiting();
  // Blocks input only: icon and background fully transparent.
  void ShowWaitingWithoutIcon();
  // Hides itself after `time` seconds of game time.
  void ShowWaiting(float time);
  // Hides itself after `time` seconds of game time, then runs `callback`; a pending time-out
  // is replaced.
  void ShowWaiting(float time, std::function<void(const Table&)> callback);
  // Hides now; the pending time-out and its callback are dropped.
  void HideWaiting();

  void Describe(eng::Fields& f) override;

 private:
  eng::Routine TimeOut(float time);
};
