#pragma once

#include <QColor>

// The colours of every cutting map, bar or sheet, on screen and on the cards: pieces in two
// blues (neighbours apart), saw cuts red, kept offcuts green, waste hatched grey, trim dark.
namespace map_colours {

inline const QColor kPiece(0xd6, 0xe6, 0xf5);
inline const QColor kPieceAlternate(0xbd, 0xd5, 0xee);
inline const QColor kKerf(0xc0, 0x39, 0x2b);
inline const QColor kKept(0xc8, 0xe6, 0xc9);
inline const QColor kWaste(0xb0, 0xb0, 0xb0);
inline const QColor kTrim(0x60, 0x60, 0x60);

}  // namespace map_colours
