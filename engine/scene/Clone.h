#pragma once
// A copy of a live object subtree, for objects a game makes many of at run time from one
// configured original (a hidden prototype in a template).
//
// The copy has the same names, tags, layers, active flags, transforms and components, each
// component with every setting it describes (Component::Describe). Object and component
// references that point inside the subtree point at the copy's own objects; references outside
// it are kept. Event listeners and template routes are not copied (they are bound to the
// original): wire the copy's events after cloning. Awake and OnEnable of the copy run once it
// is complete, as for a template.
namespace eng {

class GameObject;

// The copy's root, placed under `parent` (null: at the top of the scene) with the source's
// local transform. Null, with an error in the log, when `source` is null.
GameObject* CloneObject(const GameObject* source, GameObject* parent);

}  // namespace eng
