/*
 * Declares the engine's types by name, leaving them incomplete. Pointers and references to them
 * can be declared from this alone, but using a member, taking a size or deriving needs the full
 * definition.
 */
#pragma once

// Enough to hold a Ref to any of the engine's types without including its header.
namespace engine {

class Asset;
class Component;
class Node;
class Object;
class Reader;
class Routine;
class SceneObject;
class Transform;
class TypeInfo;
// The template parameters must agree with those of the definition and of the friend declaration in
// `TypeInfo`.
template <class T>
class TypeBuilder;

class Body;
class Body3D;
class BoxCollider;
class BoxCollider3D;
class CircleCollider;
class Collider;
class FixedJoint;
class HingeJoint;
class Joint;
class PhysicsMaterial;
class PolygonCollider;
class SliderJoint;
class SpringJoint;
struct Collision;
struct ContactPoint;
struct RayHit;

class Camera;
class Font;
class LineRenderer;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class Shader;
class SkinnedMeshRenderer;
class Sprite;
class SpriteRenderer;
class TextMesh;
class Texture;
class TrailRenderer;

class Animator;
class Clip;
class ClipPlayer;
class ClipState;
class Skeleton;

class AudioClip;
class AudioSource;

namespace ui {
// The nested namespace stays visible in data, where `Image` is spelled `ui.Image`.
class Box;
class Button;
class Canvas;
class CanvasScaler;
class Graphic;
class GridLayout;
class Group;
class Image;
class InputField;
class ScrollView;
class Scrollbar;
class Selectable;
class Slider;
class Text;
class Toggle;
class ToggleGroup;
class VerticalLayout;
struct PointerEvent;
}  // namespace ui

}  // namespace engine
