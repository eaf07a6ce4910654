// Level 105: on the Moon a feather and a stone are dropped together; which lands first? Neither:
// with no air they land together. The template routes each answer button to RightAnswer or
// WrongAnswer; the level adds no logic of its own.
#include "core/BaseLevel.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"

class Level_105 : public BaseLevel {
  QV_COMPONENT(Level_105)
};
QV_REGISTER_COMPONENT(Level_105);

// A body pushed along its forward axis on every physics step (the satellite drifting off).
class Level_105_Player : public eng::Component {
  QV_COMPONENT(Level_105_Player)
 public:
  float thrust = 0;
  eng::Ref<eng::Rigidbody> rb;  // its own body, taken at start

  void Describe(eng::Fields& f) override { f.Field("thrust", thrust); }

 protected:
  void Start() override { rb = gameObject()->GetComponent<eng::Rigidbody>(); }
  void FixedUpdate() override {
    if (eng::Rigidbody* body = rb.get()) body->AddForce(body->forward() * thrust);
  }
};
QV_REGISTER_COMPONENT(Level_105_Player);
