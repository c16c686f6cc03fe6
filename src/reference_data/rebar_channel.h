#pragma once

// Reinforcing bars: bar number and cross-section area (mm2, decimal comma), flat.
inline constexpr int ArmColumns = 2;
inline constexpr int ArmRows = 24;
extern const char* const Arm[ArmRows * ArmColumns];

// Channels: grade and cross-section area (mm2, decimal comma), flat.
inline constexpr int ShvelColumns = 2;
inline constexpr int ShvelRows = 78;
extern const char* const Shvel[ShvelRows * ShvelColumns];
