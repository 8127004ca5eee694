#pragma once
// The script variables of the pieces exercise, in block order: 1310 bytes from `__Mark1` up to
// `__Mark2`, two pad bytes included, as its state file holds them.

#include <cstdint>

#include "exercises/frame/frame_start.h"
#include "exercises/runtime/state_block.h"
#include "platform/rtl/pstring.h"
#include "platform/rtl/real48.h"

namespace exercise::pieces {

// The most pieces a set-up has.
constexpr int kMostPieces = 22;

using Int11 = ScriptArray<int16_t, 0, 10>;
using Corners = ScriptArray<int16_t, 0, 22>;

struct PiecesVariables {
  // Places every variable in the block, in declaration order.
  explicit PiecesVariables(StateBlock& block);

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
  rtl::Real48& R;
  rtl::Real48& S;
  rtl::String255& ST;
  int16_t& W;
  Boolean& BOOL;
  int16_t& W1;
  int16_t& W2;
  rtl::String255& V;
  Boolean& U1;
  Boolean& U2;
  Boolean& U3;
  Boolean& U4;
  Boolean& U;
  rtl::String255& PTH;
  int16_t& CX;
  int16_t& CY;
  Boolean& U5;
  Boolean& U6;
  Boolean& U7;
  Boolean& U8;
  Boolean& U9;
  Boolean& P1;
  Boolean& P2;
  Boolean& P3;
  Boolean& P4;
  Boolean& P5;
  Boolean& P6;
  Boolean& T1;
  Boolean& T2;
  Boolean& T3;
  Boolean& T4;
  Boolean& T5;
  Boolean& T6;
  Corners& XV;
  Corners& YV;
  int16_t& Mark2;

  // The variables of the exercise frame among them.
  FrameVariables Frame();
};

// RegisterVar for `__Mark1`, `__Mark2`, then `D` to `YV` in block order.
void RegisterPiecesVariables(PiecesVariables& v);

}  // namespace exercise::pieces
