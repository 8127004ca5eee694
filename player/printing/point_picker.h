#pragma once
// The point picker: the viewer takes points on the frame with the show cursor, by the mouse, the
// keypad or typed coordinates. After the first point a rectangle drawn in XOR (the band) follows
// the cursor until the second point is taken.

#include <cstdint>

namespace player {

struct PickedPoint {
  int16_t x, y;
};

class PointPicker {
 public:
  virtual ~PointPicker() = default;

  // Set by the caller before PickPoints. The picking ends when more than MaxPoints were taken
  // (0: no limit, Enter ends).
  uint16_t MaxPoints = 2;
  uint16_t Count = 0;  // the point being placed; after the picking, the points taken
  PickedPoint Point1{0, 0}, Point2{0, 0};  // screen positions; point 2 is the band's moving corner
  int16_t Colour = 0, LineStyle = 0;       // of the band
  int16_t SavedZ = 0;                      // the cursor's Z before picking

  virtual void Start();
  virtual void Finish();
  virtual void Move();
  virtual void AddPoint();
  virtual void RemovePoint();
  virtual void Idle() {}
  virtual void FirstPrompt() { Prompt(); }
  virtual void Prompt() {}
  virtual void AfterRemove() {}
  virtual void AtEnd() {}

  // The dialog of "+": the cursor's position typed as world coordinates.
  void NewPointDialog();

 protected:
  // Point Count (the record holds two: a count beyond them designates point 2).
  PickedPoint& Current() { return Count <= 1 ? Point1 : Point2; }
  void ToggleBand() const;
};

// Runs the picking; FrameCommand is Space (20h) when the points were taken, Esc when cancelled.
// The show cursor keeps its new X and Y; its Z comes back.
void PickPoints(PointPicker& picker);

}  // namespace player
