#pragma once
// The script variables of the colouring exercise, in block order: 1588 bytes from `__Mark1` up
// to `__Mark2`, as its state file holds them.

#include <cstdint>

#include "exercises/frame/declared_variables.h"
#include "exercises/frame/frame_start.h"
#include "exercises/runtime/state_block.h"
#include "platform/rtl/pstring.h"
#include "platform/rtl/real48.h"

namespace exercise::colouring {

// The chips of the palette.
constexpr int kChipCount = 90;

using Int11 = ScriptArray<int16_t, 0, 10>;
using ChipCorners = ScriptArray<int16_t, 1, kChipCount>;

struct ColouringVariables {
  // Places every variable in the block, in declaration order.
  explicit ColouringVariables(StateBlock& block);

  DeclaredVariables declared;
  int16_t& Mark1;
  int16_t& D;
  int16_t& M;
  int16_t& B;
  int16_t& X;
  int16_t& Y;
  int16_t& CL;
  int16_t& I;
  int16_t& N;
  rtl::Real48& E;
  int16_t& CF;
  int16_t& CT;
  int16_t& CZ;
  int16_t& CR;
  int16_t& CB;
  int16_t& K;
  int16_t& F;
  int16_t& J;
  Int11& C;
  int16_t& EZ;
  Int11& XA;
  Int11& YA;
  rtl::Real48& L1;
  rtl::Real48& L2;
  rtl::Real48& L3;
  rtl::Real48& C1;
  rtl::Real48& C2;
  int16_t& CS;
  int16_t& H;
  int16_t& HN;
  int16_t& CLT;
  rtl::String255& ST1;
  rtl::Real48& S;
  rtl::String255& ST;
  int16_t& W;
  Boolean& BOOL;
  int16_t& TC;
  int16_t& W1;
  int16_t& W2;
  ChipCorners& XV;
  ChipCorners& YV;
  Boolean& Q;
  int16_t& CX1;
  int16_t& CX2;
  int16_t& CX3;
  int16_t& CX4;
  int16_t& CX5;
  int16_t& CX6;
  rtl::String255& ZNAME;
  rtl::String255& ZVAR;
  int16_t& CX7;
  int16_t& CX8;
  int16_t& CX9;
  int16_t& CX10;
  int16_t& CX11;
  int16_t& CX12;
  int16_t& CX13;
  int16_t& CX14;
  int16_t& CX15;
  int16_t& CX16;
  int16_t& CX17;
  int16_t& CX18;
  int16_t& CX19;
  int16_t& R;
  int16_t& Mark2;

  // The variables of the exercise frame among them.
  FrameVariables Frame();
  // The colour read at test point 1..19: CX1 .. CX19.
  int16_t& TestColour(int point);
};

}  // namespace exercise::colouring
