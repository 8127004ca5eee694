#include "player/objects/object_list.h"

namespace player {

ObjectList::~ObjectList() { FreeAll(); }

void ObjectList::FreeItem(void* item) { delete static_cast<FrameObject*>(item); }

void ObjectList::HitTestAll(int16_t x, int16_t y) {
  const int16_t count = Count();
  for (int16_t i = 0; i < count && i < Count(); ++i) ObjectAt(i)->HitTest(x, y);
}

}  // namespace player
