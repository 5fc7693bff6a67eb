/*
 * Declares the Describe overloads through which archives read and write the maths types.
 */
#pragma once

// The stored forms of the maths types. docs/content.md lists their short forms.
namespace engine {

// Forward declarations are enough, as the functions take references. DescribeRecord finds these
// overloads by argument-dependent lookup, so they must stay in the types' own namespace and be
// declared wherever such a type is stored.
class Archive;
struct AnimationCurve;
struct Bounds;
struct Color;
struct Gradient;
struct GradientKey;
struct Keyframe;
struct Quaternion;
struct Rect;
struct Vector2;
struct Vector2Int;
struct Vector3;
struct Vector3Int;
struct Vector4;

void Describe(Archive& archive, AnimationCurve& curve);
void Describe(Archive& archive, Bounds& bounds);
void Describe(Archive& archive, Color& color);
void Describe(Archive& archive, Gradient& gradient);
void Describe(Archive& archive, GradientKey& key);
void Describe(Archive& archive, Keyframe& key);
void Describe(Archive& archive, Quaternion& rotation);
void Describe(Archive& archive, Rect& rect);
void Describe(Archive& archive, Vector2& vector);
void Describe(Archive& archive, Vector2Int& vector);
void Describe(Archive& archive, Vector3& vector);
void Describe(Archive& archive, Vector3Int& vector);
void Describe(Archive& archive, Vector4& vector);

}  // namespace engine
