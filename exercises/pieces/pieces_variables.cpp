/*
 * Binds every script variable of the pieces exercise to its place in one StateBlock and makes the
 * variables known to the run-time by name. The constructor takes the places one after another,
 * `Frame` passes on the subset that the shared exercise frame works with, and
 * `RegisterPiecesVariables` pairs each variable with its script name. `PiecesExercise` obtains the
 * block from `RuntimeInit`, constructs the variables, registers them, and only then calls
 * `RuntimeStart`. The struct holds references alone, so the values live in the block and must not
 * outlast it.
 */
#include "exercises/pieces/pieces_variables.h"

#include "exercises/runtime/script_runtime.h"

namespace exercise::pieces {

// C++ initialises members in the order the struct declares them, whatever the order of this list,
// so the block's layout is decided by the header. Keep both lists alike: moving, adding or
// retyping a member shifts the place of those after it and no longer fits a state file laid out
// the old way.
PiecesVariables::PiecesVariables(StateBlock& block)
    : Mark1(block.Place<int16_t>()),
      D(block.Place<int16_t>()),
      M(block.Place<int16_t>()),
      B(block.Place<int16_t>()),
      X(block.Place<int16_t>()),
      Y(block.Place<int16_t>()),
      CL(block.Place<int16_t>()),
      I(block.Place<int16_t>()),
      N(block.Place<int16_t>()),
      E(block.Place<rtl::Real48>()),
      CF(block.Place<int16_t>()),
      CT(block.Place<int16_t>()),
      CZ(block.Place<int16_t>()),
      CR(block.Place<int16_t>()),
      CB(block.Place<int16_t>()),
      K(block.Place<int16_t>()),
      F(block.Place<int16_t>()),
      J(block.Place<int16_t>()),
      C(block.Place<Int11>()),
      EZ(block.Place<int16_t>()),
      XA(block.Place<Int11>()),
      YA(block.Place<Int11>()),
      L1(block.Place<rtl::Real48>()),
      L2(block.Place<rtl::Real48>()),
      L3(block.Place<rtl::Real48>()),
      C1(block.Place<rtl::Real48>()),
      C2(block.Place<rtl::Real48>()),
      CS(block.Place<int16_t>()),
      H(block.Place<int16_t>()),
      HN(block.Place<int16_t>()),
      CLT(block.Place<int16_t>()),
      ST1(block.Place<rtl::String255>()),
      R(block.Place<rtl::Real48>()),
      S(block.Place<rtl::Real48>()),
      ST(block.Place<rtl::String255>()),
      W(block.Place<int16_t>()),
      BOOL(block.Place<Boolean>()),
      W1(block.Place<int16_t>()),
      W2(block.Place<int16_t>()),
      V(block.Place<rtl::String255>()),
      U1(block.Place<Boolean>()),
      U2(block.Place<Boolean>()),
      U3(block.Place<Boolean>()),
      U4(block.Place<Boolean>()),
      U(block.Place<Boolean>()),
      PTH(block.Place<rtl::String255>()),
      CX(block.Place<int16_t>()),
      CY(block.Place<int16_t>()),
      U5(block.Place<Boolean>()),
      U6(block.Place<Boolean>()),
      U7(block.Place<Boolean>()),
      U8(block.Place<Boolean>()),
      U9(block.Place<Boolean>()),
      P1(block.Place<Boolean>()),
      P2(block.Place<Boolean>()),
      P3(block.Place<Boolean>()),
      P4(block.Place<Boolean>()),
      P5(block.Place<Boolean>()),
      P6(block.Place<Boolean>()),
      T1(block.Place<Boolean>()),
      T2(block.Place<Boolean>()),
      T3(block.Place<Boolean>()),
      T4(block.Place<Boolean>()),
      T5(block.Place<Boolean>()),
      T6(block.Place<Boolean>()),
      XV(block.Place<Corners>()),
      YV(block.Place<Corners>()),
      Mark2(block.Place<int16_t>()) {}

// The values are matched by position and, apart from the pointer to `CLT`, are all `int16_t`, so
// two swapped names would still compile and quietly give the frame the wrong variable.
FrameVariables PiecesVariables::Frame() {
  return FrameVariables{D, M, B, X, Y, CL, CF, CT, CZ, CR, CB, CS, &CLT, H, HN, EZ};
}

// The address of a reference member is that of the variable it is bound to, so the run-time
// receives addresses of the placed variables, not of fields in `v`. Each name is typed by hand
// beside its member, and the compiler cannot notice a wrong pairing.
void RegisterPiecesVariables(PiecesVariables& v) {
  RegisterVar(&v.Mark1, "__Mark1");
  RegisterVar(&v.Mark2, "__Mark2");
  RegisterVar(&v.D, "D");
  RegisterVar(&v.M, "M");
  RegisterVar(&v.B, "B");
  RegisterVar(&v.X, "X");
  RegisterVar(&v.Y, "Y");
  RegisterVar(&v.CL, "CL");
  RegisterVar(&v.I, "I");
  RegisterVar(&v.N, "N");
  RegisterVar(&v.E, "E");
  RegisterVar(&v.CF, "CF");
  RegisterVar(&v.CT, "CT");
  RegisterVar(&v.CZ, "CZ");
  RegisterVar(&v.CR, "CR");
  RegisterVar(&v.CB, "CB");
  RegisterVar(&v.K, "K");
  RegisterVar(&v.F, "F");
  RegisterVar(&v.J, "J");
  RegisterVar(&v.C, "C");
  RegisterVar(&v.EZ, "EZ");
  RegisterVar(&v.XA, "XA");
  RegisterVar(&v.YA, "YA");
  RegisterVar(&v.L1, "L1");
  RegisterVar(&v.L2, "L2");
  RegisterVar(&v.L3, "L3");
  RegisterVar(&v.C1, "C1");
  RegisterVar(&v.C2, "C2");
  RegisterVar(&v.CS, "CS");
  RegisterVar(&v.H, "H");
  RegisterVar(&v.HN, "HN");
  RegisterVar(&v.CLT, "CLT");
  RegisterVar(&v.ST1, "ST1");
  RegisterVar(&v.R, "R");
  RegisterVar(&v.S, "S");
  RegisterVar(&v.ST, "ST");
  RegisterVar(&v.W, "W");
  RegisterVar(&v.BOOL, "BOOL");
  RegisterVar(&v.W1, "W1");
  RegisterVar(&v.W2, "W2");
  RegisterVar(&v.V, "V");
  RegisterVar(&v.U1, "U1");
  RegisterVar(&v.U2, "U2");
  RegisterVar(&v.U3, "U3");
  RegisterVar(&v.U4, "U4");
  RegisterVar(&v.U, "U");
  RegisterVar(&v.PTH, "PTH");
  RegisterVar(&v.CX, "CX");
  RegisterVar(&v.CY, "CY");
  RegisterVar(&v.U5, "U5");
  RegisterVar(&v.U6, "U6");
  RegisterVar(&v.U7, "U7");
  RegisterVar(&v.U8, "U8");
  RegisterVar(&v.U9, "U9");
  RegisterVar(&v.P1, "P1");
  RegisterVar(&v.P2, "P2");
  RegisterVar(&v.P3, "P3");
  RegisterVar(&v.P4, "P4");
  RegisterVar(&v.P5, "P5");
  RegisterVar(&v.P6, "P6");
  RegisterVar(&v.T1, "T1");
  RegisterVar(&v.T2, "T2");
  RegisterVar(&v.T3, "T3");
  RegisterVar(&v.T4, "T4");
  RegisterVar(&v.T5, "T5");
  RegisterVar(&v.T6, "T6");
  // Each corner array is registered whole under one name, including element 0, which no piece
  // uses.
  RegisterVar(&v.XV, "XV");
  RegisterVar(&v.YV, "YV");
}

}  // namespace exercise::pieces
