#pragma once
// The contact between a sphere and a box, worked out directly: the point of the box nearest the sphere's
// centre, instead of Bullet's general convex test (GJK), which finds the same point by iterating over
// the shapes' support points and was most of a step's cost with a few balls on the court.
//
// It answers like the general test: the box is Bullet's rounded box (its shape without margin, grown by
// the margin in every direction), the sphere its centre grown by its radius; one point a step; the
// manifold made on the first test (not when the pair is found), with the two bodies in the order the
// dispatcher hands them over, so that manifolds and the solver's order are the same as before.
// Registered with PhysicsWorld's dispatcher for sphere-box and box-sphere pairs (compound children too).
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btPersistentManifold;

namespace dunk {

class SphereBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    SphereBoxAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& info,
                       const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1, bool boxFirst);
    ~SphereBoxAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    // Only asked for by a continuous dispatch, which the world does not use.
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1, const btDispatcherInfo& info,
                                   btManifoldResult* result) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // boxFirst: the pair comes as (box, sphere).
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool boxFirst) { m_swapped = boxFirst; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    btPersistentManifold* manifold_;
    bool ownManifold_ = false;
    bool boxFirst_;
};

}  // namespace dunk
