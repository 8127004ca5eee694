#pragma once
// Reading a pick list off the screen, and the reviewed pictures of this folder.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/ui_fixture.h"
#include "toolkit/ui/menus/graph_menu.h"

namespace menu_test {

// What a run answers.
struct Outcome {
  char key = 0;
  uint16_t index = 0;
  bool operator==(const Outcome&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Outcome& o);

using MenuSetup = std::function<void(toolkit::GraphMenu&)>;
using MenuPlan = std::function<void(ui_test::InputPlan&, toolkit::GraphMenu&)>;

// "Item 01", "Item 02", ...
std::string ItemText(int n);
std::vector<std::string> NumberedItems(int count);

// A menu "Menu" at (100, 100) with these items, set up, drawn, and run once with the input the
// plan queues once it is drawn; the menu is left drawn.
Outcome RunMenu(toolkit::GraphMenu& menu, const std::vector<std::string>& items, const MenuSetup& setup,
                const MenuPlan& plan);

// Where the rows of a drawn menu stand and how they are coloured.
struct RowArea {
  int x, y;    // the first row's text
  int pitch;   // row to row
  int rows;    // shown
  int chars;   // characters read a row
  toolkit::ColourSet item, highlight;
};
RowArea AreaOf(const toolkit::GraphMenu& menu, int chars);

struct ShownRow {
  std::string text;  // blanks at the end removed
  bool highlighted;  // the row's bar is in the highlight fill
  bool operator==(const ShownRow&) const = default;
};
std::ostream& operator<<(std::ostream& os, const ShownRow& row);
std::vector<ShownRow> ReadRows(const ui_test::Planes& planes, const RowArea& area);
// The rows highlighted, from 1.
std::vector<int> HighlightedRows(const std::vector<ShownRow>& rows);

// The visible screen compared with the reviewed tests/toolkit/ui/menus/<name>.png.
void ExpectPicture(const std::string& name);

}  // namespace menu_test
