#pragma once
// The background chooser: a carousel of the backgrounds with the one in the centre selected,
// a video button that counts towards unlocking it, and a "Use" button once it is unlocked.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/BGData.h"

class HomeScene;

// A horizontal carousel that centres one cell: a drag moves the cells with the finger, and on
// release they settle on the nearest one. It reports the centred index when it starts and
// after each drag (and after each step of its arrows).
class CenterCarousel : public eng::Component,
                       public eng::IBeginDragHandler,
                       public eng::IDragHandler,
                       public eng::IEndDragHandler {
  QV_COMPONENT(CenterCarousel)
 public:
  eng::Ref<eng::GameObject> content;  // its active children are the cells, in order
  float cellSpacing = 440;            // between cell centres, canvas units
  float snapSeconds = 0.25f;
  int startIndex = 0;
  eng::Event<int> onCentered;

  int index() const { return index_; }
  int cellCount() const;
  // Centres cell i (clamped), at once or with the settling move; reports it.
  void SetIndex(int i, bool animate = true);
  void Next() { SetIndex(index_ + 1); }
  void Previous() { SetIndex(index_ - 1); }
  // Lays the cells out side by side and centres `index` without reporting.
  void Layout(int index);

  void OnBeginDrag(eng::PointerEventData& d) override;
  void OnDrag(eng::PointerEventData& d) override;
  void OnEndDrag(eng::PointerEventData& d) override;
  void Describe(eng::Fields& f) override;

 protected:
  void Start() override;

 private:
  bool PointerLocal(const eng::PointerEventData& d, float& x) const;
  int index_ = 0;
  bool dragging_ = false;
  float pointerStart_ = 0, contentStart_ = 0;
};

// One card of the chooser: the background's colours and motif, a lock while it is locked and a
// mark on the one in use.
class BGCell : public eng::Component {
  QV_COMPONENT(BGCell)
 public:
  eng::Ref<eng::Image> card, icon;
  eng::Ref<eng::GameObject> lockObj, usedObj;
  void Show(const DataBG& data, bool inUse);
  void Describe(eng::Fields& f) override;
};

class BGController : public eng::Component {
  QV_COMPONENT(BGController)
 public:
  eng::Ref<eng::Button> btnShowVideo, btnUse;
  eng::Ref<eng::Text> txtUse, txtNumVideoWatch;
  int indexBGSelect = 0;
  eng::Ref<CenterCarousel> carousel;
  std::string cellTemplate = "UI/BackgroundCell";  // one card per background

  void SetUIBG(int index);
  void OnClickWatchVideo();
  void ActionReward();
  void OnlickSetBGIndex();
  void OnClickClose();

  // The catalogue the game controller holds (null without one).
  static BGData* Catalogue();
  // Shows the stored background in the home scene's picture slot.
  static void ApplyInUse(HomeScene& home);

  void Describe(eng::Fields& f) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void BuildCells();
  void RefreshCells();
  std::vector<eng::Ref<BGCell>> cells_;
  bool built_ = false;
};
