// Every label of every popup, screen and level, laid out in every language as the renderer lays
// it out: no word cut between its letters, no line starting with a closing mark or ending with an
// opening one, no character alone on a last line, nothing outside its rectangle, no label under
// a popup's close button, no badge outside its button or over its label.
#include <gtest/gtest.h>
#include <thai/thwbrk.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/DesktopGame.h"
#include "app/desktop/Window.h"
#include "core/BaseLevel.h"
#include "core/DataLevels.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/platform/DesktopAdNetwork.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "shell/LanguagePanel.h"
#include "shell/UILocalize.h"
#include "tests/unit/TestSupport.h"

namespace {

using eng::GameObject;
using eng::Rect;

// ---------------------------------------------------------------------------------------------
// What a label shows

// The text of `key` in the language, with "{0}" filled and `after` appended; a text that is no
// key shows as it is. `make`, when given, asks the game for the text in the current language.
struct Source {
  // The defaults let a plain key be written as {"key", ""}; the number is of no effect when the
  // text has no placeholder.
  Source(std::string key, std::string after = "", std::string number = "2",
         std::function<std::string()> make = {})
      : key(std::move(key)), after(std::move(after)), number(std::move(number)), make(make) {}
  std::string key;
  std::string after;
  std::string number;
  // When set, its result is the whole text: the table and `after` are not used, and `key` just
  // names the label in a fault.
  std::function<std::string()> make;
};

// Labels the game fills in code, by the end of their path: the texts they can show.
std::map<std::string, std::vector<Source>> CodeFilledLabels(const std::vector<int>& levels) {
  // The hint and tips panels are single templates shared by the listed levels, so their labels are
  // tried with the text of each of these levels.
  std::vector<Source> hints, tips;
  for (int n : levels) {
    hints.push_back({"hint_level_" + std::to_string(n), ""});
    tips.push_back({"tips_level_" + std::to_string(n), ""});
  }
  std::vector<Source> languages, translated;
  for (auto name : eng::kLanguageNames) {
    // The name is captured by value, because these functions run later, in Check, after this loop
    // has ended.
    languages.push_back(
        {std::string(name), "", "", [name] { return LanguageItem::OwnName(std::string(name)); }});
    translated.push_back({std::string(name), "", "",
                          [name] { return LanguageItem::TranslatedName(std::string(name)); }});
  }
  // Runs during Check, once per language, so the settings label is tried with each language's name
  // as written in that language.
  auto current = [] {
    eng::Localization& loc = eng::World::Current()->Get<eng::Localization>();
    return loc.Get(loc.language());
  };
  // The keys are ends of object paths, matched whole from a slash on. A label with several states
  // lists the text of each, and each is laid out on its own.
  std::map<std::string, std::vector<Source>> out = {
      {"HintPanel/mainPanel/txtHintInfo", hints},
      {"CongratulationPanel/mainPanel/txtTips", tips},
      {"LevelHeader/txtName", {{"lb_level", " 253"}}},
      {"LevelButton/face/activeObj/txtName", {{"lb_level", " 253"}}},
      {"ConfirmBox/mainPanel/titleText", {{"s_Noti", ""}}},
      {"ConfirmBox/mainPanel/messegerText",
       {{"s_NoConnect", ""}, {"s_TryAgain", ""}, {"s_make_game_better", ""}}},
      {"ConfirmBox/mainPanel/yesBtn/label", {{"lb_yes", ""}, {"lb_ok", ""}}},
      {"ToastNotice/pill/txtNotice", {{"s_share_copied", ""}}},
      {"UpdateNewVersionBox/mainPanel/titleTxt", {{"s_update_title", ""}}},
      {"UpdateNewVersionBox/mainPanel/descriptionTxt",
       {{"s_update_description", ""}, {"s_update_required", ""}}},
      {"RewardReceivedBox/mainPanel/messageTxt",
       {{"s_received_hint", "", "1"}, {"s_received_hints", "", "5"}}},
      {"settingsPanel/Card/OnClickLanguage/languageText", {{"language", "", "", current}}},
      {"LanguageItem/face/languageText", languages},
      {"LanguageItem/face/translatedText", translated},
  };
  // The seven day labels are all tried with the number 7, whatever day they stand for.
  for (int day = 0; day < 7; ++day)
    out["panel/lsDailyRewardItems_" + std::to_string(day) + "/txtName"] = {{"lb_day", "", "7"}};
  return out;
}

// One text component with the place it was measured at. Place and scale are taken once and serve
// for all languages. The pointers lead into the loaded template, so a label may be used only until
// that template is destroyed.
struct Label {
  std::string where;
  GameObject* go;
  eng::Text* text;
  Rect rect;    // design-canvas units
  float scale;  // canvas units per local unit
  // The texts to try, one layout each; a label with none is not collected.
  std::vector<Source> sources;
};

// The rectangle of an object in its template's root frame, which is the design canvas: every
// popup, screen and level fills it.
Rect CanvasRect(const GameObject* go, const GameObject* root, float* scale = nullptr) {
  // Goes from the object's frame to the world and from there into the root's frame, which takes
  // out whatever stands above the root.
  const eng::Affine m = root->transform().worldToLocal() * go->transform().localToWorld();
  Rect r = go->transform().rect();
  // The bounds start inside out, so the first corner sets all four. All four corners are mapped
  // because a rotated rectangle can have its extremes at any of them.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (eng::Vec2 corner : {eng::Vec2{r.x, r.y}, eng::Vec2{r.x + r.w, r.y},
                           eng::Vec2{r.x, r.y + r.h}, eng::Vec2{r.x + r.w, r.y + r.h}}) {
    eng::Vec2 p = m.Apply(corner);
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  // The length of the pair (c, d) stays the scale under rotation: 0 and 0.5 give 0.5, and so do
  // 0.3 and 0.4.
  if (scale) *scale = std::sqrt(m.c * m.c + m.d * m.d);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles must share more than half a unit both ways. With a ending at x = 100, a b starting at
// 99.6 is still clear of it, while one starting at 99 overlaps.
bool Overlap(const Rect& a, const Rect& b) {
  const float e = 0.5f;  // touching edges are fine
  return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}

// The inner rectangle may stick out by up to half a unit on each side, which absorbs rounding in
// the transforms.
bool Inside(const Rect& in, const Rect& out) {
  const float e = 0.5f;
  return in.x + e >= out.x && in.y + e >= out.y && in.x + in.w <= out.x + out.w + e &&
         in.y + in.h <= out.y + out.h + e;
}

// Prints the centre, then the size, not the corner that Rect stores.
std::string Show(const Rect& r) {
  char s[96];
  std::snprintf(s, sizeof s, "[%.0f, %.0f, %.0f x %.0f]", r.x + r.w / 2, r.y + r.h / 2, r.w, r.h);
  return s;
}

// Whether two objects of one template can show at once: neither is switched off below the
// branch they share (a button's locked and unlocked faces never show together).
bool ShownTogether(const GameObject* a, const GameObject* b) {
  auto path = [](const GameObject* go) {
    std::vector<const GameObject*> up;
    for (; go; go = go->parent()) up.insert(up.begin(), go);
    return up;
  };
  auto pa = path(a), pb = path(b);
  // Both paths start at the topmost parent, so the test's inactive holder falls into the shared
  // part and doesn't count as switched off. When one object contains the other, just the part
  // below the outer one is checked.
  size_t common = 0;
  while (common < pa.size() && common < pb.size() && pa[common] == pb[common]) ++common;
  for (size_t i = common; i < pa.size(); ++i)
    if (!pa[i]->activeSelf()) return false;
  for (size_t i = common; i < pb.size(); ++i)
    if (!pb[i]->activeSelf()) return false;
  return true;
}

// Visits the object itself before its children, and inactive ones too; callers that want just what
// lies below must skip the first object.
void Walk(GameObject* go, const std::function<void(GameObject*)>& visit) {
  visit(go);
  for (GameObject* child : go->children()) Walk(child, visit);
}

// A close button: a button that shows ✖.
bool ShowsCross(GameObject* button) {
  // The picture may sit on the button or anywhere below it.
  bool cross = false;
  Walk(button, [&](GameObject* go) {
    if (auto* img = go->GetComponent<eng::Image>())
      cross = cross || img->sprite.find("\u2716") != std::string::npos;
  });
  return cross;
}

// Every label of a template, active or not (a popup's other states are screens too).
std::vector<Label> Labels(GameObject* root, const std::string& file,
                          const std::map<std::string, std::vector<Source>>& filled,
                          const std::vector<Source>& question) {
  std::vector<Label> out;
  // Null for popups and screens, where `question` then goes unused.
  auto* level = root->GetComponent<BaseLevel>();
  Walk(root, [&](GameObject* go) {
    for (eng::Text* t : go->GetComponents<eng::Text>()) {
      Label l{file + ": " + go->Path(), go, t, {}, 1, {}};
      l.rect = CanvasRect(go, root, &l.scale);
      const std::string path = go->Path();
      // The order of the branches matters: the level's own question and name come before a
      // localize component, that before the table of labels filled in code, and the designed text
      // comes last.
      if (level && level->txtQuestion.get() == t) {
        l.sources = question;
      } else if (level && level->txtName.get() == t) {
        l.sources = {{"lb_level", " 253"}};
      } else if (auto* localize = go->GetComponent<UILocalize>()) {
        // With no key set, the designed text serves as the key; Check shows it unchanged if the
        // table doesn't have it.
        l.sources = {{localize->key.empty() ? t->text : localize->key, ""}};
      } else {
        // The slash in front keeps BigLevelHeader/txtName from matching LevelHeader/txtName. If
        // two ends match, the longer and so more exact one gives the texts.
        size_t best = 0;  // the longest path end that matches
        for (const auto& [end, sources] : filled)
          if (end.size() > best && (path == end || path.ends_with("/" + end)))
            l.sources = sources, best = end.size();
        // A label that no rule fills and that was designed empty stays without sources and is
        // dropped below.
        if (l.sources.empty() && !t->text.empty()) l.sources = {{t->text, ""}};
      }
      if (!l.sources.empty()) out.push_back(l);
    }
  });
  return out;
}

// ---------------------------------------------------------------------------------------------
// What a laid-out label must not do

bool IsWordLetter(char32_t c) {
  // Latin with its accented ranges, Greek, Cyrillic and combining accents. The two codes left out
  // are the multiplication and division signs, which stand among the Latin letters. Hangul is not
  // listed, as a Korean line may break between syllables.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x3FF) ||
         (c >= 0x400 && c <= 0x52F) || (c >= 0x1E00 && c <= 0x1EFF) || (c >= 0x300 && c <= 0x36F);
}
// The long-vowel mark U+30FC belongs to the word, while the middle dot U+30FB separates words and
// is left out.
bool IsKatakana(char32_t c) { return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC; }
bool IsThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }
// The middle dot and the long-vowel mark are left out here; Closing lists both, so they don't
// count as a character standing alone either.
bool IsHanOrKana(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF && c != 0x30FB && c != 0x30FC) || (c >= 0x4E00 && c <= 0x9FFF);
}
// Besides punctuation this holds small kana, the long-vowel mark and the repeat mark, which by
// Japanese line-breaking rules don't start a line.
bool Closing(char32_t c) {
  return std::u32string_view(
             U"。、，．：；？！）」』】〕〉》”’・ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ…")
             .find(c) != std::u32string_view::npos;
}
bool Opening(char32_t c) {
  return std::u32string_view(U"（「『【〔〈《“‘").find(c) != std::u32string_view::npos;
}

