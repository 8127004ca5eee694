#pragma once
// The script variables of the word exercise, in block order: 1070 bytes from `__Mark1` up to
// `__Mark2`, as its state file holds them.

#include <cstdint>

#include "exercises/frame/declared_variables.h"
#include "exercises/frame/frame_start.h"
#include "exercises/runtime/state_block.h"
#include "platform/rtl/pstring.h"
#include "platform/rtl/real48.h"

namespace exercise::word {

// The letter tiles.
constexpr int kTileCount = 20;

using Int11 = ScriptArray<int16_t, 0, 10>;
using TileCorners = ScriptArray<int16_t, 0, kTileCount>;
using TileLetters = ScriptArray<char, 0, kTileCount + 1>;
using TileMarks = ScriptArray<int16_t, 1, kTileCount>;

struct WordVariables {
  // Places every variable in the block, in declaration order.
  explicit WordVariables(StateBlock& block);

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
  int16_t& CLT;
  rtl::String255& ST1;
  rtl::Real48& R;
  rtl::Real48& S;
  TileCorners& XV;
  TileCorners& YV;
  TileLetters& AV;
  rtl::String255& ZWORD;
  int16_t& LK;
  TileMarks& XA;
  TileMarks& YA;
  int16_t& Mark2;

  // The variables of the exercise frame among them.
  FrameVariables Frame();
};

}  // namespace exercise::word
