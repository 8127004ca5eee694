#pragma once
// The collection type of the frame's objects (ActiveObjects): it owns its objects, and freeing
// an item destroys the object.

#include <cstdint>

#include "player/objects/frame_object.h"
#include "toolkit/services/lists/collection.h"

namespace player {

class ObjectList : public toolkit::Collection {
 public:
  using Collection::Collection;
  ~ObjectList() override;

  void FreeItem(void* item) override;
  FrameObject* ObjectAt(int16_t i) const { return static_cast<FrameObject*>(At(i)); }
};

}  // namespace player
