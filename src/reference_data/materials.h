#pragma once

// The 76 materials of the material lists: name and density (kg/cm3, decimal comma), flat.
inline constexpr int MatColumns = 2;
inline constexpr int MatRows = 76;
extern const char* const Mat[MatRows * MatColumns];

// The row every material list selects when the window opens ("Сталь Ст 3").
inline constexpr int DefaultMaterialRow = 55;
