/*
 * Binds the exercise's script variables to their places in a state block and lends a subset of
 * them to the shared frame code. Construction places and names them one after another. The members
 * are references into the block, so script code and frame code work on the same storage that is
 * registered with the run-time.
 */
#include "exercises/dots/dots_variables.h"

namespace exercise::dots {

// Members are initialised in the order the header declares them, whatever the order here, so the
// header fixes the block's layout. `declared` must stay first, since every Declare goes through
// it, and the two marks must stay at the ends, because RegisterAll picks them by position.
DotsVariables::DotsVariables(StateBlock& block)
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
      YV(declared.Declare<EndCorners>("YV")),
      XV(declared.Declare<EndCorners>("XV")),
      ZVAR(declared.Declare<rtl::String255>("ZVAR")),
      KT(declared.Declare<int16_t>("KT")),
      XT(declared.Declare<DotTable>("XT")),
      YT(declared.Declare<DotTable>("YT")),
      Q(declared.Declare<Boolean>("Q")),
      A(declared.Declare<int16_t>("A")),
      SNOVA(declared.Declare<Boolean>("SNOVA")),
      KI(declared.Declare<DotTable>("KI")),
      KJ(declared.Declare<DotTable>("KJ")),
      QQQ(declared.Declare<int16_t>("QQQ")),
      Q1(declared.Declare<Boolean>("Q1")),
      Q2(declared.Declare<Boolean>("Q2")),
      BL1(declared.Declare<Boolean>("BL1")),
      BL2(declared.Declare<Boolean>("BL2")),
      N1(declared.Declare<int16_t>("N1")),
      N2(declared.Declare<int16_t>("N2")),
      BN1(declared.Declare<Boolean>("BN1")),
      BN2(declared.Declare<Boolean>("BN2")),
      Mark2(declared.Declare<int16_t>("__Mark2")) {}

FrameVariables DotsVariables::Frame() {
  // Filled by position, so the order must match FrameVariables; two int16_t variables swapped
  // would still compile. The null is CLT, which AssignFrameValues then skips.
  return FrameVariables{D, M, B, X, Y, CL, CF, CT, CZ, CR, CB, CS, nullptr, H, HN, EZ};
}

}  // namespace exercise::dots
