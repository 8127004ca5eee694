#pragma once
// The start of an exercise program, as the four share it. Each program's body runs, in order:
// InitExerciseModules; RuntimeInit with its identifier, the placing and registration of its
// variables and RuntimeStart; SelectVariant; StartGraphics; AssignFrameValues with its own
// values after them; and SetXorDrawing, or in the colouring exercise FillScreenForXorDrawing.

#include <cstdint>
#include <string_view>

#include "exercises/runtime/script_runtime.h"
#include "exercises/runtime/state_block.h"
#include "platform/rtl/pstring.h"

namespace exercise {

// What tells the four programs' frames apart at their start.
struct ExerciseProgram {
  std::string_view identifier;       // given to RuntimeInit: "QUZ1" .. "QUZ4"
  std::string_view selectorDefault;  // the variant without a parameter
  bool setsKitDisplayType = false;   // the picture kit's display type set to 5 (QUZ1, QUZ4)
  bool hidesPointerAtStart = false;  // the pointer hidden once more after the mouse's start (QUZ1)
  bool linksSwapRunner = false;      // the swap runner's exit procedure installed (QUZ1 .. QUZ3)
  bool preparesTextWindow = false;   // the text-window hook's module started (QUZ4)
};

// The variables every exercise has, with the same roles, wherever its block puts them.
struct FrameVariables {
  int16_t& D;  // scratch: the graphics driver, the mouse's button count, each picture's result
  int16_t& M;  // graphics mode
  int16_t& B;  // buttons from MouseRead
  int16_t& X;
  int16_t& Y;
  int16_t& CL;
  int16_t& CF;
  int16_t& CT;
  int16_t& CZ;
  int16_t& CR;
  int16_t& CB;
  int16_t& CS;
  int16_t* CLT;  // the dots exercise has none
  int16_t& H;
  int16_t& HN;
  int16_t& EZ;
};

// The module initialisations of an exercise program, each once, a module after those it uses:
// the linked graphics driver and font, the picture kit, the graphics-settings stack, the swap
// runner where the program links it, the script run-time and the exercise mouse unit.
// RuntimeInit, which follows, chains the run-time's exit handler after all of theirs.
void InitExerciseModules(const ExerciseProgram& program = {});

// The start of the script: the module initialisations, RuntimeInit, the program's variables
// placed in a new block and registered (Variables(block), then its `declared.RegisterAll()`),
// RuntimeStart; then the body with the variables.
template <class Variables, class Body>
void RunScript(const ExerciseProgram& program, Body body) {
  InitExerciseModules(program);
  StateBlock& block = RuntimeInit(program.identifier);
  Variables v(block);
  v.declared.RegisterAll();
  RuntimeStart();
  body(v);
}

// The selector := the default; with a parameter, := the whole first parameter.
void SelectVariant(rtl::String255& selector, std::string_view defaultValue);

// D := 3, M := 1, the graphics initialised (its outcome not examined); D := the mouse's button
// count, and without a mouse driver a message and an error stop; D := KitSetDisplayType(5) where
// the program sets it; the pointer hidden where the program hides it; the pointer to (0, 0).
void StartGraphics(const FrameVariables& v, const ExerciseProgram& program);

// CL 1, CF 7, CT 14, CZ 1, CR 15, CB 11, CS 3, CLT 2, H 20, HN 10, EZ 100.
void AssignFrameValues(const FrameVariables& v);

// SetBkColor(CF), then lines in XOR.
void SetXorDrawing(const FrameVariables& v);
// The whole screen filled with CF (Bar(1, 1, 640, 350), solid), then lines in XOR; the
// background colour stays as it is.
void FillScreenForXorDrawing(const FrameVariables& v);

}  // namespace exercise
