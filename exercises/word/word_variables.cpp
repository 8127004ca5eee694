/*
 * Binds the script variables to their places in the state block and passes a selection of them to
 * the exercise frame. The references are made by Declare calls on `declared`, which therefore has
 * to be the first member.
 */
#include "exercises/word/word_variables.h"

namespace exercise::word {

// C++ initialises members in the order the struct declares them, whatever the order of this list,
// so the struct decides the block layout. Moving, removing or resizing one variable there shifts
// those after it; keep the two orders alike.
WordVariables::WordVariables(StateBlock& block)
    : declared(block),
      Mark1(declared.Declare<int16_t>("__Mark1")),
      D(declared.Declare<int16_t>("D")),
      M(declared.Declare<int16_t>("M")),
      B(declared.Declare<int16_t>("B")),
      X(declared.Declare<int16_t>("X")),
      Y(declared.Declare<int16_t>("Y")),
      CL(declared.Declare<int16_t>("CL")),
      I(declared.Declare<int16_t>("I")),
      N(declared.Declare<int16_t>("N")),
      E(declared.Declare<rtl::Real48>("E")),
      CF(declared.Declare<int16_t>("CF")),
      CT(declared.Declare<int16_t>("CT")),
      ST(declared.Declare<rtl::String255>("ST")),
      CZ(declared.Declare<int16_t>("CZ")),
      CR(declared.Declare<int16_t>("CR")),
      CB(declared.Declare<int16_t>("CB")),
      K(declared.Declare<int16_t>("K")),
      F(declared.Declare<int16_t>("F")),
      J(declared.Declare<int16_t>("J")),
      C(declared.Declare<Int11>("C")),
      EZ(declared.Declare<int16_t>("EZ")),
      L1(declared.Declare<rtl::Real48>("L1")),
      L2(declared.Declare<rtl::Real48>("L2")),
      L3(declared.Declare<rtl::Real48>("L3")),
      C1(declared.Declare<rtl::Real48>("C1")),
      C2(declared.Declare<rtl::Real48>("C2")),
      CS(declared.Declare<int16_t>("CS")),
      H(declared.Declare<int16_t>("H")),
      HN(declared.Declare<int16_t>("HN")),
      CLT(declared.Declare<int16_t>("CLT")),
      ST1(declared.Declare<rtl::String255>("ST1")),
      R(declared.Declare<rtl::Real48>("R")),
      S(declared.Declare<rtl::Real48>("S")),
      XV(declared.Declare<TileCorners>("XV")),
      YV(declared.Declare<TileCorners>("YV")),
      AV(declared.Declare<TileLetters>("AV")),
      ZWORD(declared.Declare<rtl::String255>("ZWORD")),
      LK(declared.Declare<int16_t>("LK")),
      XA(declared.Declare<TileMarks>("XA")),
      YA(declared.Declare<TileMarks>("YA")),
      Mark2(declared.Declare<int16_t>("__Mark2")) {}

// The values are matched by position, and nearly all are int16_t, so two swapped names would still
// compile. CLT alone goes by address.
FrameVariables WordVariables::Frame() {
  return FrameVariables{D, M, B, X, Y, CL, CF, CT, CZ, CR, CB, CS, &CLT, H, HN, EZ};
}

}  // namespace exercise::word
