#pragma once
// A compound against a sphere (the ball against the floor, the ring, the net and the triggers under the
// floor): Bullet's compound test, with the children's poses and bounds kept while the compound stands still.
// Bullet's own version works out every child's pose and bounds, and the sphere's bounds, twice a step for
// each pair (once to test the children, once to let go of those no longer near); the floor, the court's
// triggers and the hoop's parts stand still on most steps. The same sums are done by the same code, so
// the results are the same bit for bit: the same children tested in the same order, the same manifolds.
//
// It relies on what PhysicsWorld's compounds are: no child tree, children placed once when the body is
// made. With a child tree, a distance threshold (closest-point queries) or a child-pair filter set, the
// general version answers.
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <LinearMath/btAlignedObjectArray.h>
#include <LinearMath/btTransform.h>

#include <memory>

class btCompoundShape;

namespace dunk {

class CompoundSphereAlgorithm : public btCompoundCollisionAlgorithm {
public:
    // compoundSecond: the pair comes as (sphere, compound).
    CompoundSphereAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                            const btCollisionObjectWrapper* body1, bool compoundSecond);

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool compoundSecond) { m_swapped = compoundSecond; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    struct Child {
        btTransform pose = btTransform::getIdentity();  // in the world
        btVector3 min{0, 0, 0}, max{0, 0, 0};
    };
    // Kept apart, so that the algorithm fits the dispatcher's pool of Bullet-sized pieces.
    struct Placed {
        btTransform at;
        int revision = -1;
        btAlignedObjectArray<Child> children;
        btManifoldArray manifolds;  // scratch for the refresh
    };

    // Works the children out again when the compound has moved or changed since the last time.
    void PlaceChildren(const btTransform& pose, const btCompoundShape& compound);

    std::unique_ptr<Placed> placed_;
};

}  // namespace dunk
