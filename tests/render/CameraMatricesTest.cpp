/*
 * Projects single world points through the camera's view and projection matrices and checks where
 * they land in OpenGL clip space. Each test sets up a camera, sends points through one helper and
 * divides by w, so visible points fall between -1 and 1.
 */
#include "engine/render/RenderPacket.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace gw;

namespace {

// The result is not yet divided by w, so its sign can still tell front from behind.
Vec4 clip(const CameraView& cam, Vec3 world, float aspect = 16.0f / 9.0f) {
    return projectionMatrix(cam, aspect, cam.farClip) * viewMatrix(cam) * Vec4(world, 1.0f);
}

} // namespace

TEST(CameraMatrices, TheGameFrameMapsToGlClipSpaceWithoutMirroring) {
    CameraView cam; // at the origin looking along +Z
    Vec4 ahead = clip(cam, {0, 0, 10});
    EXPECT_GT(ahead.w, 0.0f);
    EXPECT_NEAR(ahead.x / ahead.w, 0.0f, 1e-5f);
    EXPECT_GT(ahead.z / ahead.w, -1.0f);
    EXPECT_LT(ahead.z / ahead.w, 1.0f);
    Vec4 right = clip(cam, {1, 0, 10});
    EXPECT_GT(right.x / right.w, 0.0f) << "+X must appear on the right of the screen";
    Vec4 up = clip(cam, {0, 1, 10});
    EXPECT_GT(up.y / up.w, 0.0f) << "+Y must appear at the top";
    EXPECT_LT(clip(cam, {0, 0, -5}).w, 0.0f) << "-Z is behind the camera";
}

TEST(CameraMatrices, NearAndFarPlanesBoundTheDepthRange) {
    CameraView cam;
    cam.nearClip = 0.5f;
    cam.farClip = 100.0f;
    Vec4 n = clip(cam, {0, 0, 0.5f});
    Vec4 f = clip(cam, {0, 0, 100.0f});
    EXPECT_NEAR(n.z / n.w, -1.0f, 1e-4f);
    EXPECT_NEAR(f.z / f.w, 1.0f, 1e-4f);
    Vec4 beyond = clip(cam, {0, 0, 150.0f});
    EXPECT_GT(beyond.z / beyond.w, 1.0f);
}

TEST(CameraMatrices, YawTurnsTheViewTowardsPositiveX) {
    CameraView cam;
    // A quarter turn about Y carries +Z onto +X, so a point on the X axis must land in the middle.
    cam.rotation = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
    Vec4 p = clip(cam, {10, 0, 0});
    EXPECT_GT(p.w, 0.0f);
    EXPECT_NEAR(p.x / p.w, 0.0f, 1e-4f);
}

TEST(CameraMatrices, OrthographicSizeIsHalfTheViewHeight) {
    CameraView cam;
    cam.orthographic = true;
    cam.orthographicSize = 20.0f;
    Vec4 top = clip(cam, {0, 20, 10}, 1.0f);
    EXPECT_NEAR(top.y / top.w, 1.0f, 1e-5f);
    // With aspect 2 the half width is 20 * 2 = 40, so x = 40 touches the right edge.
    Vec4 side = clip(cam, {40, 0, 10}, 2.0f);
    EXPECT_NEAR(side.x / side.w, 1.0f, 1e-5f);
}
