/*
 * Checks that curve keys, either read from a level template or given directly, become an
 * AnimationCurve that can serve as a tween's ease. Build instantiates a small JSON tree, so the
 * keys pass through the same Describe binding as a level's settings, and ToCurve then converts
 * them. The tests sample the curve itself, run a scale tween on it, and feed in bad keys to see
 * one error each and a straight ease.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/tween/Tweens.h"
#include "levels/kit/CurveField.h"
#include "tests/unit/LevelKitFixture.h"

using namespace eng;

namespace {

// A level-like component with a curve setting, as level 17 has.
class CurveHolder : public Component {
  QV_COMPONENT(CurveHolder)
 public:
  std::vector<levelkit::CurveKey> curve;
  // Binds the JSON array named curve to the vector, one record per key.
  void Describe(Fields& f) override { f.Records("curve", curve); }
};
QV_REGISTER_COMPONENT(CurveHolder);

struct CurveTest : qvtest::KitScene {
  CurveHolder* Build(const nlohmann::json& keys) {
    nlohmann::json tree = {{"name", "Level_17"},
                           {"components", {{{"type", "CurveHolder"}, {"curve", keys}}}}};
    TemplateReport report;
    GameObject* root = Templates::Instantiate(w, tree, level, &report);
    EXPECT_TRUE(report.ok()) << (report.ok() ? "" : report.errors.front());
    // A failed instantiation yields null, which the caller can assert on before reading keys.
    return root ? root->GetComponent<CurveHolder>() : nullptr;
  }
};

TEST_F(CurveTest, KeysFromTheTemplateBecomeTheEase) {
  struct Case {
    const char* what;
    nlohmann::json keys;
    std::vector<std::pair<float, float>> at;  // t → value
  };
  // Slopes of 1 at both ends make the first curve a straight line, so 0.25 maps to 0.25. The bump
  // gives no slopes and is sampled only at its keys. In the last case times outside 0.2 to 0.8
  // take the nearest key's value.
  const Case cases[] = {
      {"straight with given slopes",
       {{{"time", 0}, {"value", 0}, {"outTangent", 1}},
        {{"time", 1}, {"value", 1}, {"inTangent", 1}}},
       {{0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1, 1}}},
      {"a bump that falls back",
       {{{"time", 0}, {"value", 0}}, {{"time", 0.5}, {"value", 1}}, {{"time", 1}, {"value", 0}}},
       {{0, 0}, {0.5f, 1}, {1, 0}}},
      {"held before the first and after the last key",
       {{{"time", 0.2}, {"value", 0.3}}, {{"time", 0.8}, {"value", 0.9}}},
       {{0, 0.3f}, {0.1f, 0.3f}, {0.9f, 0.9f}, {1, 0.9f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurveHolder* h = Build(c.keys);
    ASSERT_NE(h, nullptr);
    AnimationCurve curve = levelkit::ToCurve(h->curve, "Level_17.curve");
    for (auto [t, v] : c.at) EXPECT_NEAR(curve.Evaluate(t), v, 1e-3f) << "t " << t;
  }
  // Valid keys must log nothing, including those that leave out their slopes.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CurveTest, ATweenEasedByTheCurveFollowsIt) {
  CurveHolder* h = Build(
      {{{"time", 0}, {"value", 0}}, {{"time", 0.5}, {"value", 1}}, {{"time", 1}, {"value", 0}}});
  GameObject* box = Box("theBox", {0, 0});
  // The curve's value is the share of the way from scale 1 to 2. It is 1 at half time, giving 2,
  // and 0 at the end, so the finished tween rests at its starting scale rather than its target.
  Tweens::Scale(box, 2.0f, 1.0f).SetEase(levelkit::ToCurve(h->curve, "Level_17.curve"));
  RunFor(0.5f);
  EXPECT_NEAR(box->transform().localScale().x, 2, 0.05f);  // the bump's top
  RunFor(0.6f);
  EXPECT_NEAR(box->transform().localScale().x, 1, 1e-3f);  // and back
}

TEST_F(CurveTest, BadKeysAreReportedWithWhereAndEaseStraight) {
  struct Case {
    std::vector<levelkit::CurveKey> keys;
    const char* says;
  };
  // Times must strictly increase, and the message names the later key of the offending pair: key 2
  // repeats 0.5, and key 1 at 0.2 comes after 0.6.
  const Case cases[] = {
      {{}, "at least two keys, has 0"},
      {{{0, 0}}, "at least two keys, has 1"},
      {{{0, 0}, {0.5f, 1}, {0.5f, 0}}, "key 2 time"},
      {{{0.6f, 0}, {0.2f, 1}}, "key 1 time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    AnimationCurve curve = levelkit::ToCurve(c.keys, "Level_17.curve");
    EXPECT_NEAR(curve.Evaluate(0.3f), 0.3f, 1e-4f);
    // The four texts differ, so each count stays 1 even with the errors of earlier cases in the
    // same log.
    EXPECT_EQ(log.Count(LogLevel::Error, {"Level_17.curve", c.says}), 1);
  }
}

}  // namespace
