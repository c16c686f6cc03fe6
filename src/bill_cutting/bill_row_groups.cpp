/*
 * Falls back to the typed inputs when the shape check or placing fails.
 */
#include "bill_cutting/bill_row_groups.h"

ItemInputs PlacedOrAsTyped(const ItemInputs& typed) {
  ItemInputs placed = typed;
  if (!CheckShape(placed).Ok() || !PlaceItem(placed).Ok()) placed = typed;
  return placed;
}
