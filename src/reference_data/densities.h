#pragma once

// Fixed densities of the catalogue pages, kg/cm3, used as numbers.
inline constexpr double Ves = 0.00785;    // steel
inline constexpr double VesAl = 0.00285;  // aluminium
inline constexpr double VesMg = 0.0018;   // magnesium
