#pragma once
// The script variables of the dots exercise, in block order: 1032 bytes from `__Mark1` up to
// `__Mark2`, as its state file holds them.

#include <cstdint>

#include "exercises/frame/declared_variables.h"
#include "exercises/frame/frame_start.h"
#include "exercises/runtime/state_block.h"
#include "platform/rtl/pstring.h"
#include "platform/rtl/real48.h"

namespace exercise::dots {

// The segment ends: segment s joins end 2s - 1 and end 2s.
constexpr int kEndCount = 60;
// The most dots of a contour, its first repeated at the end.
constexpr int kMostDots = 20;

using Int11 = ScriptArray<int16_t, 0, 10>;
using EndCorners = ScriptArray<int16_t, 1, kEndCount>;
using DotTable = ScriptArray<int16_t, 1, kMostDots>;

struct DotsVariables {
  // Places every variable in the block, in declaration order.
  explicit DotsVariables(StateBlock& block);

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
  rtl::String255& ST;
  int16_t& CZ;
  int16_t& CR;
  int16_t& CB;
  int16_t& K;
  int16_t& F;
  int16_t& J;
  Int11& C;
  int16_t& EZ;
  rtl::Real48& L1;
  rtl::Real48& L2;
  rtl::Real48& L3;
  rtl::Real48& C1;
  rtl::Real48& C2;
  int16_t& CS;
  int16_t& H;
  int16_t& HN;
  EndCorners& YV;
  EndCorners& XV;
  rtl::String255& ZVAR;
  int16_t& KT;
  DotTable& XT;
  DotTable& YT;
  Boolean& Q;
  int16_t& A;
  Boolean& SNOVA;
  DotTable& KI;
  DotTable& KJ;
  int16_t& QQQ;
  Boolean& Q1;
  Boolean& Q2;
  Boolean& BL1;
  Boolean& BL2;
  int16_t& N1;
  int16_t& N2;
  Boolean& BN1;
  Boolean& BN2;
  int16_t& Mark2;

  // The variables of the exercise frame among them; the dots exercise has no CLT.
  FrameVariables Frame();
};

}  // namespace exercise::dots
