#pragma once

#include "game/prelude.h"

namespace engine {
class Camera;
class Decal;
class Material;
class Mesh;
class MeshRenderer;
class Renderer;
} // namespace engine

/// Lets the leaves of a tree turn see-through. A tree without a material named "leave…" stays as it is.
class TransparentOnEvent final : public Component {
public:
    void Hide();
    void Show();

    void OnStart() override;
    void OnDestroy() override;

    Ref<Renderer> r;
    int leavesMatIndex = 0;
    Ref<Material> sharedMat;
    Ref<Material> tempMatieral;
};

/// Shows its decal only near the camera.
class DecalLod final : public Component {
public:
    void OnFrame() override;

    float ShowDistance = 30;

private:
    Ref<Camera> mainCamera;
    Ref<Decal> decal;
};

/// Keeps its decal off everything but one object.
class CandidateFilter final : public Component {
public:
    void OnStart() override;

    Ref<SceneObject> ExclusiveReceiver;
    Ref<Decal> decal;

private:
    void KeepReceiverOnly(List<Ref<Collider>>& candidates);
};

/// Gives its renderer a flat ring, or an arc of one.
class CircleMeshCreator final : public Component {
public:
    void OnStart() override;
    void OnDestroy() override;

    float Radius = 6;
    float innerRadius = 3;
    float angleDegree = 360;
    int Segments = 60;
    Ref<MeshRenderer> meshFilter;

private:
    Ref<Mesh> madeMesh;
};

/// Keeps its object looking at the main camera.
class FaceToCamera final : public Component {
public:
    void OnFrame() override;
};
