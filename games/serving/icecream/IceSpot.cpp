/*
 * Fills and empties one place by switching its image and first child together. OnCreate stores the
 * starting scale, so it has to run before DeactivateSpot puts that scale back. The image is looked
 * up once and kept; without one, the colour reads as white and the place as not shown.
 */
#include "games/serving/icecream/IceSpot.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace games::icecream {
using namespace engine;

void IceSpot::OnCreate() {
    restScale_ = transform().localScale().x;
}

void IceSpot::OnFirstFrame() {
    image();
}

ui::Image* IceSpot::image() {
    if (!myImage) myImage = object().GetComponent<ui::Image>();
    return myImage.Get();
}

Color IceSpot::color() {
    ui::Image* img = image();
    return img ? img->color : Color::White();
}

bool IceSpot::shown() {
    ui::Image* img = image();
    return img && img->enabled();
}

void IceSpot::SetFlavor(Color c) {
    if (ui::Image* img = image()) img->color = c;
}

void IceSpot::Show() {
    if (ui::Image* img = image()) img->SetEnabled(true);
    if (object().childCount() > 0) object().GetChild(0)->SetActive(true);
}

void IceSpot::DeactivateSpot() {
    if (ui::Image* img = image()) img->SetEnabled(false);
    if (object().childCount() > 0) object().GetChild(0)->SetActive(false);
    // The tween ends first, or a pop still running would write over the restored scale.
    tween::Kill(transform());
    transform().SetLocalScale({restScale_, restScale_, restScale_});
}

}  // namespace games::icecream