// Tells whether libthai's dictionary puts a word boundary before index `at`. Thai writes no spaces
// between words, so the letters beside a break can't show whether it splits one.
bool ThaiWordStartsAt(const std::u32string& text, size_t at) {
  // Made on the first call and kept for the rest of the run, as loading the dictionary for each
  // break would be slow. Null asks for the library's default dictionary.
  static ThBrk* brk = th_brk_new(nullptr);
  // Without a dictionary every break is accepted, so Thai words are then not judged at all.
  if (!brk) return true;
  std::wstring wide(text.begin(), text.end());
  std::vector<int> pos(text.size() + 1);
  // Returns how many entries of `pos` it filled; the search covers just those, and a negative
  // result counts as none.
  int n = th_brk_wc_find_breaks(brk, wide.c_str(), pos.data(), pos.size());
  return std::find(pos.begin(), pos.begin() + std::max(n, 0), static_cast<int>(at)) !=
         pos.begin() + std::max(n, 0);
}

// What is wrong with the lines of a layout, or empty.
std::string LineFault(const eng::TextLayout& layout) {
  // Returns the first fault found, so a label yields at most one line per text. Breaks between
  // lines are judged first because they can quote the two halves; the flag for a cut word and the
  // lone character come after.
  const auto& lines = layout.lines;
  auto quote = [](const std::u32string& a, const std::u32string& b) {
    return "\"" + eng::EncodeUtf8(a) + "/" + eng::EncodeUtf8(b) + "\"";
  };
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::u32string &a = lines[i].text, &b = lines[i + 1].text;
    // A new paragraph starts at a break written in the text, not at one chosen by wrapping, so the
    // pair is not judged.
    if (lines[i].paragraph != lines[i + 1].paragraph || a.empty() || b.empty()) continue;
    const char32_t end = a.back(), start = b.front();
    // Relies on a wrapped line keeping its final space: "Level " before "up" ends in a space and
    // passes, while "Lev" before "el" is a split. For Thai the two lines are joined again, so the
    // dictionary sees the whole word and the break lies at the length of the first line.
    if ((IsWordLetter(end) && IsWordLetter(start)) || (IsKatakana(end) && IsKatakana(start)) ||
        (IsThai(end) && IsThai(start) && !ThaiWordStartsAt(a + b, a.size())))
      return "splits a word: " + quote(a, b);
    if (Closing(start)) return "starts a line with a closing mark: " + quote(a, b);
    if (Opening(end)) return "ends a line with an opening mark: " + quote(a, b);
  }
  if (layout.splitWord) return "cuts a word wider than its box";
  for (size_t i = 1; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size() || lines[i + 1].paragraph != lines[i].paragraph;
    // Goes on just for the last line of a paragraph that has a line above it, so a paragraph that
    // is one character in all passes.
    if (!last || lines[i - 1].paragraph != lines[i].paragraph) continue;
    int letters = 0;
    bool cjk = false;
    // Marks and spaces don't count: a last line of one kanji and a full stop has one letter and is
    // a fault. `cjk` keeps the kind of the last counted letter, which is the one that matters when
    // the count is 1; a lone Latin letter passes.
    for (char32_t c : lines[i].text)
      if (!Closing(c) && !Opening(c) && c != U' ') ++letters, cjk = IsHanOrKana(c);
    if (letters == 1 && cjk)
      return "leaves one character alone: " + quote(lines[i - 1].text, lines[i].text);
  }
  return "";
}

