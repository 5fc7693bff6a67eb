#pragma once

#include <string_view>

/// The kinds of attack, as the characters' sheets name them in "AttackType".
namespace torvane::AttackTypes {

inline constexpr char NonAtt[] = "NonAtt";
inline constexpr char AreaAtt[] = "AreaAtt";
inline constexpr char DisAreaAtt[] = "DisAreaAtt";
inline constexpr char PeriodicDisAreaAtt[] = "PeriodicDisAreaAtt";
inline constexpr char DisRandomAreaAtt[] = "DisRandomAreaAtt";
inline constexpr char DisRandomAreaSlowdownPeriodicAtt[] = "DisRandomAreaSlowdownPeriodicAtt";
inline constexpr char RootAreaAtt[] = "RootAreaAtt";
inline constexpr char SquareAreaMeleeAtt[] = "SquareAreaMeleeAtt";
inline constexpr char SquareAreaRoomAtt[] = "SquareAreaRoomAtt";
inline constexpr char SineWaveRoomAtt[] = "SineWaveRoomAtt";
inline constexpr char MeleeAtt[] = "MeleeAtt";
inline constexpr char JumpAreaAtt[] = "JumpAreaAtt";
inline constexpr char JumpHaoticAtt[] = "JumpHaoticAtt";
inline constexpr char DashAtt[] = "DashAtt";
inline constexpr char DashFixedAtt[] = "DashFixedAtt";
inline constexpr char DashFixedSizeChangeAtt[] = "DashFixedSizeChangeAtt";
inline constexpr char SpawnAtt[] = "SpawnAtt";
inline constexpr char CarouselAtt[] = "CarouselAtt";
inline constexpr char FixedBouncingAtt[] = "FixedBouncingAtt";
inline constexpr char HitScanAtt[] = "HitScanAtt";
inline constexpr char BallisticBombAtt[] = "BallisticBombAtt";
inline constexpr char ScatterAtt[] = "ScatterAtt";
/// Those whose shells are lobbed in an arc at "ShellSpeed" over the ground, and come down where they are aimed.
inline constexpr std::string_view Lobs[] = {BallisticBombAtt, "TimerBombAtt", "VenomLobAtt", "MudLobAtt",
                                            "HatchLobAtt",    "LobSprayAtt",  "BombSprayAtt"};
/// The lobs whose volley scatters at random over "ShellDegrees", every shell as far as the aimed point is from the
/// thrower. The others fan theirs out evenly, and come down on the aimed point.
inline constexpr std::string_view LobSprays[] = {"LobSprayAtt", "BombSprayAtt"};
/// Those whose straight shells fan out evenly over "ShellDegrees" round the aim, each along a line of its own.
inline constexpr std::string_view EvenFans[] = {"Spread", "Ring", "SurgingAtt", "BoomerangAtt", "ShardShotAtt"};
/// Those whose straight shells scatter at random, each within its own sector of "ShellDegrees" round the aim: the
/// telegraph draws the sectors, and the volley follows them.
inline constexpr std::string_view Sprays[] = {ScatterAtt, "MudSprayAtt", "FrostSprayAtt", "SeekingScatterAtt"};
/// Those whose shells turn towards the target once they have flown "MagneticLockRange": each also draws the way that
/// it flies for as long as it is in the air.
inline constexpr std::string_view Homing[] = {"SeekingScatterAtt"};
/// Those that fan their shells out down the room, "HaoticAttDegrees" apart, wherever the target stands.
inline constexpr char FixedRingAtt[] = "FixedRingAtt";

}  // namespace torvane::AttackTypes
