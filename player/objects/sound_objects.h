#pragma once
// The objects that sound: a melody file played on the speaker, and a sound file handed to the
// external sound program Pelko, which the command interpreter starts with the file's name, the
// player staying resident and the frame on the screen. Both names are taken relative to the
// frame file's directory. Their icons are drawn in colour 14 in the frame viewport, which is
// left afterwards; the icons grow and shrink with the view as the marker does.

#include <string>

#include "player/frame/frame_records.h"
#include "player/objects/frame_object.h"

namespace player {

class MelodyObject : public FrameObject {
 public:
  explicit MelodyObject(const FileObjectRecord& r) : FrameObject(r.base), FileName(r.fileName) {}

  // Two beamed eighth notes, 18 x 27 design pixels.
  void Draw() const;
  void Activate() override;

  std::string FileName;
};

class SoundObject : public FrameObject {
 public:
  explicit SoundObject(const FileObjectRecord& r) : FrameObject(r.base), FileName(r.fileName) {}

  // A smiling face, 24 x 22 design pixels.
  void Draw() const;
  void Activate() override;

  std::string FileName;
};

}  // namespace player