// ---------------------------------------------------------------------------------------------

class TextFit : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be inactive before a template is instantiated under it, or the components would wake
    // and could change their texts.
    holder_ = world_.CreateObject("holder");
    holder_->SetActive(false);
  }

  // Instantiated under an inactive holder: nothing wakes, every label keeps its designed text.
  GameObject* Load(const std::string& path) {
    GameObject* g = eng::Templates::Instantiate(world_, path, holder_);
    // Doesn't stop the test, so null can be returned; callers skip that file and go on with the
    // others.
    EXPECT_NE(g, nullptr) << path;
    return g;
  }

  // Lays out every label in every language; one line per fault.
  void Check(const std::vector<Label>& labels, std::vector<std::string>& faults) {
    eng::Localization& loc = world_.Get<eng::Localization>();
    eng::LocalizationTable& table = loc.table();
    for (auto language : eng::kLanguageNames) {
      // Has to come before the sources are read, since the `make` functions ask for the text in
      // the current language.
      loc.SetLanguage(language);
      const int index = table.LanguageIndex(language);
      for (const Label& l : labels) {
        for (const Source& s : l.sources) {
          // Built anew for each source, because its text is then replaced; font, size and
          // alignment stay those of the component.
          eng::TextDraw draw = eng::ToTextDraw(*l.text, std::string(language));
          draw.text = s.make ? s.make()
                             : (table.HasKey(s.key) ? table.Text(s.key, index) : s.key) + s.after;
          // Fills the first placeholder only; in "{0} / {0}" the second would stay.
          if (size_t at = draw.text.find("{0}"); at != std::string::npos)
            draw.text.replace(at, 3, s.number);
          const eng::Vec2 box{l.rect.w, l.rect.h};
          // The box is in canvas units and the font size in local ones; the scale joins the two,
          // so the size is multiplied by it again in the height test below.
          eng::TextLayout layout = shaper_.Layout(draw, box, l.scale);
          std::string fault = LineFault(layout);
          // One line may stand taller than its box by its line gap: its letters are inside.
          const bool tooTall = layout.lines.size() > 1 ? layout.height > box.y + 0.5f
                                                       : layout.fontSize * l.scale > box.y + 0.5f;
          if (fault.empty() && (layout.width > box.x + 0.5f || tooTall)) {
            char size[80];
            std::snprintf(size, sizeof size, "%.0f x %.0f at size %.0f", layout.width,
                          layout.height, layout.fontSize);
            fault = std::string("overflows its ") + Show(l.rect) + " with " + size;
          }
          if (!fault.empty())
            faults.push_back(std::string(language) + ", " + l.where + " (" + s.key + "): " + fault);
        }
      }
    }
  }

  // Placement that holds in any language: the labels of a panel clear of its close button,
  // badges inside their buttons and beside their labels.
  static void CheckPlacement(GameObject* root, const std::string& file,
                             std::vector<std::string>& faults) {
    // Closers and texts are gathered first and compared afterwards, since a label may come before
    // or after the button in the tree.
    std::vector<std::pair<GameObject*, Rect>> closers, texts;
    Walk(root, [&](GameObject* go) {
      if (go->GetComponent<eng::Button>() && ShowsCross(go))
        closers.push_back({go, CanvasRect(go, root)});
      if (go->GetComponent<eng::Text>()) texts.push_back({go, CanvasRect(go, root)});
    });
    // Only labels below the close button's parent are compared with it, and not those inside the
    // button. The slash added to each path keeps a sibling named Card2 from passing as a child of
    // Card. States that can't show together are skipped.
    for (auto& [closer, cr] : closers)
      for (auto& [go, tr] : texts)
        if (go->Path().starts_with(closer->parent()->Path() + "/") &&
            !go->Path().starts_with(closer->Path() + "/") && ShownTogether(go, closer) &&
            Overlap(tr, cr))
          faults.push_back(file + ": " + go->Path() + " " + Show(tr) + " runs under " +
                           closer->Path() + " " + Show(cr));
    Walk(root, [&](GameObject* button) {
      if (!button->GetComponent<eng::Button>()) return;
      const Rect br = CanvasRect(button, root);
      Walk(button, [&](GameObject* go) {
        auto* img = go->GetComponent<eng::Image>();
        // Walk starts with the button itself, which is skipped here; a badge is recognised by its
        // sprite name.
        if (go == button || !img || !img->sprite.starts_with("emoji:")) return;
        const Rect r = CanvasRect(go, root);
        // The limit is a quarter of the button's area. On a 200 x 100 button an 80 x 80 picture is
        // over it (25600 against 20000) and is skipped, while a 60 x 60 one (14400) is checked as
        // a badge.
        if (r.w * r.h * 4 > br.w * br.h) return;  // the button's picture, not a badge on it
        if (!Inside(r, br))
          faults.push_back(file + ": badge " + go->Path() + " " + Show(r) + " sticks out of " +
                           Show(br));
        // Compares the badge with the labels of the same button, leaving out those of a state that
        // hides the badge.
        Walk(button, [&](GameObject* t) {
          if (!t->GetComponent<eng::Text>() || !ShownTogether(t, go)) return;
          const Rect tr = CanvasRect(t, root);
          const eng::Vec2 centre{tr.x + tr.w / 2, tr.y + tr.h / 2};
          // A label whose centre lies on the badge belongs to it, so their overlap is wanted; a
          // label beside it may not reach under it.
          const bool onBadge = centre.x > r.x && centre.x < r.x + r.w && centre.y > r.y &&
                               centre.y < r.y + r.h;  // a count written on the badge
          if (!onBadge && Overlap(tr, r))
            faults.push_back(file + ": badge " + go->Path() + " covers " + t->Path());
        });
      });
    });
  }

  // Prints at most 80 faults so the output stays readable; the callers print the full count in
  // front.
  static std::string Report(const std::vector<std::string>& faults) {
    std::string out;
    for (size_t i = 0; i < faults.size() && i < 80; ++i) out += faults[i] + "\n";
    return out;
  }

  qvtest::LogCapture log_;
  // The order of these members matters: the scope needs the world built before it and, being
  // destroyed in reverse order, ends before the world does.
  eng::World world_;
  eng::World::Scope scope_{world_};
  eng::TextShaper shaper_{eng::FontLibrary::Default()};
  GameObject* holder_ = nullptr;
};

