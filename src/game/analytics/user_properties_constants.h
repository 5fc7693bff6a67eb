/*
 * Holds the names and text values of the player's properties, with two functions that turn a side
 * number and a flag into such values.
 */
#pragma once

#include <string>

/// What the analytics services keep about the player, beside the events.
namespace torvane::UserPropertiesConstants {

// The analytics hub's live events import only GetBoolValue from here, so their own PLAYER_LEVEL
// doesn't clash with this one.
inline constexpr char PLAYER_LEVEL[] = "PLAYER_LEVEL";
inline constexpr char MAX_STAGE[] = "MAX_STAGE";
inline constexpr char MAX_LEVEL[] = "MAX_LEVEL";
inline constexpr char PLAYER_FORCE_RATING[] = "PLAYER_FORCE_RATING";
inline constexpr char PLAYER_HP[] = "PLAYER_HP";
inline constexpr char PLAYER_ATTACK[] = "PLAYER_ATTACK";
inline constexpr char PLAYER_ARMOR[] = "PLAYER_ARMOR";
inline constexpr char NAME[] = "NAME";
inline constexpr char CONTROL_SIDE[] = "CONTROL_SIDE";
inline constexpr char SOUND_ON[] = "SOUND_ON";
inline constexpr char MUSIC_ON[] = "MUSIC_ON";
inline constexpr char GRAPHICS_LEVEL[] = "GRAPHICS_LEVEL";
inline constexpr char FIRST_OPEN_TIME[] = "FIRST_OPEN_TIME";
inline constexpr char EXPERIMENT_GROUP_ID[] = "EXPERIMENT_GROUP_ID";
inline constexpr char IS_PAD[] = "IS_PAD";

// Values.
inline constexpr char LEFT[] = "Left";
// The numbers of the sides follow the table in GetPlayerControlSide, not this order: Middle is 1
// and Right is 2.
inline constexpr char RIGHT[] = "Right";
inline constexpr char MIDDLE[] = "Middle";
// Battle pass events send these texts too, through GetBoolValue, so a new spelling would change
// their data as well.
inline constexpr char TRUE[] = "True";
inline constexpr char FALSE[] = "False";
inline constexpr char LOW[] = "Low";
inline constexpr char MEDIUM[] = "Medium";
inline constexpr char HIGH[] = "High";
inline constexpr char ULTRA[] = "Ultra";

// The tutorial-step event and its key.
inline constexpr char TUTORIAL_STEP[] = "TUTORIAL_STEP";
inline constexpr char STEP_ID[] = "STEP_ID";

/// Empty for an unknown side.
std::string GetPlayerControlSide(int controlSide);
std::string GetBoolValue(bool value);

}  // namespace torvane::UserPropertiesConstants
