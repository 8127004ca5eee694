#pragma once
// The current view of the film player and the oblique depth axis: world coordinates (the 16-bit
// units of frame files) to screen pixels and back, and two 8.8 fixed-point helpers.
//
// Screen x grows to the right and screen y downwards; world y grows the same way. Nothing here
// stops the program: where the 6-byte real or the 32-bit round would overflow, the step
// saturates, so a forward conversion then gives the off-screen value 1000.

#include <cstdint>

#include "platform/rtl/real48.h"

namespace toolkit {

struct ViewStateRecord {
  int16_t OriginX = 0;     // world x shown at screen column 0
  int16_t OriginY = 0;     // added to world y before scaling
  int16_t FixedScale = 256;  // Round(Scale * 256), kept by whoever writes Scale
  rtl::Real48 Scale = rtl::Real48{{0x81, 0, 0, 0, 0, 0}};  // 1.0 screen pixel per world unit
};

// Written by the frame header reader, the film loop, the control loop, the map, printing and
// the origin clamp; only read here.
extern ViewStateRecord ViewState;

// 8.8 fixed point (256 = 1.0); set only through SetObliqueAngle and SetObliqueFactor.
struct ObliqueProjectionRecord {
  int16_t ObliqueCos = 0;
  int16_t ObliqueSin = 0;
  int16_t ObliqueFactor = 0;
};

extern ObliqueProjectionRecord ObliqueProjection;

// The value a forward conversion gives when its result lies beyond +-32000: off screen on both
// axes, so the graphics library clips it.
constexpr int16_t kOffScreen = 1000;

// The 32-bit product's bits 8..23: negative products round towards minus infinity.
int16_t FixMul(int16_t a, int16_t b);
// (|a| * 256) div b with the sign of a, b taken as unsigned. Where the division would fault (b
// is 0, or the quotient exceeds 65535) the result saturates at 32767 with the sign of a.
int16_t FixDiv(int16_t a, int16_t b);

// Round((x - OriginX) * Scale), Round((y + OriginY) * Scale), Round(v * Scale): the sums in 32
// bits; a result whose magnitude exceeds 32000 gives kOffScreen.
int16_t WorldToScreenX(int16_t x);
int16_t WorldToScreenY(int16_t y);
int16_t WorldToScreenLength(int16_t v);

// Round(x / Scale + OriginX), Round(y / Scale - OriginY), Round(v / Scale): the low 16 bits.
// A Scale of 0 gives the largest quotient of the sign of the dividend (0 for 0).
int16_t ScreenToWorldX(int16_t x);
int16_t ScreenToWorldY(int16_t y);
int16_t ScreenToWorldLength(int16_t v);

// FixedScale for a scale: Round(scale * 256), the low 16 bits.
int16_t FixedScaleOf(rtl::Real48 scale);

// ObliqueCos and ObliqueSin := Round(cos and sin of the angle * 256).
void SetObliqueAngle(rtl::Real48 degrees);
// ObliqueFactor := Round(f * 256), the low 16 bits.
void SetObliqueFactor(rtl::Real48 f);

// Moves a screen point by the oblique offset of depth z (a pixel length), or back. The
// arithmetic wraps at 16 bits.
void AddObliqueOffset(int16_t& x, int16_t& y, int16_t z);
void RemoveObliqueOffset(int16_t& x, int16_t& y, int16_t z);

// Start-up: oblique angle 30 degrees, factor 0.3.
void InitViewMath();

}  // namespace toolkit