std::vector<int> ListedLevels() {
  std::vector<int> out;
  for (const auto& l : DataLevels::LoadFromResources().lsLevel) out.push_back(l.ID);
  return out;
}

TEST_F(TextFit, EveryPopupAndScreenInEveryLanguage) {
  const std::vector<int> levels = ListedLevels();
  // An empty list would leave the hint and tips panels without texts and let the test pass without
  // checking them.
  ASSERT_FALSE(levels.empty());
  const auto filled = CodeFilledLabels(levels);
  std::vector<std::string> files{"Scenes/Menu.json"};
  for (const std::string& path : eng::Resources::List("UI"))
    if (path.ends_with(".json")) files.push_back(path);
  std::vector<std::string> faults;
  for (const std::string& file : files) {
    GameObject* root = Load(file);
    if (!root) continue;
    // These files have no question to pass. The templates stay loaded under the holder until the
    // world goes.
    Check(Labels(root, file, filled, {}), faults);
    CheckPlacement(root, file, faults);
  }
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << Report(faults);
}

TEST_F(TextFit, EveryLevelInEveryLanguage) {
  const std::vector<int> levels = ListedLevels();
  ASSERT_FALSE(levels.empty());
  const auto filled = CodeFilledLabels(levels);
  std::vector<std::string> faults;
  for (int n : levels) {
    const std::string file = "Levels/Level_" + std::to_string(n) + ".json";
    GameObject* root = Load(file);
    if (!root) continue;
    auto* level = root->GetComponent<BaseLevel>();
    ASSERT_NE(level, nullptr) << file;
    // The question's key comes from the level itself. The labels live just for this call, so none
    // points into the level when it is destroyed on the next line.
    Check(Labels(root, file, filled, {{level->KeyQuestion(), ""}}), faults);
    world_.Destroy(root);
  }
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << Report(faults);
}

