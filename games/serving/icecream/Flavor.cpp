#include "games/serving/icecream/Flavor.h"

#include "core/audio/AudioPaths.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "games/serving/icecream/CreamManager.h"
#include "games/serving/icecream/IceSpot.h"
#include "play/customers/Customers.h"

namespace games::icecream {
using namespace engine;

void Flavor::OnFirstFrame() {
    image();
}

// A tub can be touched in the very frame the scoop wakes, before its first frame: take the image
// when it is first needed.
ui::Image* Flavor::image() {
    if (!myImage) myImage = object().GetComponent<ui::Image>();
    return myImage.Get();
}

Color Flavor::color() {
    ui::Image* img = image();
    return img ? img->color : Color::White();
}

void Flavor::SetTarget(IceSpot& spot) {
    target = &spot;
}

void Flavor::SetFlavor(Color c) {
    ui::Image* img = image();
    if (!img) return;
    if (myManager)
        myManager->Dress(*img, c);
    else
        img->color = c;
    img->SetEnabled(true);
    if (object().childCount() > 0) object().GetChild(0)->SetActive(true);  // the topping
    if (shine) shine->SetActive(true);
    active = true;
    // Under the finger from the first frame it shows.
    play::customers::FollowFinger(transform());
}

void Flavor::Hide() {
    if (ui::Image* img = image()) img->SetEnabled(false);
    if (object().childCount() > 0) object().GetChild(0)->SetActive(false);
    if (shine) shine->SetActive(false);
    active = false;
}

void Flavor::OnFrame() {
    if (!active) return;
    play::customers::FollowFinger(transform());
    if (Input::PrimaryReleased()) Hide();
    IceSpot* spot = target.Get();
    if (!spot) return;
    if (play::customers::FlatDistance(transform().position(), spot->transform().position()) < kSnapDistance &&
        color() == spot->color()) {
        if (myManager) myManager->PlaySound(audiopaths::PuzzleRight);
        Hide();
        spot->Show();
        tween::Scale(spot->transform(), 1, kPopTime);
        if (myManager) myManager->CheckIfIWin();
    }
}

}  // namespace games::icecream
