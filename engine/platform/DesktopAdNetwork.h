#pragma once
// Ads on the desktop: no network, a card drawn in the game instead. A reward "video" is a
// full-screen card over everything (an overlay canvas on the topmost sorting layer, highest order;
// it takes every touch and key while up) with an
// emoji, a 5 s countdown and a close button; the countdown's end earns the reward, the close
// button ends it early without one. App-open ads are the same card. Every ad takes 1 s to load.
// Switched off (settings.json "ads": "unavailable") nothing ever loads. The card's words come
// from the world's localization by key, in the current language, and follow a language change;
// without the key the English text shows.
#include <cstdint>
#include <string>

#include "engine/platform/AdNetwork.h"
#include "engine/scene/Ref.h"

namespace eng {

class GameObject;
class Image;
class Text;
class World;

class DesktopAdNetwork : public IAdNetwork, public ITickable {
 public:
  explicit DesktopAdNetwork(bool available = true);

  void Initialize(std::function<void()> onComplete) override;
  void LoadRewarded(const std::string& unitId, AdLoadCallback done) override;
  bool IsRewardedReady() override;
  void ShowRewarded(RewardedCallbacks callbacks) override;
  void LoadAppOpen(const std::string& unitId, AdLoadCallback done) override;
  void ShowAppOpen(AppOpenCallbacks callbacks) override;
  // Runs the countdown of the card on screen and delivers what is due.
  void Advance(double seconds) override;

  // The close button: ends the card now (a video then earns nothing).
  void CloseEarly();
  bool showing() const { return kind_ != Kind::None; }
  // The card's root while it is on screen.
  GameObject* card() const { return card_.get(); }

  static constexpr double kLoadSeconds = 1;
  static constexpr double kShowSeconds = 5;
  static constexpr int kSortingOrder = 32000;  // above every canvas of the game
  static constexpr const char* kCardName = "DesktopAdCard";
  static constexpr const char* kSwitchedOff = "Ads are switched off in settings.json";

  struct Words {
    const char* key;
    const char* english;
  };
  static constexpr Words kVideoTitle{"lb_ad_reward_video", "Reward video"};
  static constexpr Words kVideoNote{"s_ad_watch_to_end", "Watch to the end for your reward"};
  static constexpr Words kAppOpenTitle{"lb_ad_sponsored", "Sponsored"};
  static constexpr Words kAppOpenNote{"s_ad_game_goes_on", "The game goes on when this closes"};

 private:
  enum class Kind { None, Video, AppOpen };
  void Open(Kind kind);
  void End(bool watched);
  void ShowCountdown();
  void ShowWords();

  bool available_;
  bool rewardedLoaded_ = false;
  bool appOpenLoaded_ = false;
  Kind kind_ = Kind::None;
  double remaining_ = 0;
  double shown_ = 0;
  RewardedCallbacks video_;
  AppOpenCallbacks appOpen_;
  World* world_ = nullptr;  // where the card is
  Ref<GameObject> card_;
  Ref<Text> title_;
  Ref<Text> note_;
  uint64_t languageListener_ = 0;
  Ref<Text> countdown_;
  Ref<Image> bar_;
  Ref<GameObject> emoji_;
  ScriptedQueue queue_;
};

}  // namespace eng