// The desktop's own cards: the ad card (both kinds) and the F1 help with the recorder's line.
TEST_F(TextFit, TheAdCardAndTheHelpInEveryLanguage) {
  using Ads = eng::DesktopAdNetwork;
  std::vector<std::string> faults;
  Ads ads;
  for (bool video : {true, false}) {
    if (video) {
      ads.LoadRewarded("unit", {});
      // Moves the ad network's own clock past its loading time, so the ad is ready to show without
      // any waiting.
      ads.Advance(Ads::kLoadSeconds);
      ads.ShowRewarded({});
    } else {
      ads.LoadAppOpen("unit", {});
      ads.Advance(Ads::kLoadSeconds);
      ads.ShowAppOpen({});
    }
    GameObject* card = ads.card();
    ASSERT_NE(card, nullptr);
    const Ads::Words title = video ? Ads::kVideoTitle : Ads::kAppOpenTitle;
    const Ads::Words note = video ? Ads::kVideoNote : Ads::kAppOpenNote;
    std::vector<Label> labels;
    // Pairs each object name on the card with the key of its text, since these labels belong to no
    // template file that Labels could walk.
    for (auto [name, key] : {std::pair{"Title", title.key}, std::pair{"Note", note.key}}) {
      GameObject* go = card->transform().Find(name)->gameObject();
      Label l{std::string("ad card: ") + go->Path(), go, go->GetComponent<eng::Text>(), {}, 1, {}};
      l.rect = CanvasRect(go, card, &l.scale);
      l.sources = {{key, ""}};
      labels.push_back(l);
    }
    Check(labels, faults);
    // Comes after the check, as the labels point into the open card, and clears the way for the
    // second kind of ad.
    ads.CloseEarly();
  }

  eng::Localization& loc = world_.Get<eng::Localization>();
  for (auto language : eng::kLanguageNames) {
    loc.SetLanguage(language);
    std::string recording = loc.Get(app::kRecordingTo.key, app::kRecordingTo.english);
    // A translation without the placeholder makes `replace` throw out_of_range and fails the test
    // here, so each language's text has to keep it.
    recording.replace(recording.find("{0}"), 3, "tests/play/recorded.play");
    const std::string text = app::ControlsHelp(loc) + "\n" + recording;
    eng::DrawList list;
    app::AppendHelpCard(list, text, std::string(language), shaper_);
    for (const eng::DrawItem& item : list.items) {
      const std::string where = std::string(language) + ", help card: ";
      // A sprite item has no text to lay out; its height alone is checked, against the canvas
      // height.
      if (item.kind == eng::DrawItem::Kind::Sprite) {
        if (item.size.y > 1280) faults.push_back(where + "taller than the canvas");
        continue;
      }
      // A missing text shows as its own key, so a piece of a key name in the drawn text means some
      // line of the help has no translation and no English.
      if (item.text.text.find("_help_") != std::string::npos)
        faults.push_back(where + "shows a key");
      // The items already carry canvas sizes, so the scale is 1. Here the layout's own `fits`
      // decides about overflow, instead of the height rule used for labels.
      eng::TextLayout layout = shaper_.Layout(item.text, item.size, 1);
      std::string fault = LineFault(layout);
      if (fault.empty() && !layout.fits) fault = "overflows its box";
      if (!fault.empty()) faults.push_back(where + fault);
    }
  }
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << Report(faults);
}

}  // namespace
