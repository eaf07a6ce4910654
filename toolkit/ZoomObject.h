#pragma once
// Pinch-to-zoom on an object: while a pointer is on it (its event trigger calls EnterInObject
// with true on press and false on release) and exactly two fingers are down, closing the fingers
// shrinks it and opening them enlarges it, between minScale and maxScale.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

enum class TypeZoom : int { All = 0, OnlyZoomIn = 1, OnlyZoomOut = 2 };

class ZoomObject : public eng::Component {
  QV_COMPONENT(ZoomObject)
 public:
  float scaleFactor = 0.5f;  // scale change per screen pixel of pinch
  float minScale = 0.6f;
  float maxScale = 2;
  bool isEnterInObject = false;
  TypeZoom typeZoom = TypeZoom::All;
  bool isCanZoom = false;  // set when the component starts
  bool isZooming = false;

  void EnterInObject(bool isEnter) {
    isEnterInObject = isEnter;
    isZooming = isEnter;
  }

  void Describe(eng::Fields& f) override;

 protected:
  void Start() override { isCanZoom = true; }
  void Update() override;
};
