#pragma once
// The decorative backgrounds: their catalogue (BGData, a configuration asset the game
// controller holds) and the stored progress of each one.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace eng {
class Image;
}

struct DataBG {
  int IDBG = 0;                              // 0 is the background everyone has
  std::string imgBG;                         // the picture's sprite
  eng::Color colorBG{1, 0.957f, 0.878f, 1};  // its tint
  std::string iconBG;                        // the motif shown on its card in the chooser
  int numVideo = 0;                          // videos that unlock it

  // Videos watched so far ("BG_" + IDBG; created with 0 when first read).
  int numVideoWatch() const;
  void SetNumVideoWatch(int value) const;
  // Background 0 always; else "BG_Unlock_" + IDBG is non-zero (created with 0 when first read).
  bool isUnlocked() const;
  // Stores 1 whatever the value (a background is never locked again).
  void SetIsUnlocked(bool value) const;

  // Shows this background in an image slot.
  void ApplyTo(eng::Image& image) const;

  void Describe(eng::Fields& f);
};

class BGData : public eng::Component {
  QV_COMPONENT(BGData)
 public:
  std::vector<DataBG> dataBGs;  // in carousel order

  // The entry at `index`, or null outside the list.
  const DataBG* At(int index) const;
  int count() const { return static_cast<int>(dataBGs.size()); }

  void Describe(eng::Fields& f) override { f.Records("dataBGs", dataBGs); }
};
