/*
 * Runs a modal card from opening to the end of the touch or key that closed it. Open shows the
 * view and captures the input; a step in the input phase looks for a closing touch or the back key
 * and calls Close, which hides the view and runs the waiting callbacks. Open and captured are
 * separate states, because the capture outlasts the card until the input is quiet. The layout
 * functions give the pixel rectangles that touch testing uses here.
 */
#include "services/ads/HouseAdCard.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/window/Screen.h"
#include "services/ads/HouseAdCardPicture.h"

namespace services {
using engine::Log;
using Rect = HouseAdCardLayout::Rect;

Rect HouseAdCardLayout::Picture(int w, int h) {
    const float scale = std::max(h / kPictureHeight, w / kPictureWidth);
    const float pw = kPictureWidth * scale, ph = kPictureHeight * scale;
    return {(w - pw) / 2, (h - ph) / 2, pw, ph};
}

// Both measures follow the height: at 1280x720 the side is 108 and the margin 28.8, so the button
// starts at (1143.2, 583.2).
Rect HouseAdCardLayout::CloseButton(int w, int h) {
    const float size = kCloseSize * h, margin = kCloseMargin * h;
    return {w - margin - size, h - margin - size, size, size};
}

Rect HouseAdCardLayout::CloseTarget(int w, int h) {
    Rect r = CloseButton(w, h);
    const float extra = r.w * kCloseSlack;
    return {r.x - extra, r.y - extra, r.w + 2 * extra, r.h + 2 * extra};
}

engine::Vec2 HouseAdCardLayout::OnScreen(int w, int h, float designX, float designY) {
    const Rect p = Picture(w, h);
    // Design y runs down and screen y up, hence the flip: designY 1080 lands on p.y, the picture's
    // bottom edge.
    return {p.x + designX / kPictureWidth * p.w, p.y + (1 - designY / kPictureHeight) * p.h};
}

void HouseAdCard::OnCreate() {
    auto& rt = runtime();
    rt.Service<engine::InputSystem>();  // made first, so its sampling runs before this step
    step_ = rt.AddSystem(engine::Phase::Input, [this] { Step(); });
}

void HouseAdCard::OnDisable() {
    ReleaseInput();
}

void HouseAdCard::OnDestroyed() {
    ReleaseInput();
    runtime().RemoveSystem(step_);
}

void HouseAdCard::ReleaseInput() {
    // Without a capture there is nothing to give back, so OnDisable followed by OnDestroyed
    // releases once.
    if (!capturing_) return;
    capturing_ = false;
    if (auto* input = runtime().FindService<engine::InputSystem>()) input->Release(this);
}

void HouseAdCard::Open(std::function<void()> closed) {
    // Stored before the open test, so a second Open on a card that is already up still gets its
    // callback run at the close.
    if (closed) closed_.push_back(std::move(closed));
    if (open_) return;
    open_ = true;
    if (view) view->SetActive(true);
    runtime().Service<engine::InputSystem>().Capture(this);
    capturing_ = true;
    Log::Info("house ads: the card is up");
}

void HouseAdCard::Close() {
    if (!open_) return;
    open_ = false;
    if (view) view->SetActive(false);
    Log::Info("house ads: the card is closed");
    // The list is moved out before the calls. A callback may then call Open again: its new
    // callback goes into the emptied member and waits for the next close, and this loop is not
    // disturbed.
    auto closed = std::move(closed_);
    closed_.clear();
    for (auto& c : closed) c();
}

void HouseAdCard::Step() {
    if (!isActiveAndEnabled()) return;
    auto& input = runtime().Service<engine::InputSystem>();
    // Only the flag is dropped here; the capture now belongs to another object and must not be
    // released by this one.
    if (capturing_ && input.captor() != this) capturing_ = false;  // a newer modal took over
    const auto in = input.Uncaptured();
    if (open_) {
        const auto& screen = runtime().Service<engine::Screen>();
        const Rect target = HouseAdCardLayout::CloseTarget(screen.width, screen.height);
        const bool tapped = std::any_of(in.touches.begin(), in.touches.end(), [&](const engine::Touch& t) {
            return t.phase == engine::TouchPhase::Began && target.Contains(t.position);
        });
        if (in.back || tapped) Close();
    }
    // The closing touch or key is not passed on: the input is held until nothing of it is left.
    if (!open_ && capturing_ && !in.held && !in.pressed && !in.released && !in.back) ReleaseInput();
}

HouseAdCard& HouseAdCard::Find(engine::Runtime& rt) {
    if (auto* card = rt.FindObjectOfType<HouseAdCard>(true)) return *card;
    auto* root = rt.CreateObject(kObjectName);
    rt.KeepAcrossLoads(root);
    auto* view = rt.CreateObject("view", root);
    view->AddComponent<HouseAdCardPicture>();
    view->SetActive(false);
    auto* card = root->AddComponent<HouseAdCard>();
    card->view = view;
    return *card;
}

void HouseAdCardPresenter::Present(std::function<void()> closed) {
    auto* rt = engine::Runtime::CurrentOrNull();
    if (!rt) {
        Log::Warning("house ads: no program to show the card in; it counts as closed");
        // The caller waits for this callback to learn that the card is over, so it runs even when
        // nothing was shown.
        if (closed) closed();
        return;
    }
    HouseAdCard::Find(*rt).Open(std::move(closed));
}

}  // namespace services
