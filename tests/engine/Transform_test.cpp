/*
 * Checks the link between local and world values in a transform tree, sibling order, lookup by
 * path, and conversion between Euler angles and quaternions. Expected positions are worked out by
 * hand from small trees and compared within a tolerance, since rotations leave rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"

using namespace engine;

namespace {
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(TransformTest, WorldValuesFollowTheParent) {
    Engine engine;
    auto* p = GameObject::Create("P")->transform();
    auto* c = GameObject::Create("C", p)->transform();
    p->SetLocalPosition({10, 0, 0});
    p->SetLocalEulerAngles({0, 90, 0});
    p->SetLocalScale({2, 2, 2});
    c->SetLocalPosition({0, 0, 1});
    // Turning 90 degrees about y takes +z to +x; scale 2 doubles the distance.
    ExpectNear(c->position(), {12, 0, 0});
    ExpectNear(c->lossyScale(), {2, 2, 2});
    ExpectNear(c->eulerAngles(), {0, 90, 0});
    // Setting a world position solves for the local one: the offset from the parent is (0, 5, 0),
    // the turn about y leaves it alone, and dividing by scale 2 gives 2.5.
    c->SetPosition({10, 5, 0});
    ExpectNear(c->localPosition(), {0, 2.5f, 0});
}

TEST(TransformTest, ReparentingKeepsTheWorldPlaceWhenAsked) {
    Engine engine;
    auto* a = GameObject::Create("A")->transform();
    auto* b = GameObject::Create("B")->transform();
    a->SetLocalPosition({1, 2, 3});
    b->SetLocalPosition({5, 5, 5});
    // With true the local position is recomputed: (5, 5, 5) minus (1, 2, 3) is (4, 3, 2).
    b->SetParent(a, true);
    ExpectNear(b->position(), {5, 5, 5});
    ExpectNear(b->localPosition(), {4, 3, 2});
    // With false the local values stay as they are, so (4, 3, 2) becomes the world position.
    b->SetParent(nullptr, false);
    ExpectNear(b->position(), {4, 3, 2});
    a->SetParent(a);  // itself: refused
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(TransformTest, SiblingOrderAndPaths) {
    Engine engine;
    auto* root = GameObject::Create("Root")->transform();
    auto* x = GameObject::Create("X", root)->transform();
    auto* y = GameObject::Create("Y", root)->transform();
    GameObject::Create("Deep", y);
    EXPECT_EQ(y->GetSiblingIndex(), 1);
    // Moving one child shifts the others: Y goes to 0 and X to 1.
    y->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), y);
    EXPECT_EQ(x->GetSiblingIndex(), 1);
    x->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), x);
    EXPECT_EQ(root->Find("Y/Deep")->gameObject()->name(), "Deep");
    EXPECT_EQ(GameObject::Find("Root/Y/Deep"), root->Find("Y/Deep")->gameObject());
    // A path may start below the root as well as at it.
    EXPECT_EQ(GameObject::Find("Y/Deep"), root->Find("Y/Deep")->gameObject());
    EXPECT_EQ(GameObject::Find("Y/Nope"), nullptr);
    // Deep's own flag is untouched; its inactive parent is enough to hide it.
    y->gameObject()->SetActive(false);
    EXPECT_EQ(GameObject::Find("Deep"), nullptr);  // only active objects are found
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    // Angles come back from 0 up to 360, so 350 and 270 must not return as -10 and -90.
    for (Vec3 e : {Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{350, 45, 5}, Vec3{0, 0, 90}}) {
        ExpectNear(Quat::Euler(e).EulerAngles(), e);
    }
}
