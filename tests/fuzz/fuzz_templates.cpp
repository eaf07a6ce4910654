// The template loader: any JSON tree is built inactive (as the checker builds every file), then
// built active and run for a few frames in a world of its own.
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(templates) {
  // Read as a template file is read.
  nlohmann::json tree;
  std::string error;
  if (!eng::Resources::ParseJson(input, tree, error)) return;
  {
    eng::World scratch;
    eng::GameObject* holder = scratch.CreateObject("Fuzz");
    holder->SetActive(false);
    eng::TemplateReport report;
    eng::Templates::Instantiate(scratch, tree, holder, &report, "fuzz.json");
  }
  eng::World world;
  eng::World::Scope scope(world);
  eng::Platform::Install(world, eng::Platform::Scripted());
  eng::Templates::Instantiate(world, tree, nullptr, nullptr, "fuzz.json");
  for (int i = 0; i < 3; ++i) world.Step(1 / 60.f);
}
