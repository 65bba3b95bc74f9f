/*
 * Tests a compound's children one by one against the other body, reusing their world poses and
 * bounds while nothing has changed. Each call refreshes the contacts already held, brings the
 * placement up to date, runs the children whose bounds overlap the other body's and then destroys
 * the tests of those whose bounds do not. Child i has the same index in the shape, in the base
 * class's algorithm list and in the placement cache, so the three must stay the same length.
 */
#include "platform/physics/CompoundSphereAlgorithm.h"

#include <cstring>

#include <btBulletCollisionCommon.h>
#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btPoolAllocator.h>

namespace dunk {

namespace {

// Compares bytes and not values: 0.0 and -0.0 count as different, and a NaN matches its own bits.
// The unused fourth component of btVector3 is left out, since it may differ between equal vectors.
bool SameBits(const btVector3& a, const btVector3& b) {
    for (int i = 0; i < 3; ++i) {
        if (std::memcmp(&a[i], &b[i], sizeof(btScalar)) != 0) return false;
    }
    return true;
}

bool SameBits(const btTransform& a, const btTransform& b) {
    return SameBits(a.getOrigin(), b.getOrigin()) && SameBits(a.getBasis()[0], b.getBasis()[0]) &&
           SameBits(a.getBasis()[1], b.getBasis()[1]) && SameBits(a.getBasis()[2], b.getBasis()[2]);
}

}  // namespace

CompoundSphereAlgorithm::CompoundSphereAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1, bool compoundSecond)
    : btCompoundCollisionAlgorithm(info, body0, body1, compoundSecond), placed_(std::make_unique<Placed>()) {}

void CompoundSphereAlgorithm::PlaceChildren(const btTransform& pose, const btCompoundShape& compound) {
    Placed& placed = *placed_;
    const int count = compound.getNumChildShapes();
    // On the first call the list is empty while count is at least 1, so the work is done. The
    // order of the tests matters then: placed.at has no value yet and must not be read.
    if (placed.revision == compound.getUpdateRevision() && placed.children.size() == count && SameBits(pose, placed.at)) {
        return;
    }
    placed.children.resize(count);
    for (int i = 0; i < count; ++i) {
        Child& child = placed.children[i];
        // Child frame to compound frame to world: a child at x = 2 in an unrotated compound at x =
        // 10 lands at x = 12.
        child.pose = pose * compound.getChildTransform(i);
        compound.getChildShape(i)->getAabb(child.pose, child.min, child.max);
    }
    placed.at = pose;
    placed.revision = compound.getUpdateRevision();
}

void CompoundSphereAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                               btManifoldResult* result) {
    // From here on the code speaks of the compound and the other body, whichever order the pair
    // came in.
    const btCollisionObjectWrapper* compoundWrap = m_isSwapped ? body1 : body0;
    const btCollisionObjectWrapper* other = m_isSwapped ? body0 : body1;
    const auto* compound = static_cast<const btCompoundShape*>(compoundWrap->getCollisionShape());
    if (compound->getDynamicAabbTree() != nullptr || result->m_closestPointDistanceThreshold > 0.0f ||
        gCompoundChildShapePairCallback != nullptr) {
        // The bodies go on in their original order, because the base class does its own swapping.
        btCompoundCollisionAlgorithm::processCollision(body0, body1, info, result);
        return;
    }
    // A new revision means that children were added, removed or moved. The algorithms are made
    // again before the loops index them, or child i could meet a test built for another shape.
    if (compound->getUpdateRevision() != m_compoundShapeRevision) {
        removeChildAlgorithms();
        preallocateChildAlgorithms(body0, body1);
        m_compoundShapeRevision = compound->getUpdateRevision();
    }
    const int count = m_childCollisionAlgorithms.size();
    if (count == 0) return;

    // Every child's manifold is refreshed first, as in the general version.
    btManifoldArray& manifolds = placed_->manifolds;
    for (int i = 0; i < count; ++i) {
        if (m_childCollisionAlgorithms[i] == nullptr) continue;
        // resize(0) keeps the storage, so the scratch list stops allocating once it has grown
        // enough.
        manifolds.resize(0);
        m_childCollisionAlgorithms[i]->getAllContactManifolds(manifolds);
        for (int m = 0; m < manifolds.size(); ++m) {
            if (manifolds[m]->getNumContacts() == 0) continue;
            result->setPersistentManifold(manifolds[m]);
            result->refreshContactPoints();
            result->setPersistentManifold(nullptr);
        }
    }
    manifolds.resize(0);

    PlaceChildren(compoundWrap->getWorldTransform(), *compound);
    const btAlignedObjectArray<Child>& children = placed_->children;
    btVector3 otherMin, otherMax;
    // Worked out once and used by both loops below, so they agree on which children are near and a
    // child just tested is not let go in the same call.
    other->getCollisionShape()->getAabb(other->getWorldTransform(), otherMin, otherMax);
    const btCollisionObject* compoundObject = compoundWrap->getCollisionObject();
    for (int i = 0; i < count; ++i) {
        const Child& child = children[i];
        if (!TestAabbAgainstAabb2(child.min, child.max, otherMin, otherMax)) continue;
        const btCollisionShape* childShape = compound->getChildShape(i);
        btTransform preTransform = compound->getChildTransform(i);
        if (compoundWrap->m_preTransform != nullptr) preTransform = preTransform * (*compoundWrap->m_preTransform);
        // The wrapper refers to the pose and does not copy it, so the cache must not be resized
        // while a child's test runs.
        const btCollisionObjectWrapper childWrap(compoundWrap, childShape, compoundObject, child.pose, preTransform, -1, i);
        // The slot is empty when the child was let go in an earlier call and has now come near
        // again.
        if (m_childCollisionAlgorithms[i] == nullptr) {
            m_childCollisionAlgorithms[i] =
                m_dispatcher->findAlgorithm(&childWrap, other, m_sharedManifold, BT_CONTACT_POINT_ALGORITHMS);
        }
        // The result names the child in the compound's place while the child's test runs.
        const bool compoundFirst = result->getBody0Internal() == compoundObject;
        const btCollisionObjectWrapper* saved = compoundFirst ? result->getBody0Wrap() : result->getBody1Wrap();
        if (compoundFirst) {
            result->setBody0Wrap(&childWrap);
            result->setShapeIdentifiersA(-1, i);
        } else {
            result->setBody1Wrap(&childWrap);
            result->setShapeIdentifiersB(-1, i);
        }
        m_childCollisionAlgorithms[i]->processCollision(&childWrap, other, info, result);
        if (compoundFirst) {
            // childWrap dies at the end of this pass; left in the result, its address would
            // dangle.
            result->setBody0Wrap(saved);
        } else {
            result->setBody1Wrap(saved);
        }
    }

    // Children no longer near the other body let go of their tests (and manifolds).
    for (int i = 0; i < count; ++i) {
        btCollisionAlgorithm*& algorithm = m_childCollisionAlgorithms[i];
        if (algorithm == nullptr || TestAabbAgainstAabb2(children[i].min, children[i].max, otherMin, otherMax)) continue;
        // The memory came from the dispatcher and not from new, so the destructor is called by
        // hand and the dispatcher then takes the memory back. The slot stays in the list as null
        // to keep the indices aligned.
        algorithm->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(algorithm);
        algorithm = nullptr;
    }
}

btCollisionAlgorithm* CompoundSphereAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // The dispatcher's pool holds pieces of the size of Bullet's largest algorithm; past it, from the heap
    // (freeCollisionAlgorithm tells the two apart).
    auto* dispatcher = static_cast<btCollisionDispatcher*>(info.m_dispatcher1);
    const int poolPiece = dispatcher->getCollisionConfiguration()->getCollisionAlgorithmPool()->getElementSize();
    // Pool pieces have one fixed size, so a larger object placed in one would run over its
    // neighbour.
    void* memory = poolPiece >= static_cast<int>(sizeof(CompoundSphereAlgorithm))
                       ? dispatcher->allocateCollisionAlgorithm(sizeof(CompoundSphereAlgorithm))
                       : btAlignedAlloc(sizeof(CompoundSphereAlgorithm), 16);
    return new (memory) CompoundSphereAlgorithm(info, body0, body1, m_swapped);
}

}  // namespace dunk
