/*
 * Turns the nodes that UiFrame collects into draw items for the renderer. UiFrame has already
 * settled order, group alpha and masks, so BuildDrawList walks its nodes once, drops what would
 * not show, and appends the rest in the same order, which is the painting order. Right-to-left
 * mirroring is applied here, on the draw item, and leaves the components unchanged.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/input/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiKinds.h"
#include "engine/ui/UiSettings.h"

namespace eng {

namespace {

FillMethod ToFill(const Image& img) {
  if (img.type != Image::Filled) return FillMethod::None;
  switch (img.fillMethod) {
    case Image::Horizontal:
      return FillMethod::Horizontal;
    case Image::Vertical:
      return FillMethod::Vertical;
    default:
      return FillMethod::Radial360;  // the quarter and half radials are drawn as full ones
  }
}

// A right-to-left layout starts lines and fills at the right.
int MirroredAlignment(int anchor) { return anchor / 3 * 3 + (2 - anchor % 3); }

}  // namespace

TextDraw ToTextDraw(const Text& txt, const std::string& language) {
  TextDraw t;
  t.text = txt.text;
  t.fontSize = static_cast<float>(txt.fontSize);
  t.bold = txt.fontStyle == Text::Bold || txt.fontStyle == Text::BoldAndItalic;
  t.richText = txt.richText;
  t.wrap = txt.horizontalOverflow == Text::Wrap;
  t.bestFit = txt.bestFit;
  t.minSize = static_cast<float>(txt.resizeTextMinSize);
  t.maxSize = static_cast<float>(txt.resizeTextMaxSize);
  t.lineSpacing = txt.lineSpacing;
  // Clamped before the cast, so a stray number in the field can't become an anchor outside the
  // nine.
  t.alignment = static_cast<TextAnchor>(Clamp(static_cast<float>(txt.alignment), 0, 8));
  t.language = language;
  return t;
}

void BuildDrawList(World& world, DrawList& out) {
  out.Clear();
  if (Camera* cam = Camera::main(world)) out.clear = cam->backgroundColor;
  UiFrame frame;
  frame.Collect(world);
  const std::string& language = world.Get<UiSettings>().language;
  for (const UiFrame::Node& n : frame.nodes) {
    // A mask that hides its own graphic still has a node, because raycasts can hit it.
    if (!n.drawn) continue;
    Graphic* g = n.graphic;
    Color c = g->color * g->tint;
    // The node's alpha is the product of its canvas groups: a colour alpha of 0.8 under a group at
    // 0.5 draws at 0.4.
    c.a *= n.alpha;
    if (c.a <= 0) continue;
    DrawItem item;
    // A negative index means that no mask applies.
    if (n.clip >= 0) {
      item.clip = true;
      item.clipRect = frame.clips[static_cast<size_t>(n.clip)].canvasRect;
      if (item.clipRect.w <= 0 || item.clipRect.h <= 0) continue;  // masked away entirely
    }
    const Transform& tr = g->transform();
    const bool rtl = tr.rightToLeft();
    uint8_t kind = UiKindOf(g);
    // The kind bits stand in for a dynamic cast, so the static casts below rely on UiKindOf
    // matching the real type.
    if (kind & kUiImage) {
      auto* img = static_cast<Image*>(g);
      item.kind = DrawItem::Kind::Sprite;
      item.sprite.sprite = img->sprite;
      item.sprite.fill = ToFill(*img);
      item.sprite.fillAmount = Clamp01(img->fillAmount);
      item.sprite.fillOrigin = img->fillOrigin;
      if (rtl && item.sprite.fill == FillMethod::Horizontal)
        item.sprite.fillOrigin = img->fillOrigin == 0 ? 1 : 0;
      item.sprite.fillClockwise = img->fillClockwise;
      item.sprite.preserveAspect = img->preserveAspect;
      // fillAmount matters only for filled images; a plain one is drawn even at zero.
      if (item.sprite.fill != FillMethod::None && item.sprite.fillAmount <= 0) continue;
    } else if (kind & kUiText) {
      auto* txt = static_cast<Text*>(g);
      if (txt->text.empty()) continue;
      item.kind = DrawItem::Kind::Text;
      item.text = ToTextDraw(*txt, language);
      // Swaps left and right within a row: anchor 3 becomes 3 + (2 - 0) = 5, while the centred 4
      // stays 4.
      if (rtl)
        item.text.alignment =
            static_cast<TextAnchor>(MirroredAlignment(static_cast<int>(item.text.alignment)));
    } else {
      continue;
    }
    // Read from right to left: local to world, then world to the canvas of the node's pass.
    item.toCanvas = frame.passes[static_cast<size_t>(n.pass)].worldToCanvas * tr.localToWorld();
    item.size = tr.sizeDelta();
    item.color = c;
    out.items.push_back(std::move(item));
  }
}

}  // namespace eng
