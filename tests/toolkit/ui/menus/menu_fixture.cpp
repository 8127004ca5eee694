#include "tests/toolkit/ui/menus/menu_fixture.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "tests/support/input_fixture.h"
#include "tests/support/process.h"
#include "tests/support/reference_picture.h"

namespace menu_test {

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "key " << int(o.key) << ", index " << o.index;
}

std::string ItemText(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "Item %02d", n);
  return text;
}

std::vector<std::string> NumberedItems(int count) {
  std::vector<std::string> items;
  for (int i = 1; i <= count; ++i) items.push_back(ItemText(i));
  return items;
}

Outcome RunMenu(toolkit::GraphMenu& m, const std::vector<std::string>& items, const MenuSetup& setup,
                const MenuPlan& plan) {
  toolkit::MenuInit(100, 100, "Menu", "", m);
  for (const std::string& item : items) toolkit::MenuAddItem(item, m);
  if (setup) setup(m);
  toolkit::MenuDraw(m);
  ui_test::InputPlan input;
  plan(input, m);
  Outcome o;
  toolkit::MenuRun(o.key, o.index, m);
  return o;
}

RowArea AreaOf(const toolkit::GraphMenu& m, int chars) {
  return {m.X + (m.ExtraWidth >> 1), m.Y + (m.ExtraHeight >> 1) + 2, m.RowHeight + m.RowGap, m.VisibleRows, chars,
          m.ItemColours, m.HighlightColours};
}

std::ostream& operator<<(std::ostream& os, const ShownRow& row) {
  return os << (row.highlighted ? "[" : "\"") << row.text << (row.highlighted ? "]" : "\"");
}

std::vector<ShownRow> ReadRows(const ui_test::Planes& planes, const RowArea& a) {
  std::vector<ShownRow> rows;
  for (int r = 0; r < a.rows; ++r) {
    const int y = a.y + r * a.pitch;
    const bool highlighted = input_test::Pixel(planes, a.x, y - 1) == a.highlight.Fill;
    std::string text = ui_test::TextAt(planes, a.x, y, a.chars, highlighted ? a.highlight.Colour : a.item.Colour);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back({text, highlighted});
  }
  return rows;
}

std::vector<int> HighlightedRows(const std::vector<ShownRow>& rows) {
  std::vector<int> found;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].highlighted) found.push_back(int(i) + 1);
  return found;
}

namespace {

// Where the test binary was started (the tests run in folders of their own); a picture that
// differs is written there.
const std::filesystem::path kStartFolder = std::filesystem::current_path();

}  // namespace

void ExpectPicture(const std::string& name) {
  testsupport::ExpectReferencePicture(ui_test::ScreenRgb(),
                                      testsupport::SourceDir() + "/tests/toolkit/ui/menus/" + name + ".png",
                                      (kStartFolder / (name + ".png")).string());
}

}  // namespace menu_test
