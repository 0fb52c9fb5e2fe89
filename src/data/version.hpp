/*
 * Compile-time text constants, each one object shared by all includers.
 */
#pragma once

namespace brisomat {

inline constexpr const char* ProgrammName = "Brisomat";
inline constexpr const char* ProgrammVersion = "1.00.20d";

} // namespace brisomat
