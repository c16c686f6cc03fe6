#pragma once

// I-beams: grade, cross-section area (mm2, decimal comma) and family code "0", "1" or "2".
// Each family code occupies one contiguous run of rows.
inline constexpr int DvutavrSColumns = 3;
inline constexpr int DvutavrSRows = 519;
extern const char* const DvutavrS[DvutavrSRows * DvutavrSColumns];

// First row of each family code's run.
inline constexpr int SteelRunStart = 0;
inline constexpr int EqualFlangeRunStart = 120;
inline constexpr int UnequalFlangeRunStart = 249;
