/*
 * Plays scripted fingers and back keys against small UI worlds and checks who hears them and in
 * what order. Input queued through `In()` is handled by the next `Step`, so a test queues, steps
 * and then compares. The handler components append "id:event" to one shared log, UiLog, which
 * tests clear between phases or filter by id; button tests count calls instead. The cases go from
 * raycast order through pointer events and buttons to world colliders, modals, canvases kept
 * across loads and immediate events.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Shape2D.h"
#include "engine/testing/TestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Modal.h"
#include "engine/ui/TouchReactions.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiLog;
using engine::ui::testing::UiWorld;

namespace {

// Turns hits into object names in pick order; a reference that no longer holds an object shows as
// "?" instead of being followed.
std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.gameObject ? h.gameObject->name : "?");
    return out;
}

// ---- pick order ---------------------------------------------------------------------------------

TEST(UiRaycast, FrontMostFirstPassingThroughNonTouchablesWithNestedCanvasesOnTop) {
    UiWorld w(1280, 720);
    w.MakeImage("back", {0, 0}, {400, 400});
    Image* glass = w.MakeImage("glass", {0, 0}, {400, 400});
    glass->raycastTarget = false;  // drawn in front, lets touches through
    SceneObject* held = CreateUiObject(w.rt, "held", &w.canvas->object(), {100, 100});
    held->AddComponent<Image>();
    held->SetAsFirstSibling();  // drawn first, so behind everything in its canvas...
    w.MakeImage("front", {0, 0}, {300, 300});
    const Vec2 centre = w.ScreenOf(w.canvas->object());
    // Starts with a stale entry, which shows that RaycastAll empties the list before filling it.
    std::vector<RaycastResult> hits{RaycastResult{}};
    EventSystem::RaycastAll(w.rt, centre, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"front", "back", "held"}));

    // ...until it gets a nested canvas that sorts on its own, above the root canvas.
    Canvas* nested = held->AddComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 3;
    EventSystem::RaycastAll(w.rt, centre, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"held", "front", "back"}));

    nested->sortingOrder = -1;  // set at run time: now behind the root canvas (order 0)
    EventSystem::RaycastAll(w.rt, centre, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"front", "back", "held"}));

    // Order 3 is put back before the canvas is removed, so `held` falling to last place comes from
    // the missing component and not from the -1 set above.
    nested->sortingOrder = 3;
    w.rt.Destroy(nested);  // removing the canvas: drawn in its parent's order again
    w.rt.Step();
    EventSystem::RaycastAll(w.rt, centre, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"front", "back", "held"}));

    // Disabled images and inactive objects are not hit; a point outside hits nothing.
    w.rt.Find("front")->GetComponent<Image>()->SetEnabled(false);
    // Two ways out of the pick, a disabled component and an inactive object, leave just the image
    // at the back.
    w.rt.Find("back")->SetActive(false);
    EventSystem::RaycastAll(w.rt, centre, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"held"}));
    // Five pixels from the screen's corner. The largest images reach 200 units from the centre,
    // about 133 pixels at this height, so the point misses them.
    EventSystem::RaycastAll(w.rt, {5, 5}, hits);
    EXPECT_TRUE(hits.empty());
}

TEST(UiRaycast, HigherCanvasOrderIsInFrontWhateverTheCreationOrder) {
    UiWorld w(1024, 768);
    // The canvas made first gets the higher order, so a pick that followed creation order would
    // put `lower` in front and fail.
    w.canvas->sortingOrder = 5;
    w.MakeImage("upper", {0, 0}, {200, 200});
    Canvas* lower = w.MakeCanvas("Lower canvas");
    lower->sortingOrder = 1;
    SceneObject* o = CreateUiObject(w.rt, "lower", &lower->object(), {200, 200});
    o->AddComponent<Image>();
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(w.rt, w.ScreenOf(w.canvas->object()), hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"upper", "lower"}));
}

// ---- pointer events ----------------------------------------------------------------------------

class Recorder final : public Cloneable<Recorder>,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerEnterHandler,
                       public IPointerExitHandler {
  public:
    // The prefix of this component's log entries, which tells several recorders apart.
    std::string id;
    void OnPointerDown(const PointerEvent&) override { UiLog().push_back(id + ":down"); }
    void OnPointerUp(const PointerEvent&) override { UiLog().push_back(id + ":up"); }
    void OnPointerEnter(const PointerEvent&) override { UiLog().push_back(id + ":enter"); }
    void OnPointerExit(const PointerEvent&) override { UiLog().push_back(id + ":exit"); }
};

// Makes a 100 x 300 image that is both the raycast target and the handling object, so its events
// need no bubbling.
Recorder* Key(UiWorld& w, const std::string& id, Vec2 at) {
    Image* img = w.MakeImage(id, at, {100, 300});
    auto* r = img->object().AddComponent<Recorder>();
    r->id = id;
    return r;
}

TEST(UiEvents, EnterExitFollowTheFingerAndUpGoesToTheElementThatGotTheDown) {
    UiWorld w(1920, 1080);
    // The two keys span x -150 to -50 and 50 to 150. They do not overlap, so a finger at one
    // centre cannot hit the other.
    Key(w, "C", {-100, 0});
    Key(w, "D", {100, 0});
    SceneObject* label = CreateUiObject(w.rt, "label", w.rt.Find("D"), {40, 40});
    label->AddComponent<Image>();  // a child without handlers: events bubble up to D
    const Vec2 c = w.ScreenOf(*w.rt.Find("C")), d = w.ScreenOf(*w.rt.Find("D"));
    w.In().Down(c);
    w.rt.Step();
    // Landing counts as entering, and the enter comes before the down.
    EXPECT_EQ(UiLog(), (std::vector<std::string>{"C:enter", "C:down"}));
    UiLog().clear();
    w.In().Move(d);
    w.rt.Step();
    // The old element's exit comes before the new one's enter, and D gets no down since the press
    // began on C.
    EXPECT_EQ(UiLog(), (std::vector<std::string>{"C:exit", "D:enter"}));
    UiLog().clear();
    w.In().Move(w.ScreenOf(*label));
    w.rt.Step();
    EXPECT_TRUE(UiLog().empty()) << "still over D through its child";
    w.In().Up(d);
    w.rt.Step();
    // Up and exit part ways here: C took the down, so it gets the up, while the finger lifts off
    // D, so D gets the exit.
    EXPECT_EQ(UiLog(), (std::vector<std::string>{"C:up", "D:exit"}));
    UiLog().clear();
    // Frames without a finger must not repeat an enter or exit.
    w.rt.RunFrames(3);
    EXPECT_TRUE(UiLog().empty());
}

TEST(UiEvents, DisabledHandlersGetNothing) {
    UiWorld w(1280, 720);
    Recorder* r = Key(w, "K", {0, 0});
    // Just the handler is disabled. Its image stays a raycast target, so the finger still lands on
    // the element and the event finds no enabled handler there.
    r->SetEnabled(false);
    w.Tap(w.ScreenOf(r->object()));
    EXPECT_TRUE(UiLog().empty());
    r->SetEnabled(true);
    w.Tap(w.ScreenOf(r->object()));
    EXPECT_EQ(UiLog(), (std::vector<std::string>{"K:enter", "K:down", "K:up", "K:exit"}));
}

TEST(UiEvents, EveryEnabledHandlerOnTheHandlingObjectHearsInComponentOrder) {
    struct Case {
        const char* how;
        bool onParent;        // the handlers sit on the element's parent (the event bubbles up)
        bool middleDisabled;  // the second of three is disabled
        std::vector<std::string> ids;
    };
    for (const Case& c : {Case{"on the element", false, false, {"1", "2", "3"}},
                          Case{"bubbled up to the parent", true, false, {"1", "2", "3"}},
                          Case{"a disabled one in between", false, true, {"1", "3"}}}) {
        SCOPED_TRACE(c.how);
        UiWorld w(1280, 720);
        Image* img = w.MakeImage("K", {0, 0}, {200, 200});
        SceneObject* element = &img->object();
        // The child has an image but no handlers and is drawn over its parent, so it is the
        // element hit, and the search for a handler climbs to the parent.
        if (c.onParent) {
            element = CreateUiObject(w.rt, "label", &img->object(), {100, 100});
            element->AddComponent<Image>();
        }
        std::vector<Recorder*> all;
        // The order of adding is the component order in which the calls are expected.
        for (const char* id : {"1", "2", "3"}) {
            all.push_back(img->object().AddComponent<Recorder>());
            all.back()->id = id;
        }
        if (c.middleDisabled) all[1]->SetEnabled(false);
        // The log is shared by the worlds of this loop, so entries of an earlier case must not
        // reach this comparison.
        UiLog().clear();
        w.Tap(w.ScreenOf(*element));
        // Events are the outer order and components the inner one: 1, 2 and 3 hear the enter
        // before 1 hears the down.
        std::vector<std::string> expected;
        for (const char* what : {"enter", "down"})
            for (auto& id : c.ids) expected.push_back(id + ":" + what);
        for (const char* what : {"up", "exit"})
            for (auto& id : c.ids) expected.push_back(id + ":" + what);
        EXPECT_EQ(UiLog(), expected);
    }
}

// ---- buttons ------------------------------------------------------------------------------------

class Counter final : public Cloneable<Counter> {
  public:
    int clicks = 0;
    std::vector<int> values;
    void Click() { ++clicks; }
    void SetResult(int n) { values.push_back(n); }
    // Folds both arguments into one number, so the log shows that both arrived: (3, false) is
    // stored as -3.
    void Both(int n, bool flag) { values.push_back(flag ? n : -n); }
};

struct ButtonWorld : UiWorld {
    Button* button;
    Counter* counter;
    Vec2 at;
    // `at` is the button's centre in screen pixels, worked out once here; a test that moves the
    // button or resizes the screen has to compute it again.
    ButtonWorld() : UiWorld(1920, 1080) {
        Image* img = MakeImage("button", {200, -100}, {180, 120});
        button = img->object().AddComponent<Button>();
        counter = rt.CreateObject("counter")->AddComponent<Counter>();
        at = ScreenOf(img->object());
    }
};

TEST(UiButton, ListenersAreAddedOnceAndRemovedByIdentity) {
    ButtonWorld w;
    w.button->onClick.AddListener(w.counter, &Counter::Click);
    w.button->onClick.AddListener(w.counter, &Counter::Click);  // as an enable hook run twice would
    int keyed = 0;
    w.button->onClick.AddListener("ribbon", [&] { ++keyed; });
    // The key is taken, so the first listener stays. Replacing it would make `keyed` 100 after the
    // tap and keeping both 101, but it must be 1.
    w.button->onClick.AddListener("ribbon", [&] { keyed += 100; });
    w.Tap(w.at);
    EXPECT_EQ(w.counter->clicks, 1);
    EXPECT_EQ(keyed, 1);
    // Removal takes the same object and method that were added; the "ribbon" listener is untouched
    // and goes on to 2.
    w.button->onClick.RemoveListener(w.counter, &Counter::Click);
    w.Tap(w.at);
    EXPECT_EQ(w.counter->clicks, 1);
    EXPECT_EQ(keyed, 2);
    w.button->onClick.RemoveListener("ribbon");
    w.Tap(w.at);
    EXPECT_EQ(keyed, 2);
    EXPECT_EQ(w.button->onClick.listenerCount(), 0);
}

TEST(UiButton, PersistentListenersCallWithConstantArgumentsAndStayThroughRemoveAll) {
    ButtonWorld w;
    // The arguments are fixed when the listener is wired, and the calls run in the order of
    // wiring: 7 first, then (3, false) as -3.
    w.button->onClick.AddPersistentListener(w.counter, &Counter::SetResult, 7);
    w.button->onClick.AddPersistentListener(w.counter, &Counter::Both, 3, false);
    w.button->onClick.AddListener(w.counter, &Counter::Click);
    w.Tap(w.at);
    EXPECT_EQ(w.counter->values, (std::vector<int>{7, -3}));
    EXPECT_EQ(w.counter->clicks, 1);
    // This drops the run-time listener, so `clicks` stays at 1 while the two persistent ones add 7
    // and -3 again.
    w.button->onClick.RemoveAllListeners();
    w.Tap(w.at);
    EXPECT_EQ(w.counter->values, (std::vector<int>{7, -3, 7, -3}));
    EXPECT_EQ(w.counter->clicks, 1);
    // A listener whose object is gone is skipped, not called through a dangling pointer.
    w.rt.Destroy(&w.counter->object());
    w.rt.Step();
    w.Tap(w.at);
    // The two entries stay in the list after their target is gone, since the count does not drop.
    // `w.counter` must not be read any more at this point.
    EXPECT_EQ(w.button->onClick.listenerCount(), 2);
}

TEST(UiButton, CopiesFromATemplateKeepTheWiringToTheirOwnParts) {
    UiWorld w;
    SceneObject* tpl = w.rt.CreateTemplate("digit");
    tpl->AddComponent<RectTransform>()->SetSizeDelta({120, 120});
    tpl->AddComponent<Image>();
    auto* own = tpl->AddComponent<Counter>();
    auto* b = tpl->AddComponent<Button>();
    // The target sits on the template itself, so copying has to point the listener at the copy's
    // Counter. Left as it was, the 4 would land in `own->values`.
    b->onClick.AddPersistentListener(own, &Counter::SetResult, 4);
    int runtimeCalls = 0;
    // Added by key at run time, so it is not carried over to the copy.
    b->onClick.AddListener("runtime", [&] { ++runtimeCalls; });
    SceneObject* copy = w.rt.Instantiate(*tpl, &w.canvas->object());
    w.rt.Step();
    w.Tap(w.ScreenOf(*copy));
    EXPECT_EQ(copy->GetComponent<Counter>()->values, std::vector<int>{4}) << "calls the copy's own counter";
    EXPECT_TRUE(own->values.empty());
    EXPECT_EQ(runtimeCalls, 0) << "run-time listeners stay with the original";
}

TEST(UiButton, ClickNeedsDownAndUpOnTheButtonAndAnEnabledInteractableButton) {
    struct Case {
        const char* name;
        bool enabled, interactable, releaseOutside;
        int clicks;
    };
    const Case cases[] = {
        {"a tap clicks", true, true, false, 1},
        {"released elsewhere: no click", true, true, true, 0},
        {"disabled: no click", false, true, false, 0},
        {"not interactable: no click", true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonWorld w;
        w.button->onClick.AddListener(w.counter, &Counter::Click);
        w.button->SetEnabled(c.enabled);
        w.button->interactable = c.interactable;
        w.In().Down(w.at);
        w.rt.Step();
        // Pressing depends on `enabled` alone: a button that is not interactable still shows as
        // pressed, though it will not click.
        EXPECT_EQ(w.button->pressed(), c.enabled);
        // For the outside case the finger first slides to the screen corner and lifts a frame
        // later, so the up lands on no click handler.
        const Vec2 up = c.releaseOutside ? Vec2(10, 10) : w.at;
        w.In().Move(up);
        w.rt.Step();
        w.In().Up(up);
        w.rt.Step();
        EXPECT_EQ(w.counter->clicks, c.clicks);
        // The pressed state ends with the release even when the finger has left the button,
        // because the up goes to the object that got the down.
        EXPECT_FALSE(w.button->pressed());
    }
}

TEST(UiButton, ListenerRemovingItselfDuringAClickIsNotCalledAgain) {
    ButtonWorld w;
    int a = 0, b = 0;
    Button* button = w.button;
    // Removes itself and a later listener while the event is still calling its list. `b` stays at
    // 0, so a removal takes effect within the same click, not from the next one.
    button->onClick.AddListener("a", [&] {
        ++a;
        button->onClick.RemoveListener("a");
        button->onClick.RemoveListener("b");
    });
    button->onClick.AddListener("b", [&] { ++b; });
    w.Tap(w.at);
    w.Tap(w.at);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

// ---- touch reactions ------------------------------------------------------------------------------

class Reactions final : public Cloneable<Reactions>, public TouchReactionHandler {
  public:
    std::string id;
    // Off by default: the over reaction comes every frame and would fill the exact log
    // comparisons.
    bool logOver = false;
    void OnTouchDown() override { Note("down"); }
    void OnTouchUp() override { Note("up"); }
    void OnTouchUpAsButton() override { Note("upAsButton"); }
    void OnTouchEnter() override { Note("enter"); }
    void OnTouchExit() override { Note("exit"); }
    void OnTouchOver() override {
        if (logOver) Note("over");
    }

  protected:
    // Logs the per-frame step beside the reactions, which lets a test see which of them came
    // first.
    void OnFrame() override { Note("frame"); }

  private:
    void Note(const char* what) { UiLog().push_back(id + ":" + what); }
};

// Two 2 x 2 colliders in the world, without UI over them: A spans x -3 to -1 and B 1 to 3, so a
// point can hit at most one of them.
struct TouchWorld : UiWorld {
    Reactions* a;
    Reactions* b;
    TouchWorld() : UiWorld(1280, 720) {
        a = Target("A", {-2, 0, 0});
        b = Target("B", {2, 0, 0});
    }
    Reactions* Target(const std::string& id, Vec3 at) {
        SceneObject* o = rt.CreateObject(id);
        o->transform().SetPosition(at);
        o->AddComponent<BoxShape2D>()->size = {2, 2};
        auto* r = o->AddComponent<Reactions>();
        r->id = id;
        return r;
    }
    Vec2 Px(Vec3 world) const { return ScreenOf(world); }
};

TEST(TouchReactions, ComeBeforeThePerFrameStepsOfTheFrame) {
    TouchWorld w;
    // One frame runs before the log is cleared, so start-up entries do not mix with those of the
    // press.
    w.rt.Step();
    UiLog().clear();
    w.In().Down(w.Px({-2, 0, 0}));
    w.rt.Step();
    EXPECT_EQ(UiLog(), (std::vector<std::string>{"A:enter", "A:down", "A:frame", "B:frame"}));
}

TEST(TouchReactions, ReleaseGoesToTheColliderWhereThePressBeganWherevertheFingerIs) {
    TouchWorld w;
    w.rt.Step();
    w.In().Down(w.Px({-2, 0, 0}));
    w.rt.Step();
    UiLog().clear();
    // Half a unit above B's centre and still inside its box, which reaches one unit up.
    w.In().Move(w.Px({2, 0.5f, 0}));  // dragged over B
    w.rt.Step();
    w.In().Up(w.Px({2, 0.5f, 0}));
    w.rt.Step();
    const auto log = engine::testing::Only(UiLog(), "A:"), logB = engine::testing::Only(UiLog(), "B:");
    EXPECT_EQ(log, (std::vector<std::string>{"A:exit", "A:frame", "A:up", "A:frame"}))
        << "leaving while dragging, then the release, but no button-like release";
    // B hears the finger arrive but neither the up nor an exit. Unlike UI elements, a collider
    // keeps the pointer over it after the finger lifts.
    EXPECT_EQ(logB, (std::vector<std::string>{"B:enter", "B:frame", "B:frame"}));

    UiLog().clear();
    w.Tap(w.Px({2, 0, 0}));
    // There is no second enter, since the pointer has been over B since the drag. Down and up on
    // the same collider add the button-like release after the up.
    EXPECT_EQ(engine::testing::Only(UiLog(), "B:"),
              (std::vector<std::string>{"B:down", "B:frame", "B:up", "B:upAsButton", "B:frame"}));
}

TEST(TouchReactions, NoneUnderABlockingBackdropWhileItTakesTouches) {
    TouchWorld w;
    // A backdrop over the left half of the screen, where A is; B stays uncovered.
    Image* backdrop = w.MakeImage("backdrop", {-480, 0}, {960, 1080});
    backdrop->blocksTouches = true;
    w.rt.Step();
    UiLog().clear();
    w.Tap(w.Px({-2, 0, 0}));
    w.Tap(w.Px({2, 0, 0}));
    EXPECT_TRUE(engine::testing::Only(UiLog(), "A:down").empty()) << "covered";
    EXPECT_EQ(engine::testing::Only(UiLog(), "B:down").size(), 1u) << "uncovered";
    // Disabling the image is enough to let touches through again; its `blocksTouches` stays set.
    backdrop->SetEnabled(false);  // the panel hides
    UiLog().clear();
    w.Tap(w.Px({-2, 0, 0}));
    EXPECT_EQ(engine::testing::Only(UiLog(), "A:down").size(), 1u);
}

TEST(TouchReactions, PointerOverEveryFrameHeldOrNotAndFrontMostOnly) {
    TouchWorld w;
    Reactions* front = w.Target("F", {-2, 0, -1});  // nearer the camera, over A
    w.a->logOver = front->logOver = true;
    w.In().Move(w.Px({-2, 0, 0}));  // hovering, no press
    w.rt.RunFrames(3);
    EXPECT_EQ(engine::testing::Only(UiLog(), "F:over").size(), 3u);
    EXPECT_TRUE(engine::testing::Only(UiLog(), "A:over").empty()) << "only the front-most collider";
    // Turning off the collider, not the handler, moves the pointer to A behind it. F gets one exit
    // and goes on logging its frames.
    front->object().GetComponent<BoxShape2D>()->SetEnabled(false);
    UiLog().clear();
    w.rt.RunFrames(2);
    EXPECT_EQ(engine::testing::Only(UiLog(), "F:"),
              (std::vector<std::string>{"F:exit", "F:frame", "F:frame"}));
    EXPECT_EQ(engine::testing::Only(UiLog(), "A:over").size(), 2u);
}

TEST(TouchReactions, ShapesOnUiImagesFollowTheirRectTransformsAcrossScreenShapes) {
    // Screens of 2:1, 16:9 and 4:3: the canvas height stays 1080 units while its width changes, so
    // the corner moves relative to the centre.
    for (auto [sw, sh] : {std::pair{2160, 1080}, {1280, 720}, {1024, 768}}) {
        SCOPED_TRACE(sw);
        UiWorld w(sw, sh);
        // A tub 150 UI units in from the bottom-right corner, its collider in UI units.
        Image* tub = w.MakeImage("tub", {-150, 150}, {200, 200});
        // With both anchors in the bottom-right corner, the position {-150, 150} counts from that
        // corner instead of the centre.
        tub->rectTransform()->SetAnchors({1, 0}, {1, 0});
        tub->object().AddComponent<BoxShape2D>()->size = {200, 200};
        auto* r = tub->object().AddComponent<Reactions>();
        r->id = "tub";
        w.rt.Step();
        // Pixels per UI unit turn the layout into a tap point: at 1280 x 720 it is 2/3, so the
        // tub's centre is at 1280 - 100 = 1180, 100.
        const float k = w.canvas->scaleFactor();
        w.Tap({sw - 150 * k, 150 * k});
        EXPECT_EQ(engine::testing::Only(UiLog(), "tub:down").size(), 1u);
        UiLog().clear();
        // The tub is 200 wide, so its left edge lies 250 units from the screen's right side and
        // 260 is 10 units outside it.
        w.Tap({sw - 260 * k, 150 * k});  // just left of its edge
        EXPECT_TRUE(engine::testing::Only(UiLog(), "tub:down").empty());
    }
}

// ---- modal layer --------------------------------------------------------------------------------

TEST(UiModal, TouchesAndTheBackKeyReachOnlyTheModal) {
    ButtonWorld w;
    w.button->onClick.AddListener(w.counter, &Counter::Click);
    SceneObject* card = CreateUiObject(w.rt, "card", &w.canvas->object(), {600, 600});
    // The card's own image takes no touches, so a blocked tap below is the modal's doing and not
    // that of a picture in the way.
    card->AddComponent<Image>()->raycastTarget = false;
    // A child of the card, and so inside the modal, where touches still arrive.
    Image* close = w.MakeImage("close", {-200, 200}, {100, 100}, card);
    auto* closeButton = close->object().AddComponent<Button>();
    int closed = 0;
    closeButton->onClick.AddListener("close", [&] { ++closed; });
    SceneObject* target = w.rt.CreateObject("target");
    target->transform().SetPosition({6, 3, 0});
    target->AddComponent<BoxShape2D>();
    auto* reactions = target->AddComponent<Reactions>();
    reactions->id = "T";
    Modal::Push(card);

    w.Tap(w.at);  // under the card's see-through image: blocked because it is outside the card
    EXPECT_EQ(w.counter->clicks, 0);
    // Colliders in the world are shut out as well as UI outside the card.
    w.Tap(w.ScreenOf(*target));
    EXPECT_TRUE(engine::testing::Only(UiLog(), "T:down").empty());
    // Down and up are sent in separate frames, so the input state can be read while the finger is
    // held.
    w.In().Down(w.ScreenOf(close->object()));
    w.rt.Step();
    EXPECT_FALSE(Input::PrimaryPressed()) << "game code under the card sees no finger";
    EXPECT_EQ(Input::touchCount(), 0);
    w.In().Up(w.ScreenOf(close->object()));
    w.rt.Step();
    EXPECT_EQ(closed, 1);

    bool sawBack = false, modalSawBack = false;
    w.In().Back();
    w.rt.Step();
    // The same key press is hidden from game code and reported through Modal, so a card can close
    // on it without the screen below reacting too.
    sawBack = Input::BackPressed();
    modalSawBack = Modal::BackPressed();
    EXPECT_FALSE(sawBack);
    EXPECT_TRUE(modalSawBack);

    Modal::Pop(card);
    w.In().Back();
    w.rt.Step();
    EXPECT_TRUE(Input::BackPressed());
    w.Tap(w.at);
    EXPECT_EQ(w.counter->clicks, 1);
    w.Tap(w.ScreenOf(*target));
    // The log is not cleared in this test, so a count of 1 also confirms that the earlier tap on
    // the target left no entry.
    EXPECT_EQ(engine::testing::Only(UiLog(), "T:down").size(), 1u);

    // A destroyed modal lets go by itself.
    Modal::Push(card);
    w.rt.Destroy(card);
    w.rt.Step();
    EXPECT_FALSE(Modal::IsUp());
}

TEST(UiModal, AnotherOwnersInputCaptureReachesNoUi) {
    ButtonWorld w;
    w.button->onClick.AddListener(w.counter, &Counter::Click);
    // Just its address matters: it names who holds the capture, and the same address must be given
    // to release it.
    int owner = 0;
    w.rt.Service<InputSystem>().Capture(&owner);  // say, an ad card reading the input itself
    w.Tap(w.at);
    EXPECT_EQ(w.counter->clicks, 0);
    // The button itself is made the modal, so being outside the modal cannot explain the missing
    // click; the other owner's capture does.
    Modal::Push(&w.button->object());  // a modal does not take the input from that owner
    EXPECT_EQ(w.rt.Service<InputSystem>().captor(), &owner);
    w.Tap(w.at);
    EXPECT_EQ(w.counter->clicks, 0);
    // With the modal popped and the capture released, the same tap gets through.
    Modal::Pop(&w.button->object());
    w.rt.Service<InputSystem>().Release(&owner);
    w.Tap(w.at);
    EXPECT_EQ(w.counter->clicks, 1);
}

// ---- canvases kept across scene loads ---------------------------------------------------------

TEST(UiCanvas, KeptCanvasRebindsToTheNextScenesCameraAndStaysClickable) {
    // Static because the listener below captures nothing and the registered scene builder can
    // outlive this test body. It is set to 0 separately, since the initializer runs just once if
    // the test is repeated in one process.
    static int clicks = 0;
    clicks = 0;
    // Builds a scene's main camera, found by its tag. The two scenes put it at x 0 and x 30, so
    // the canvas position tells which camera it follows.
    auto camera = [](Runtime& rt, float x) {
        SceneObject* c = rt.CreateObject("Main Camera");
        c->tag = "MainCamera";
        c->transform().SetPosition({x, 0, -10});
        c->AddComponent<Camera>();
    };
    // `camera` is captured by value because the builder is stored and run later.
    SceneRegistry::Register("ui-keep-a", [camera](Runtime& rt) {
        camera(rt, 0);
        SceneObject* o = rt.CreateObject("Overlay");
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>()->sortingOrder = 50;
        SceneObject* b = CreateUiObject(rt, "back button", o, {150, 150});
        b->AddComponent<Image>();
        b->AddComponent<Button>()->onClick.AddListener("count", [] { ++clicks; });
        // Keeps the overlay with its button; the first scene's camera is not kept, so the canvas
        // has to find the next one.
        rt.KeepAcrossLoads(o);
    });
    SceneRegistry::Register("ui-keep-b", [camera](Runtime& rt) { camera(rt, 30); });
    Runtime rt;
    rt.Service<Screen>().SetSize(1280, 720);
    rt.LoadSceneNow("ui-keep-a");
    rt.Step();
    rt.LoadScene("ui-keep-b");
    rt.Step();
    rt.Step();
    SceneObject* button = rt.Find("back button");
    ASSERT_TRUE(button);
    // The button sits at the canvas centre, so x = 30 means the canvas moved in front of the
    // second camera. Seen through it, that is the middle of the screen, 1280 / 2 = 640.
    EXPECT_NEAR(button->transform().position().x, 30, 1e-4f);
    Camera* cam = Camera::MainOf(rt);
    const Vec2 at(cam->WorldToScreenPoint(button->transform().position()));
    EXPECT_NEAR(at.x, 640, 0.01f);
    rt.Service<InputSystem>().Scripted().Tap(at);
    rt.RunFrames(2);
    EXPECT_EQ(clicks, 1);
}

// ---- immediate-mode pass ------------------------------------------------------------------------

class DragCounter final : public Cloneable<DragCounter>, public ImmediateEventHandler {
  public:
    // The motion carried by the drag events, in order of arrival.
    std::vector<Vec2> drags;
    int downs = 0, ups = 0;
    void OnImmediateEvent(const ImmediateEvent& e) override {
        if (e.type == ImmediateEventType::Drag) drags.push_back(e.delta);
        if (e.type == ImmediateEventType::Down) ++downs;
        if (e.type == ImmediateEventType::Up) ++ups;
    }
};

TEST(UiImmediate, OneDragEventPerFrameWithMotionWhileHeld) {
    UiWorld w;
    auto* d = w.rt.CreateObject("scrubber")->AddComponent<DragCounter>();
    w.In().Move({100, 100});
    w.rt.Step();  // hovering: nothing
    w.In().Down({100, 100});
    w.rt.Step();
    w.In().Move({110, 100});
    // The event carries the motion of the whole frame, 10 + 20 = 30 pixels to the right, and not
    // just the last move.
    w.In().Move({130, 100});  // two moves in one frame: one event
    w.rt.Step();
    w.rt.Step();  // held still: none
    w.In().Move({130, 90});
    w.rt.Step();
    w.In().Up({130, 90});
    w.rt.Step();
    // Motion after the release, which must not add a third drag.
    w.In().Move({200, 200});
    w.rt.Step();
    EXPECT_EQ(d->drags, (std::vector<Vec2>{{30, 0}, {0, -10}}));
    EXPECT_EQ(d->downs, 1);
    EXPECT_EQ(d->ups, 1);
}

}  // namespace
