/*
 * Destroys the owned objects while this class's FreeItem can still be reached.
 */
#include "player/objects/object_list.h"

namespace player {

ObjectList::~ObjectList() { FreeAll(); }

void ObjectList::FreeItem(void* item) { delete static_cast<FrameObject*>(item); }

}  // namespace player
