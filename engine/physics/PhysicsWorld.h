#pragma once
// The physics of one runtime: a Box2D world under the Body2D and Shape2D components, the 3D box
// overlaps, point queries, and the contact callbacks.
//
// Each fixed step (Phase::Physics, after the components' OnFixedStep):
//   1. sync: bodies and shapes made, rebuilt or dropped to match the components; a transform
//      changed since the last step (by code, a tween or a parent) is pushed into its body,
//      which keeps its velocity;
//   2. the Box2D step;
//   3. write-back: each moved body sets its object's world X, Y and turn about Z (Z and the
//      other turns are kept), through its parents;
//   4. the 3D box sweep;
//   5. contact callbacks, in the order they happened.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape3D.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Shape2D.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

class PhysicsWorld {
  public:
    explicit PhysicsWorld(Runtime& rt);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Of(Runtime& rt) { return rt.Service<PhysicsWorld>(); }

    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    // Point queries against the enabled shapes of active objects whose layer is in the mask
    // (triggers included), from their transforms as they are now. Front-most first: lower world
    // Z first (the camera looks along +Z), then the later one in scene order (drawn on top).
    Shape2D* OverlapPoint(Vec2 worldPoint, uint32_t layerMask = kAllLayers);
    std::vector<Shape2D*> OverlapPointAll(Vec2 worldPoint, uint32_t layerMask = kAllLayers);
    // The same into a list the caller keeps (cleared first), for callers asking every frame.
    void OverlapPointAll(Vec2 worldPoint, uint32_t layerMask, std::vector<Shape2D*>& out);

    // A ray (a camera ray through the pointer) against the same shapes, each taken in the plane
    // of its object's world Z: hits nearest first along the ray, then as OverlapPointAll.
    struct RayHit {
        Shape2D* shape;
        Vec3 point;
        float distance;  // along the ray, in units of `direction`'s length
    };
    std::vector<RayHit> RaycastAll(Vec3 origin, Vec3 direction, uint32_t layerMask = kAllLayers);
    void RaycastAll(Vec3 origin, Vec3 direction, uint32_t layerMask, std::vector<RayHit>& out);

    // One fixed step; the runtime calls it. Public for tests that drive a world by hand.
    void Step(float dt);

    // Counts for tests and diagnostics.
    int SimulatedBodyCount() const;
    int FixtureCount() const;

    // Component entry points.
    void Add(Shape2D& s);
    void Remove(Shape2D& s);
    void Add(Body2D& b);
    void Remove(Body2D& b);
    void Add(BoxShape3D& b);
    void Remove(BoxShape3D& b);

  private:
    class Listener;
    friend class Listener;

    struct BodyRecord {
        Ref<Body2D> body;
        b2Body* b2 = nullptr;
        Pose2D known;              // the transform's pose as last pushed or written back
        bool refusedPose = false;  // logged once while the pose stays non-finite
        bool noShapeLogged = false;
        bool massDirty = true;
        float appliedMass = -1;
    };
    struct ShapeRecord {
        Ref<Shape2D> shape;
        b2Fixture* fixture = nullptr;
        b2Body* staticBody = nullptr;  // own static body when not on a Body2D
        uint64_t ownerBody = 0;        // body record id the fixture sits on
        std::vector<float> builtKey;   // outline and material the fixture was built from
        Pose2D known;                  // static: the pose last pushed
        bool refusedLogged = false;
    };
    struct Pose3D {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    struct Box3DRecord {
        Ref<BoxShape3D> box;
        std::vector<Pose3D> path;  // from the last checked pose, through each frame's end pose
    };
    enum class EventKind {
        CollisionBegin,
        CollisionEnd,
        TriggerBegin,
        TriggerEnd
    };  // collision ends are not reported
    struct Side {
        Ref<Shape2D> shape;
        Ref<BoxShape3D> box3D;
        Ref<SceneObject> object;
        Ref<SceneObject> bodyObject;  // the body's object when it is not the shape's own
        std::string tag;
    };
    struct Event {
        EventKind kind;
        Side a, b;
    };
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct QueryHit {
        Shape2D* shape = nullptr;
        float key = 0;  // world Z for points, distance along the ray for rays
        Vec3 point{};
        uint64_t id = 0;
        std::vector<int> order;  // scene order of the shape's object
    };

    void Sync();
    void SyncBody(uint64_t id, BodyRecord& r);
    void SyncShape(uint64_t id, ShapeRecord& r);
    void DropFixture(ShapeRecord& r, bool rebuilding);
    void DropBody(BodyRecord& r);
    void ApplyMass(BodyRecord& r);
    uint64_t OwnerBodyOf(const Shape2D& s) const;
    void WriteBack();
    void Sweep3D();
    void RecordFramePoses();
    void Dispatch();
    void QueueContact(uint64_t shapeA, uint64_t shapeB, bool begin, bool trigger);
    Side SideOf(uint64_t shapeId) const;
    Side SideOf3D(const Box3DRecord& r) const;
    static PairKey Key(uint64_t a, uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }
    template <class Test>
    size_t Gather(uint32_t layerMask, bool frontOnly, Test&& test);
    static Pose3D PoseOf(const SceneObject& o);
    static OrientedBox BoxAt(const BoxShape3D& box, const Pose3D& pose);

    Runtime& rt_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::map<uint64_t, BodyRecord> bodies_;
    std::map<uint64_t, ShapeRecord> shapes_;
    std::map<uint64_t, Box3DRecord> boxes3D_;
    std::map<PairKey, bool> inside3D_;  // 3D pairs overlapping at the last check
    std::map<PairKey, Event> limbo_;    // contacts ended by a rebuild, pending a new begin
    std::vector<Event> events_;
    // Buffers kept from step to step and query to query (cleared, not re-made), so that a frame
    // in the steady state allocates nothing here.
    std::vector<Event> batch_;               // the events being delivered
    std::vector<Ref<Component>> listeners_;  // the components of one object, as delivery began
    std::vector<float> key_;                 // a shape's outline and material, to compare
    ShapeOutline outline_;                   // a shape's outline being built or tested
    std::vector<std::pair<uint64_t, Box3DRecord*>> live3D_;
    std::vector<QueryHit> hits_;  // the first Gather's result slots are in use
    uint64_t nextId_ = 1;
    bool rebuilding_ = false;
    Runtime::SystemId stepSystem_ = 0, frameSystem_ = 0;
};

// The current runtime's point queries.
Shape2D* OverlapPoint(Vec2 worldPoint, uint32_t layerMask = kAllLayers);
std::vector<Shape2D*> OverlapPointAll(Vec2 worldPoint, uint32_t layerMask = kAllLayers);

}  // namespace engine
