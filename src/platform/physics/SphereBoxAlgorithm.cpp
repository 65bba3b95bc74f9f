/*
 * Turns a sphere-box pair into at most one new contact point per call. CreateFunc builds the
 * object in the dispatcher's memory; processCollision then obtains a manifold if none was given,
 * clamps the sphere's centre to the box in box space, and reports normal, point and separation in
 * world space. The order flag fixed at registration tells which body is the box, and ownManifold_
 * decides whether this object refreshes, lists and releases the manifold.
 */
#include "platform/physics/SphereBoxAlgorithm.h"

#include <btBulletCollisionCommon.h>

namespace dunk {

SphereBoxAlgorithm::SphereBoxAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& info,
                                       const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                       bool boxFirst)
    : btActivatingCollisionAlgorithm(info, body0, body1), manifold_(manifold), boxFirst_(boxFirst) {}

SphereBoxAlgorithm::~SphereBoxAlgorithm() {
    // A manifold passed to the constructor belongs to whoever passed it, so it is not released
    // here.
    if (ownManifold_ && manifold_ != nullptr) m_dispatcher->releaseManifold(manifold_);
}

void SphereBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                          const btDispatcherInfo&, btManifoldResult* result) {
    // Later calls reuse the manifold, which lets its contact points persist from step to step.
    if (manifold_ == nullptr) {
        manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        ownManifold_ = true;
    }
    result->setPersistentManifold(manifold_);

    const btCollisionObjectWrapper* sphereWrap = boxFirst_ ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = boxFirst_ ? body0 : body1;
    const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const btTransform& boxPose = boxWrap->getWorldTransform();
    const btVector3& centre = sphereWrap->getWorldTransform().getOrigin();
    const btScalar radius = sphere->getRadius();
    const btScalar margin = box->getMargin();
    const btVector3& half = box->getHalfExtentsWithoutMargin();

    // In the box's frame: the nearest point of the box without its margin.
    const btVector3 local = boxPose.invXform(centre);
    btVector3 nearest = local;
    // With half extents (1, 1, 1), a centre at (3, 0.5, 0) clamps to (1, 0.5, 0), leaving an
    // offset of (2, 0, 0).
    for (int axis = 0; axis < 3; ++axis) nearest[axis] = btMax(-half[axis], btMin(half[axis], local[axis]));
    const btVector3 offset = local - nearest;
    const btScalar distance2 = offset.length2();
    // The general test's reach: a point farther than the breaking threshold is dropped by the manifold.
    const btScalar reach = radius + margin + manifold_->getContactBreakingThreshold();
    if (distance2 <= reach * reach) {
        btVector3 normal;  // out of the box, towards the centre
        btVector3 onBox;   // on the rounded surface
        btScalar separation;
        // A near-zero offset gives no direction to divide out, so that case takes its normal from
        // a face instead.
        if (distance2 > SIMD_EPSILON) {
            const btScalar distance = btSqrt(distance2);
            normal = offset / distance;
            onBox = nearest + normal * margin;
            // Negative when they overlap: distance 0.5, radius 0.4 and margin 0.04 leave a gap of
            // 0.06; at distance 0.3 it is -0.14.
            separation = distance - radius - margin;
        } else {
            // The centre is inside: out through the nearest face.
            int axis = 0;
            // For half extents (1, 2, 3) and a centre at (0.9, 0, 0) the depths are 0.1, 2 and 3,
            // so x wins; radius 0.4 and margin 0.04 then give a separation of -0.54. Equal depths
            // keep the lower axis.
            btScalar depth = half[0] - btFabs(local[0]);
            for (int a = 1; a < 3; ++a) {
                const btScalar d = half[a] - btFabs(local[a]);
                if (d < depth) {
                    depth = d;
                    axis = a;
                }
            }
            const btScalar side = local[axis] < 0.0f ? -1.0f : 1.0f;
            normal.setZero();
            normal[axis] = side;
            onBox = local;
            onBox[axis] = side * (half[axis] + margin);
            separation = -(depth + margin + radius);
        }
        const btVector3 worldNormal = boxPose.getBasis() * normal;
        // The point and normal belong to the second body handed over, as for the general test.
        if (boxFirst_) {
            // The second body is the sphere here, so the normal is turned to point from it to the
            // box, and the point lies on the sphere's surface.
            result->addContactPoint(-worldNormal, centre - worldNormal * radius, separation);
        } else {
            result->addContactPoint(worldNormal, boxPose(onBox), separation);
        }
    }
    if (ownManifold_) result->refreshContactPoints();
}

btScalar SphereBoxAlgorithm::calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                                   btManifoldResult*) {
    return 1.0f;
}

void SphereBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    // A borrowed manifold is left out, since its owner is the one to list it.
    if (manifold_ != nullptr && ownManifold_) manifolds.push_back(manifold_);
}

btCollisionAlgorithm* SphereBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                              const btCollisionObjectWrapper* body0,
                                                                              const btCollisionObjectWrapper* body1) {
    // The memory is the dispatcher's: the object must be destroyed by calling its destructor and
    // handing the block back, not with delete.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereBoxAlgorithm));
    return new (memory) SphereBoxAlgorithm(info.m_manifold, info, body0, body1, m_swapped);
}

}  // namespace dunk
