/*
 * Gives the script's variables C++ names by binding each reference member to a place declared in a
 * state block. The constructor does all the placing through `declared`, in an order that fixes the
 * layout. Frame and TestColour then offer two views of the same variables, one for the shared
 * exercise frame and one by test point number.
 */
#include "exercises/colouring/colouring_variables.h"

#include <iterator>
#include <stdexcept>

namespace exercise::colouring {

// Members are initialised in the order the class declares them, not the order of this list, so
// moving a member in the class moves its place in the block. `declared` has to stay first because
// every other initialiser calls it. The type given to Declare must match the member's type for the
// reference to bind, and the block must outlive this object.
ColouringVariables::ColouringVariables(StateBlock& block)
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
      CZ(declared.Declare<int16_t>("CZ")),
      CR(declared.Declare<int16_t>("CR")),
      CB(declared.Declare<int16_t>("CB")),
      K(declared.Declare<int16_t>("K")),
      F(declared.Declare<int16_t>("F")),
      J(declared.Declare<int16_t>("J")),
      C(declared.Declare<Int11>("C")),
      EZ(declared.Declare<int16_t>("EZ")),
      XA(declared.Declare<Int11>("XA")),
      YA(declared.Declare<Int11>("YA")),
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
      S(declared.Declare<rtl::Real48>("S")),
      ST(declared.Declare<rtl::String255>("ST")),
      W(declared.Declare<int16_t>("W")),
      BOOL(declared.Declare<Boolean>("BOOL")),
      TC(declared.Declare<int16_t>("TC")),
      W1(declared.Declare<int16_t>("W1")),
      W2(declared.Declare<int16_t>("W2")),
      XV(declared.Declare<ChipCorners>("XV")),
      YV(declared.Declare<ChipCorners>("YV")),
      Q(declared.Declare<Boolean>("Q")),
      CX1(declared.Declare<int16_t>("CX1")),
      CX2(declared.Declare<int16_t>("CX2")),
      CX3(declared.Declare<int16_t>("CX3")),
      CX4(declared.Declare<int16_t>("CX4")),
      CX5(declared.Declare<int16_t>("CX5")),
      CX6(declared.Declare<int16_t>("CX6")),
      ZNAME(declared.Declare<rtl::String255>("ZNAME")),
      ZVAR(declared.Declare<rtl::String255>("ZVAR")),
      CX7(declared.Declare<int16_t>("CX7")),
      CX8(declared.Declare<int16_t>("CX8")),
      CX9(declared.Declare<int16_t>("CX9")),
      CX10(declared.Declare<int16_t>("CX10")),
      CX11(declared.Declare<int16_t>("CX11")),
      CX12(declared.Declare<int16_t>("CX12")),
      CX13(declared.Declare<int16_t>("CX13")),
      CX14(declared.Declare<int16_t>("CX14")),
      CX15(declared.Declare<int16_t>("CX15")),
      CX16(declared.Declare<int16_t>("CX16")),
      CX17(declared.Declare<int16_t>("CX17")),
      CX18(declared.Declare<int16_t>("CX18")),
      CX19(declared.Declare<int16_t>("CX19")),
      R(declared.Declare<int16_t>("R")),
      Mark2(declared.Declare<int16_t>("__Mark2")) {}

FrameVariables ColouringVariables::Frame() {
  // The values are matched by position. Nearly all are int16_t, so exchanging two of them would
  // still compile but would give the frame the wrong variable. CLT alone is passed by address.
  return FrameVariables{D, M, B, X, Y, CL, CF, CT, CZ, CR, CB, CS, &CLT, H, HN, EZ};
}

int16_t& ColouringVariables::TestColour(int point) {
  // ZNAME and ZVAR are declared between CX6 and CX7, so the colours are not one run of memory and
  // cannot be reached by counting on from CX1. The table bridges the gap: point 7 gives CX7.
  int16_t* const colours[] = {&CX1,  &CX2,  &CX3,  &CX4,  &CX5,  &CX6,  &CX7,  &CX8,  &CX9, &CX10,
                              &CX11, &CX12, &CX13, &CX14, &CX15, &CX16, &CX17, &CX18, &CX19};
  // Points 0 and 20 both throw here, before the table is indexed.
  if (point < 1 || point > int(std::size(colours))) throw std::logic_error("no such test point");
  return *colours[point - 1];
}

}  // namespace exercise::colouring
