/*
 * Mirrors shape and body components into a Box2D world and turns touches into callbacks on
 * components. A step copies component state into Box2D, simulates, writes moved poses back to the
 * transforms, sweeps the 3D boxes along their recorded paths and finally delivers the queued
 * events. Components are tracked in records under ids from one shared counter, and Box2D user data
 * carries those ids instead of pointers. Point and ray queries bypass Box2D and test the shape
 * components directly. Several member buffers are scratch space reused from call to call.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Contents: construction · component records · sync · write-back · 3D sweep · contacts · queries

namespace {
// Box2D welds polygon corners closer than half its linear slop and would then quietly swap the
// shape for a unit box; anything thinner than the slop is refused instead.
constexpr float kMinExtent = b2_linearSlop;
// Upper limit on samples per pair and sweep. A very long path past a very thin box is then sampled
// more coarsely instead of taking unbounded time.
constexpr int kMax3DSubsteps = 4096;
// Paths are emptied by the sweep, which does not run while the time step is zero, so they need a
// bound of their own.
constexpr size_t kMaxPathPoses = 64;
// Differences up to these two limits count as rounding, and the transform is left untouched.
constexpr float kWriteBackPosition = 1e-5f;
constexpr float kWriteBackAngle = 1e-6f;

// The tolerance is 1e-4 near zero and grows with the value: at 9 it is 1e-3. A child shape's
// outline is recomputed through two poses at every sync, and an exact comparison would rebuild its
// fixture over rounding noise.
bool KeysMatch(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > 1e-4f * (1.0f + std::fabs(a[i]))) return false;
    return true;
}

// Why an outline cannot be given to Box2D, or null when it can.
const char* Unusable(const ShapeOutline& o) {
    if (o.circle) {
        if (!std::isfinite(o.center.x) || !std::isfinite(o.center.y) || !std::isfinite(o.radius))
            return "its size is not a finite number";
        if (o.radius * 2 < kMinExtent) return "it has no size";
        return nullptr;
    }
    for (Vec2 p : o.points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "its size is not a finite number";
    if (o.points.size() < 3) return "it has no area";
    // SyncShape copies the corners into an array of fixed size and relies on this limit.
    if (static_cast<int>(o.points.size()) > PolygonShape2D::kMaxPoints)
        return "it has more than eight corners";
    // The modulo closes the loop, so the edge from the last corner back to the first is measured
    // too.
    for (size_t i = 0; i < o.points.size(); ++i)
        if (glm::length(o.points[i] - o.points[(i + 1) % o.points.size()]) < kMinExtent)
            return "it has no size";
    // Corners on one line can have long edges and still enclose nothing, which the edge test does
    // not notice.
    if (OutlineArea(o) < kMinExtent * kMinExtent) return "it has no area";
    return nullptr;
}

Vec3 AbsScale(const Vec3& s) {
    return glm::abs(s);
}
}  // namespace

// ---- construction ---------------------------------------------------------------------------

class PhysicsWorld::Listener final : public b2ContactListener {
  public:
    explicit Listener(PhysicsWorld& w) : w_(w) {}
    void BeginContact(b2Contact* c) override { Note(c, true); }
    void EndContact(b2Contact* c) override { Note(c, false); }

  private:
    // Queues and does nothing else, because the Box2D world is locked during its step and must not
    // be changed from here. Destroying a fixture or disabling a body also leads here, outside the
    // step, when a touching contact ends.
    void Note(b2Contact* c, bool begin) {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        w_.QueueContact(fa->GetUserData().pointer, fb->GetUserData().pointer, begin,
                        fa->IsSensor() || fb->IsSensor());
    }
    PhysicsWorld& w_;
};

PhysicsWorld::PhysicsWorld(Runtime& rt)
    : rt_(rt),
      world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      listener_(std::make_unique<Listener>(*this)) {
    // Few bodies, and sleeping ones would miss gravity changes and teleports into triggers.
    world_->SetAllowSleeping(false);
    world_->SetContactListener(listener_.get());
    // Both callbacks capture this, so the destructor has to remove the systems before the world
    // goes away.
    stepSystem_ = rt.AddSystem(Phase::Physics, [this] { Step(rt_.time().deltaTime); });
    frameSystem_ = rt.AddSystem(Phase::EndOfFrame, [this] { RecordFramePoses(); });
}

PhysicsWorld::~PhysicsWorld() {
    rt_.RemoveSystem(stepSystem_);
    rt_.RemoveSystem(frameSystem_);
    world_->SetContactListener(nullptr);
    // Components may outlive the world. Clearing their body pointer and handle keeps them from
    // reaching into freed Box2D memory.
    for (auto& [id, r] : bodies_)
        if (Body2D* b = r.body.Get()) {
            b->link_.body = nullptr;
            b->handle_.id = 0;
        }
    for (auto& [id, r] : shapes_)
        if (Shape2D* s = r.shape.Get()) s->handle_.id = 0;
    for (auto& [id, r] : boxes3D_)
        if (BoxShape3D* b = r.box.Get()) b->handle_.id = 0;
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) {
    // A non-finite gravity would spread into the velocity and position of the bodies it acts on.
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
        Log::Warning("gravity refused: not a finite number");
        return;
    }
    world_->SetGravity({g.x, g.y});
}

int PhysicsWorld::SimulatedBodyCount() const {
    int n = 0;
    // A body without a usable shape does have a Box2D body, but a disabled one, and is not
    // counted.
    for (auto& [id, r] : bodies_)
        if (r.b2 && r.b2->IsEnabled()) ++n;
    return n;
}

int PhysicsWorld::FixtureCount() const {
    int n = 0;
    for (auto& [id, r] : shapes_)
        if (r.fixture) ++n;
    return n;
}

// ---- component records ----------------------------------------------------------------------

void PhysicsWorld::Add(Shape2D& s) {
    // Adding twice is harmless. Handle id 0 means unregistered, and an id this world does not know
    // is replaced by a new one.
    if (s.handle_.id && shapes_.count(s.handle_.id)) return;
    const uint64_t id = nextId_++;
    shapes_[id].shape = &s;
    s.handle_.id = id;
}

void PhysicsWorld::Remove(Shape2D& s) {
    auto it = shapes_.find(s.handle_.id);
    s.handle_.id = 0;
    if (it == shapes_.end()) return;
    // The fixture goes before the record: Box2D reports ended contacts while destroying it, and
    // SideOf needs the record to name this shape in the trigger-end event.
    DropFixture(it->second, false);
    shapes_.erase(it);
}

void PhysicsWorld::Add(Body2D& b) {
    if (b.handle_.id && bodies_.count(b.handle_.id)) return;
    const uint64_t id = nextId_++;
    bodies_[id].body = &b;
    b.handle_.id = id;
}

void PhysicsWorld::Remove(Body2D& b) {
    auto it = bodies_.find(b.handle_.id);
    b.handle_.id = 0;
    if (it == bodies_.end()) return;
    // Hands the current velocity back to the component, so a body that is added again carries on
    // at that speed.
    DropBody(it->second);
    bodies_.erase(it);
}

void PhysicsWorld::Add(BoxShape3D& b) {
    if (b.handle_.id && boxes3D_.count(b.handle_.id)) return;
    const uint64_t id = nextId_++;
    Box3DRecord& r = boxes3D_[id];
    r.box = &b;
    // The path starts with the current pose and never becomes empty, which lets the other code
    // call back() on it unchecked.
    r.path = {PoseOf(b.object())};
    b.handle_.id = id;
}

void PhysicsWorld::Remove(BoxShape3D& b) {
    const uint64_t id = b.handle_.id;
    b.handle_.id = 0;
    auto it = boxes3D_.find(id);
    if (it == boxes3D_.end()) return;
    // Overlaps it was part of end now; the partners hear it at the next step.
    for (auto p = inside3D_.begin(); p != inside3D_.end();) {
        if (p->first.first != id && p->first.second != id) {
            ++p;
            continue;
        }
        const uint64_t other = p->first.first == id ? p->first.second : p->first.first;
        auto o = boxes3D_.find(other);
        // A pair may be stored with false, meaning tested but apart; no end is announced for
        // those.
        if (p->second && o != boxes3D_.end())
            events_.push_back({EventKind::TriggerEnd, SideOf3D(it->second), SideOf3D(o->second)});
        p = inside3D_.erase(p);
    }
    boxes3D_.erase(it);
}

// Removes the fixture and, for a shape without a body, its private static body. With rebuilding
// set, ended contacts are parked in limbo_ because the shape may touch again in the coming step;
// otherwise trigger ends are queued at once. Safe to call on a record that has nothing built.
void PhysicsWorld::DropFixture(ShapeRecord& r, bool rebuilding) {
    if (r.fixture) {
        auto owner = bodies_.find(r.ownerBody);
        if (owner != bodies_.end()) owner->second.massDirty = true;
        b2Body* host = r.fixture->GetBody();
        // DestroyFixture calls the contact listener before it returns, so the flag needs to be up
        // for just this one call.
        rebuilding_ = rebuilding;
        host->DestroyFixture(r.fixture);
        rebuilding_ = false;
        r.fixture = nullptr;
    }
    if (r.staticBody) {
        world_->DestroyBody(r.staticBody);
        r.staticBody = nullptr;
    }
    // With owner and key wiped, the record looks new and the next sync builds it afresh.
    r.ownerBody = 0;
    r.builtKey.clear();
}

void PhysicsWorld::DropBody(BodyRecord& r) {
    // Fixtures must be dropped before DestroyBody frees them, or the shape records would keep
    // dangling pointers. It counts as a rebuild because the shapes themselves live on and may get
    // another host at the next sync.
    for (auto& [sid, s] : shapes_)
        if (s.fixture && r.b2 && s.fixture->GetBody() == r.b2) DropFixture(s, true);
    if (r.b2) {
        if (Body2D* b = r.body.Get()) {
            const b2Vec2 v = r.b2->GetLinearVelocity();
            b->velocity_ = {v.x, v.y};
            b->link_.body = nullptr;
        }
        world_->DestroyBody(r.b2);
        r.b2 = nullptr;
    }
}

uint64_t PhysicsWorld::OwnerBodyOf(const Shape2D& s) const {
    // Walks from the shape's own object up through its ancestors and takes the nearest registered
    // body. Unregistered bodies are passed over, so the shape may attach to one further up, or to
    // none, which makes it static.
    for (const SceneObject* o = &s.object(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* b = dynamic_cast<const Body2D*>(c.get()))
                if (b->handle_.id && bodies_.count(b->handle_.id)) return b->handle_.id;
    return 0;
}

// ---- sync -----------------------------------------------------------------------------------

void PhysicsWorld::Sync() {
    // Records whose component vanished without a Remove call go first, since the loops below
    // dereference the component without a check.
    for (auto it = shapes_.begin(); it != shapes_.end();) {
        if (it->second.shape) {
            ++it;
            continue;
        }
        DropFixture(it->second, false);
        it = shapes_.erase(it);
    }
    for (auto it = bodies_.begin(); it != bodies_.end();) {
        if (it->second.body) {
            ++it;
            continue;
        }
        DropBody(it->second);
        it = bodies_.erase(it);
    }
    // Bodies come before shapes because a shape needs its host's Box2D body and known pose. Mass
    // comes last because it is computed from the fixtures the shapes have just built.
    for (auto& [id, r] : bodies_) SyncBody(id, r);
    for (auto& [id, r] : shapes_) SyncShape(id, r);
    for (auto& [id, r] : bodies_)
        if (r.b2 && (r.massDirty || r.appliedMass != r.body->mass)) ApplyMass(r);
}

void PhysicsWorld::SyncBody(uint64_t id, BodyRecord& r) {
    Body2D& b = *r.body;
    const Pose2D pose = Pose2D::Of(b.object());
    if (!pose.Finite()) {
        // The flag limits the warning to one per stay at a bad position, not one per step.
        if (!r.refusedPose)
            Log::Warning(
                "body on '{}' refused: its position is not a finite number; it stays out of the physics",
                b.object().name);
        r.refusedPose = true;
        if (r.b2) r.b2->SetEnabled(false);
        return;
    }
    if (r.refusedPose) {
        r.refusedPose = false;
        r.massDirty = true;  // re-enabled by ApplyMass when it has shapes
    }
    // First sync of this body. It starts at the transform's pose with the velocity stored in the
    // component, and massDirty makes ApplyMass decide at the end of the sync whether it can be
    // enabled.
    if (!r.b2) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {pose.position.x, pose.position.y};
        def.angle = pose.angle;
        def.linearVelocity = {b.velocity_.x, b.velocity_.y};
        def.gravityScale = b.gravityScale_;
        def.fixedRotation = b.fixedRotation;
        def.linearDamping = b.linearDamping;
        def.enabled = false;  // until it has a shape
        def.userData.pointer = id;
        r.b2 = world_->CreateBody(&def);
        b.link_.body = r.b2;
        r.known = pose;
        r.massDirty = true;
        return;
    }
    // known is the pose as last read from the transform, so a difference means something other
    // than the simulation moved the object. If write-back left y at 2 and a script sets 5, the
    // body teleports to 5; if y is still 2, Box2D keeps its own finer value.
    if (pose.position != r.known.position || pose.angle != r.known.angle)
        r.b2->SetTransform({pose.position.x, pose.position.y}, pose.angle);
    r.known = pose;
    r.b2->SetGravityScale(b.gravityScale_);
    r.b2->SetLinearDamping(b.linearDamping);
    // SetFixedRotation makes Box2D recompute the mass from density, so the component's mass has to
    // be applied again.
    if (r.b2->IsFixedRotation() != b.fixedRotation) {
        r.b2->SetFixedRotation(b.fixedRotation);
        r.massDirty = true;
    }
}

void PhysicsWorld::SyncShape(uint64_t id, ShapeRecord& r) {
    Shape2D& s = *r.shape;
    const uint64_t owner = OwnerBodyOf(s);
    // OwnerBodyOf returns ids that are present in the map, so the subscript cannot insert an empty
    // record here.
    BodyRecord* br = owner ? &bodies_[owner] : nullptr;
    if (br && (!br->b2 || br->refusedPose)) {
        // Its body is out of the physics; the shape waits with it rather than turning static.
        if (r.fixture || r.staticBody) DropFixture(r, true);
        return;
    }
    const Pose2D pose = Pose2D::Of(s.object());
    const char* why = pose.Finite() ? nullptr : "its position is not a finite number";
    ShapeOutline& o = outline_;
    if (!why) {
        s.OutlineInto(pose.scale, o);
        // For unrotated, unscaled objects with the body at (2, 0) and the child at (3, 1), the
        // corner (0.5, 0) is (3.5, 1) in the world and (1.5, 1) in the body's frame.
        if (br && &br->body->object() != &s.object()) {
            // A child shape riding on an ancestor's body: outline in the body's frame.
            if (o.circle)
                o.center = br->known.ToLocal(pose.ToWorld(o.center));
            else
                for (Vec2& p : o.points) p = br->known.ToLocal(pose.ToWorld(p));
        }
        why = Unusable(o);
    }
    if (why) {
        if (!r.refusedLogged)
            Log::Warning("shape on '{}' refused: {}; it takes no part in the physics", s.object().name, why);
        r.refusedLogged = true;
        // Not a rebuild: the shape leaves the physics, so its trigger overlaps end for good.
        DropFixture(r, false);
        return;
    }
    r.refusedLogged = false;

    // The key lists everything the fixture is built from. While it matches the stored one, the
    // fixture and its contacts are kept.
    std::vector<float>& key = key_;
    key.clear();
    key.push_back(o.circle ? 1.0f : 0.0f);
    if (o.circle) {
        key.insert(key.end(), {o.center.x, o.center.y, o.radius});
    } else {
        for (Vec2 p : o.points) key.insert(key.end(), {p.x, p.y});
    }
    key.insert(key.end(), {s.trigger ? 1.0f : 0.0f, s.friction, s.bounciness});

    // A missing fixture is tested as well, because a new shape without a body has owner 0 on both
    // sides and would otherwise look unchanged.
    const bool ownerChanged = r.ownerBody != owner || (!owner && !r.staticBody) || !r.fixture;
    if (ownerChanged || !KeysMatch(key, r.builtKey)) {
        // Old and new fixture stand for the same shape, so contacts ended here wait in limbo_
        // instead of being reported as an end and a fresh begin.
        DropFixture(r, true);
        b2Body* host;
        if (br) {
            host = br->b2;
        } else {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = {pose.position.x, pose.position.y};
            def.angle = pose.angle;
            r.staticBody = world_->CreateBody(&def);
            r.known = pose;
            host = r.staticBody;
        }
        // Both shapes are declared outside the branches because the definition points at one of
        // them until CreateFixture has made its own copy.
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2FixtureDef fd;
        if (o.circle) {
            circle.m_p = {o.center.x, o.center.y};
            circle.m_radius = o.radius;
            fd.shape = &circle;
        } else {
            b2Vec2 pts[b2_maxPolygonVertices];
            for (size_t i = 0; i < o.points.size(); ++i) pts[i] = {o.points[i].x, o.points[i].y};
            // Unusable has already ensured three to eight corners. Set builds the convex hull of
            // the points, so a dent in the outline is filled.
            polygon.Set(pts, static_cast<int32>(o.points.size()));
            fd.shape = &polygon;
        }
        // With density 1 the mass equals the area; ApplyMass later scales the total to the
        // component's value.
        fd.density = 1;
        fd.friction = s.friction;
        fd.restitution = s.bounciness;
        fd.isSensor = s.trigger;
        fd.userData.pointer = id;
        r.fixture = host->CreateFixture(&fd);
        r.ownerBody = owner;
        r.builtKey = key;
        if (br) br->massDirty = true;
        return;
    }
    // A static shape's outline is in its own object's frame, so a move or turn needs no rebuild,
    // just a new transform for its host. Shapes on a body are carried along by it.
    if (!owner && (pose.position != r.known.position || pose.angle != r.known.angle))
        r.staticBody->SetTransform({pose.position.x, pose.position.y}, pose.angle);
    if (!owner) r.known = pose;
}

// Enables or disables the body depending on whether it has a fixture, then scales its mass data.
// The request is marked as done even when the pose is refused; SyncBody raises it again once the
// pose is finite.
void PhysicsWorld::ApplyMass(BodyRecord& r) {
    Body2D& b = *r.body;
    r.massDirty = false;
    r.appliedMass = b.mass;
    if (r.refusedPose) return;
    if (!r.b2->GetFixtureList()) {
        if (!r.noShapeLogged)
            Log::Warning("body on '{}' has no usable shape; it is not simulated", b.object().name);
        r.noShapeLogged = true;
        r.b2->SetEnabled(false);
        return;
    }
    r.noShapeLogged = false;
    r.b2->SetEnabled(true);
    r.b2->ResetMassData();
    b2MassData md;
    r.b2->GetMassData(&md);
    // Scaling inertia by the same factor keeps the mass distribution. A 2 by 3 box weighs 6 at
    // density 1; with a wanted mass of 3 the factor is 0.5 and the inertia halves too. A zero,
    // negative or non-finite mass leaves the density-based values in place.
    if (md.mass > 0 && b.mass > 0 && std::isfinite(b.mass)) {
        const float factor = b.mass / md.mass;
        md.mass = b.mass;
        md.I *= factor;
        r.b2->SetMassData(&md);
    }
}

// ---- write-back -----------------------------------------------------------------------------

void PhysicsWorld::WriteBack() {
    for (auto& [id, r] : bodies_) {
        if (!r.b2 || !r.b2->IsEnabled() || !r.body) continue;
        const b2Vec2 p = r.b2->GetPosition();
        const float a = r.b2->GetAngle();
        const bool moved = std::fabs(p.x - r.known.position.x) > kWriteBackPosition ||
                           std::fabs(p.y - r.known.position.y) > kWriteBackPosition;
        // Box2D's angle runs on past a whole turn; the transform's is read back in (-pi, pi].
        const float turn = std::remainder(a - r.known.angle, 2 * kPi);
        const bool turned = std::fabs(turn) > kWriteBackAngle;
        if (!moved && !turned) continue;
        Transform& t = r.body->object().transform();
        if (moved) {
            // Box2D knows nothing of z, so the object's own depth is kept.
            const Vec3 w = t.position();
            t.SetPosition({p.x, p.y, w.z});
        }
        // Multiplied from the left, the turn acts about the world's z axis and leaves a tilt about
        // the other axes intact.
        if (turned) t.SetRotation(glm::angleAxis(turn, Vec3(0, 0, 1)) * t.rotation());
        // Read back from the transform instead of taken from Box2D: the round trip through parents
        // and quaternions rounds, and the next sync would mistake that difference for an outside
        // move.
        r.known = Pose2D::Of(r.body->object());
    }
}

// ---- 3D sweep -------------------------------------------------------------------------------

PhysicsWorld::Pose3D PhysicsWorld::PoseOf(const SceneObject& o) {
    const Transform& t = o.transform();
    return {t.position(), t.rotation(), t.lossyScale()};
}

OrientedBox PhysicsWorld::BoxAt(const BoxShape3D& box, const Pose3D& pose) {
    OrientedBox b;
    // The offset is scaled in the box's own frame before it is rotated. The columns of the
    // rotation matrix serve as the box axes, and abs keeps half sizes positive under a mirroring
    // scale.
    b.center = pose.position + pose.rotation * (box.center * pose.scale);
    const glm::mat3 m = glm::mat3_cast(pose.rotation);
    for (int i = 0; i < 3; ++i) b.axis[i] = m[i];
    b.half = glm::abs(box.size * pose.scale) * 0.5f;
    return b;
}

void PhysicsWorld::RecordFramePoses() {
    for (auto& [id, r] : boxes3D_) {
        if (!r.box) continue;
        const Pose3D p = PoseOf(r.box->object());
        const Pose3D& last = r.path.back();
        if (p.position == last.position && p.rotation == last.rotation && p.scale == last.scale) continue;
        // Drops the second pose, not the first: the first is where the last sweep ended, and
        // losing it would leave a stretch of the path untested.
        if (r.path.size() >= kMaxPathPoses) r.path.erase(r.path.begin() + 1);
        r.path.push_back(p);
    }
}

namespace {
// Maps s from 0 to 1 onto the path, giving every segment an equal share whatever its length. With
// three poses, s = 0.75 gives x = 1.5, halfway along the second segment. At s = 1 the index is
// held at the last segment and t becomes 1.
template <class P>
P PathAt(const std::vector<P>& path, float s) {
    const int segments = static_cast<int>(path.size()) - 1;
    if (segments <= 0) return path.front();
    const float x = s * segments;
    const int i = std::min(static_cast<int>(x), segments - 1);
    const float t = x - i;
    const P& a = path[i];
    const P& b = path[i + 1];
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
            glm::mix(a.scale, b.scale, t)};
}

float TurnBetween(const Quat& a, const Quat& b) {
    // A quaternion and its negative are the same rotation, hence fabs. The min keeps rounding from
    // pushing acos out of its domain. A quarter turn has a dot product of about 0.707 and gives
    // about 1.571.
    const float d = std::min(1.0f, std::fabs(glm::dot(a, b)));
    return 2.0f * std::acos(d);
}
}  // namespace

// Finds begins and ends of overlap between 3D boxes by sampling both along their paths since the
// last sweep, so a fast box that passes right through a trigger is still noticed.
void PhysicsWorld::Sweep3D() {
    if (boxes3D_.empty()) return;
    for (auto it = boxes3D_.begin(); it != boxes3D_.end();) {
        if (it->second.box) {
            ++it;
            continue;
        }
        // With the component gone there is nothing left to name as one side of an event, so the
        // pair is forgotten silently.
        for (auto p = inside3D_.begin(); p != inside3D_.end();)
            p = (p->first.first == it->first || p->first.second == it->first) ? inside3D_.erase(p)
                                                                              : std::next(p);
        it = boxes3D_.erase(it);
    }
    auto& live = live3D_;
    live.clear();
    for (auto& [id, r] : boxes3D_) {
        const Pose3D p = PoseOf(r.box->object());
        const Pose3D& last = r.path.back();
        // Adds the pose after the physics step as the end of the path, unless the box has not
        // moved since the last recorded pose.
        if (!(p.position == last.position && p.rotation == last.rotation && p.scale == last.scale))
            r.path.push_back(p);
        live.emplace_back(id, &r);
    }
    // How far a box's farthest corner can travel along its path, segment by segment.
    auto need = [](const Box3DRecord& r, float limit) {
        int worst = 0;
        for (size_t i = 1; i < r.path.size(); ++i) {
            const Pose3D &a = r.path[i - 1], &b = r.path[i];
            const Vec3 s = AbsScale(b.scale);
            const float reach = glm::length(r.box->center * s) + glm::length(r.box->size * s) * 0.5f;
            const float travel =
                glm::length(b.position - a.position) + reach * TurnBetween(a.rotation, b.rotation);
            worst = std::max(worst, static_cast<int>(std::ceil(travel / limit)));
        }
        // Each segment gets the same number of samples, so the worst one sets the count for all.
        // If two segments need 3 and 7 steps, the result is 14.
        return worst * static_cast<int>(std::max<size_t>(1, r.path.size() - 1));
    };
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            Box3DRecord& a = *live[i].second;
            Box3DRecord& b = *live[j].second;
            if (!a.box->trigger && !b.box->trigger) continue;
            if (&a.box->object() == &b.box->object()) continue;
            const PairKey key = Key(live[i].first, live[j].first);
            const Vec3 ea = glm::abs(a.box->size * a.path.back().scale);
            const Vec3 eb = glm::abs(b.box->size * b.path.back().scale);
            const float thinnest = std::min({ea.x, ea.y, ea.z, eb.x, eb.y, eb.z});
            // Written as a negation so that NaN is skipped along with zero; a flat box would make
            // the step limit zero.
            if (!(thinnest > 0) || !std::isfinite(thinnest)) continue;
            // For a thinnest side of 0.2 the limit is 0.1, so a box that travels 1 unit in one
            // segment is sampled about ten times.
            const float limit = 0.5f * thinnest;
            const int steps = std::clamp(std::max({need(a, limit), need(b, limit), 1}), 1, kMax3DSubsteps);
            auto found = inside3D_.find(key);
            const bool fresh = found == inside3D_.end();
            bool inside = !fresh && found->second;
            // A known pair was already tested at its starting pose by the previous sweep and
            // begins at 1. A new pair also tests step 0, so boxes that start out overlapping
            // report a begin.
            for (int k = fresh ? 0 : 1; k <= steps; ++k) {
                const float s = static_cast<float>(k) / steps;
                const bool now =
                    BoxesOverlap(BoxAt(*a.box, PathAt(a.path, s)), BoxAt(*b.box, PathAt(b.path, s)));
                if (now == inside) continue;
                inside = now;
                events_.push_back(
                    {now ? EventKind::TriggerBegin : EventKind::TriggerEnd, SideOf3D(a), SideOf3D(b)});
            }
            // Stored even when the boxes are apart, so that the pair no longer counts as new next
            // time.
            inside3D_[key] = inside;
        }
    // The last pose becomes the start of the next path, so consecutive sweeps join without a gap.
    for (auto& [id, r] : live) r->path = {r->path.back()};
}

// ---- contacts -------------------------------------------------------------------------------

PhysicsWorld::Side PhysicsWorld::SideOf(uint64_t shapeId) const {
    Side side;
    auto it = shapes_.find(shapeId);
    if (it == shapes_.end() || !it->second.shape) return side;
    Shape2D& s = *it->second.shape;
    side.shape = &s;
    side.object = &s.object();
    side.tag = s.object().tag;
    auto owner = bodies_.find(it->second.ownerBody);
    // Set only when the body sits on a different object; otherwise the same object would be told
    // twice about one contact.
    if (owner != bodies_.end() && owner->second.body && &owner->second.body->object() != &s.object())
        side.bodyObject = &owner->second.body->object();
    return side;
}

PhysicsWorld::Side PhysicsWorld::SideOf3D(const Box3DRecord& r) const {
    Side side;
    if (!r.box) return side;
    side.box3D = r.box.Get();
    side.object = &r.box->object();
    side.tag = r.box->object().tag;
    return side;
}

void PhysicsWorld::QueueContact(uint64_t a, uint64_t b, bool begin, bool trigger) {
    const PairKey key = Key(a, b);
    if (begin) {
        // A pair that touched through a rebuild of one of its shapes just goes on touching.
        if (limbo_.erase(key)) return;
        events_.push_back(
            {trigger ? EventKind::TriggerBegin : EventKind::CollisionBegin, SideOf(a), SideOf(b)});
        return;
    }
    Event e{trigger ? EventKind::TriggerEnd : EventKind::CollisionEnd, SideOf(a), SideOf(b)};
    if (rebuilding_) {
        limbo_[key] = std::move(e);
        return;
    }
    // Ends of solid collisions are dropped here, as listeners are given no callback for them.
    if (trigger) events_.push_back(std::move(e));
}

void PhysicsWorld::Dispatch() {
    auto deliver = [this](EventKind kind, const Side& self, const Side& other) {
        // The contact is written from the receiver's point of view: the plain fields describe the
        // other side, the own fields the receiver's shape.
        Contact c;
        c.shape = other.shape;
        c.box3D = other.box3D;
        c.object = other.object;
        c.tag = other.tag;
        c.ownShape = self.shape;
        c.ownBox3D = self.box3D;
        for (const Ref<SceneObject>* who : {&self.object, &self.bodyObject}) {
            SceneObject* o = who->Get();
            if (!o) continue;
            // Taken out of the member while in use, so a step run from inside a callback
            // (tests drive worlds by hand) gets its own.
            std::vector<Ref<Component>> comps = std::move(listeners_);
            comps.clear();
            // Callbacks may add or destroy components, so the loop runs over a snapshot of Refs,
            // and a component destroyed meanwhile shows up as null.
            for (auto& comp : o->components()) comps.emplace_back(comp.get());
            for (auto& ref : comps) {
                Component* comp = ref.Get();
                // Not yet started: woken by a callback of this very round; it hears the next.
                if (!comp || !comp->isActiveAndEnabled() || !comp->started()) continue;
                auto* l = dynamic_cast<ContactListener*>(comp);
                if (!l) continue;
                ActingComponent acting(comp);
                switch (kind) {
                    case EventKind::CollisionBegin:
                        l->OnCollisionBegin(c);
                        break;
                    case EventKind::TriggerBegin:
                        l->OnTriggerBegin(c);
                        break;
                    case EventKind::TriggerEnd:
                        l->OnTriggerEnd(c);
                        break;
                    case EventKind::CollisionEnd:
                        break;
                }
            }
            comps.clear();
            listeners_ = std::move(comps);
        }
    };
    // Callbacks may end contacts (by disabling shapes); those are heard in the same round.
    std::vector<Event> batch = std::move(batch_);
    // The bound stops callbacks that keep causing new events from looping forever. Events left
    // after eight rounds stay queued for the next step.
    for (int round = 0; round < 8 && !events_.empty(); ++round) {
        // Callbacks push into events_ while batch is being walked; without the swap, that growth
        // could invalidate the iteration.
        batch.swap(events_);  // events_ goes on with the emptied buffer
        for (auto& e : batch) {
            if (e.kind == EventKind::CollisionEnd) continue;
            deliver(e.kind, e.a, e.b);
            deliver(e.kind, e.b, e.a);
        }
        batch.clear();
    }
    batch_ = std::move(batch);
}

void PhysicsWorld::Step(float dt) {
    // The negated test also rejects NaN. Events and recorded 3D paths then wait for the next real
    // step.
    if (!(dt > 0)) return;
    Sync();
    world_->Step(dt, 8, 3);
    // Rebuilt shapes that did not touch again have really parted.
    for (auto& [key, e] : limbo_)
        if (e.kind == EventKind::TriggerEnd) events_.push_back(std::move(e));
    limbo_.clear();
    // Transforms are updated before the sweep so that 3D boxes carried by bodies are tested up to
    // their new place, and before delivery so that callbacks see positions after the step.
    WriteBack();
    Sweep3D();
    Dispatch();
}

// ---- queries --------------------------------------------------------------------------------

namespace {
// Position of an object in scene order: root index, then sibling indices down to it.
void SceneOrder(const Runtime& rt, const SceneObject& o, std::vector<int>& path) {
    path.clear();
    const SceneObject* cur = &o;
    while (cur->parent()) {
        path.push_back(cur->GetSiblingIndex());
        cur = cur->parent();
    }
    int rootIndex = 0;
    const auto& roots = rt.roots();
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == cur) rootIndex = static_cast<int>(i);
    path.push_back(rootIndex);
    // The indices were collected from the object up to its root. Compared from the root down, a
    // parent at 0, 2 comes before its child at 0, 2, 1, so the child counts as later.
    std::reverse(path.begin(), path.end());
}
}  // namespace

// The shapes that `test` accepts (it sets the hit's key, and point for rays) into hits_, front-most
// first: lower key, then the later object in scene order, then the later shape. With frontOnly
// it keeps just the front-most one. Returns how many slots of hits_ hold the result.
template <class Test>
size_t PhysicsWorld::Gather(uint32_t layerMask, bool frontOnly, Test&& test) {
    auto before = [](const QueryHit& a, const QueryHit& b) {
        if (a.key != b.key) return a.key < b.key;
        if (a.order != b.order) return a.order > b.order;
        return a.id > b.id;
    };
    size_t n = 0;
    for (auto& [id, r] : shapes_) {
        Shape2D* s = r.shape.Get();
        if (!s || !s->isActiveAndEnabled()) continue;
        if (!(LayerBit(s->object().layer) & layerMask)) continue;
        // Slots are reused between queries to save allocations. Slot n is where the next candidate
        // is written; a rejected one is simply overwritten.
        if (hits_.size() <= n) hits_.emplace_back();
        QueryHit& h = hits_[n];
        if (!test(*s, h)) continue;
        h.shape = s;
        h.id = id;
        SceneOrder(rt_, s->object(), h.order);
        // With frontOnly, n stays at 1 after the first hit: slot 0 holds the best so far and slot
        // 1 the challenger, swapped when it lies further in front.
        if (!frontOnly || n == 0) {
            ++n;
        } else if (before(h, hits_[0])) {
            std::swap(hits_[0], h);
        }
    }
    std::sort(hits_.begin(), hits_.begin() + static_cast<std::ptrdiff_t>(n), before);
    return n;
}

void PhysicsWorld::OverlapPointAll(Vec2 point, uint32_t layerMask, std::vector<Shape2D*>& out) {
    out.clear();
    const size_t n = Gather(layerMask, false, [&](const Shape2D& s, QueryHit& h) {
        if (!s.OverlapPoint(point, outline_)) return false;
        // Depth is the sort key, so of two shapes under the point the one with the smaller z comes
        // first.
        h.key = s.transform().position().z;
        return true;
    });
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back(hits_[i].shape);
}

std::vector<Shape2D*> PhysicsWorld::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    std::vector<Shape2D*> out;
    OverlapPointAll(point, layerMask, out);
    return out;
}

void PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, uint32_t layerMask, std::vector<RayHit>& out) {
    out.clear();
    // Shapes are treated as flat plates at their object's z. A ray parallel to those planes has no
    // single crossing point, and the division below would fail.
    if (direction.z == 0) return;
    const size_t n = Gather(layerMask, false, [&](const Shape2D& s, QueryHit& h) {
        const float t = (s.transform().position().z - origin.z) / direction.z;
        // Drops shapes behind the origin, and NaN too. From z = -10 with a direction z of 2, a
        // shape at z = 0 gives t = 5, measured in lengths of the direction vector, not in world
        // units.
        if (!(t >= 0)) return false;
        const Vec3 p = origin + direction * t;
        if (!s.OverlapPoint({p.x, p.y}, outline_)) return false;
        h.key = t;
        h.point = p;
        return true;
    });
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back({hits_[i].shape, hits_[i].point, hits_[i].key});
}

std::vector<PhysicsWorld::RayHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, uint32_t layerMask) {
    std::vector<RayHit> out;
    RaycastAll(origin, direction, layerMask, out);
    return out;
}

Shape2D* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask) {
    // Asks for the front-most hit alone, so nothing needs sorting; null means no shape on these
    // layers covers the point.
    const size_t n = Gather(layerMask, true, [&](const Shape2D& s, QueryHit& h) {
        if (!s.OverlapPoint(point, outline_)) return false;
        h.key = s.transform().position().z;
        return true;
    });
    return n ? hits_[0].shape : nullptr;
}

Shape2D* OverlapPoint(Vec2 worldPoint, uint32_t layerMask) {
    // The free functions work on the world of the current Runtime, so which one is current decides
    // the answer.
    return PhysicsWorld::Of(Runtime::Current()).OverlapPoint(worldPoint, layerMask);
}

std::vector<Shape2D*> OverlapPointAll(Vec2 worldPoint, uint32_t layerMask) {
    return PhysicsWorld::Of(Runtime::Current()).OverlapPointAll(worldPoint, layerMask);
}

}  // namespace engine
