// The menu record: building it, its items, disposing of it.

#include "toolkit/ui/menus/graph_menu.h"

namespace toolkit {
namespace {

// Changes item n in place; nothing when there is none.
template <class Change>
void ChangeItem(uint16_t n, GraphMenu& menu, Change&& change) {
  if (n < 1 || n > menu.Items.Count()) return;
  MenuItem item = MenuItemAt(n, menu);
  change(item);
  menu.Items.Replace(&item, n, sizeof item);
}

}  // namespace

void MenuInit(int16_t x, int16_t y, std::string_view title, std::string_view footer, GraphMenu& menu) {
  menu.Items.Done();
  static_cast<GraphMenuSettings&>(menu) = GraphMenuSettings{};
  menu.X = x;
  menu.Y = y;
  menu.Title = title;
  menu.Footer = footer;
}

void MenuAddItem(std::string_view text, GraphMenu& menu) {
  MenuItem item;
  item.Text = text;
  item.Number = ++menu.ItemCount;
  menu.Items.Add(&item, sizeof item);
}

MenuItem MenuItemAt(uint16_t n, const GraphMenu& menu) {
  MenuItem item;
  menu.Items.Get(&item, sizeof item, n);
  return item;
}

bool MenuItemChecked(uint16_t n, const GraphMenu& menu) { return MenuItemAt(n, menu).Checked != 0; }

void SetMenuItemChecked(uint16_t n, bool value, GraphMenu& menu) {
  ChangeItem(n, menu, [&](MenuItem& item) { item.Checked = value; });
}

void SetMenuItemColour(uint16_t n, uint8_t colour, GraphMenu& menu) {
  ChangeItem(n, menu, [&](MenuItem& item) {
    item.OwnColour = 1;
    item.Colour = colour;
  });
}

void SetMenuHandlers(HandlerSet* handlers, GraphMenu& menu) { menu.Handlers = handlers; }

void MenuDone(GraphMenu& menu) {
  menu.Items.Done();
  if (menu.BackgroundSaved) BackgroundRestore(menu.X, menu.Y, menu.Background);
  BackgroundFree(menu.Background);
  menu.BackgroundSaved = 0;
}

}  // namespace toolkit
