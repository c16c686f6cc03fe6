#pragma once

#include <QFont>

// Registers the "Tahoma" that Debian's fonts-wine installs outside fontconfig's folders, where
// it is installed. Returns whether the window can use Tahoma.
bool LoadTahoma();

// The window's font: "Tahoma", 12 design pixels, or a sans font with Cyrillic and close widths
// when Tahoma is missing.
QFont WindowFont(bool tahomaAvailable);

// The bold result heading: the base font's family, sized so its character cell is the given
// height in design pixels. Where the bold is the regular face emboldened by the font engine,
// the letters are spaced as a bold face's would be.
QFont HeadingFont(const QFont& base, int cellHeightDesignPixels);
